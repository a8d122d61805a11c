#pragma once

namespace engine {

// Sends the engine's log to the phone's log library, each line under its subsystem's tag. False,
// and the lines stay on stderr, where the library is missing.
bool installPhoneLog();

}  // namespace engine
