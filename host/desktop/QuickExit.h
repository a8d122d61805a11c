#pragma once

// Where the leak checker runs, the program tears everything down before it ends: some libraries
// (fontconfig) hold blocks through pointers the checker cannot follow until their own clean-up
// frees them.
#ifdef __SANITIZE_ADDRESS__
constexpr bool LEAKS_CHECKED_AT_EXIT = true;
#else
constexpr bool LEAKS_CHECKED_AT_EXIT = false;
#endif

// Ends the process with `code` once everything that must reach the disk has (the report, the
// recording, the screenshot, the closed preferences): standard output and error are flushed, and the
// rest (the GL context and the driver's threads, the window, the mixer, the engine's singletons and
// the libraries' own clean-up) is left to the system, which takes back the memory, threads and
// descriptors of the process anyway.
[[noreturn]] void quickExit(int code);
