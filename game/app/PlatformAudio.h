#pragma once

// Installs the platform's audio player, with the effect-pool router in front of it, for a host that
// brings none (the phone's activity). Once per process; nothing where the platform has no player
// for the host to take (the desktop, whose host installs its own).
void installPlatformAudio();
