#pragma once

// Installs the platform's audio player, with a given effect started at most once per frame and the
// effect-pool router in front of it, for a host that brings none (the phone's activity). Once per
// process; nothing where the platform has no player for the host to take (the desktop, whose host
// installs its own).
void installPlatformAudio();
