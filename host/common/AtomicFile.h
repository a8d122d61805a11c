#pragma once

#include <filesystem>
#include <string>

// What stands at `path`, when it is something the game must not write over or through: "a directory",
// "a symbolic link", "a FIFO", "a device", "a socket". Empty when nothing is there or a regular file.
std::string nonRegularKind(const std::filesystem::path& path);

// Whether the game may write the `what` (as "report") at `path` at its end: nothing there yet or a
// regular file, in a directory it may write. False with one message in `error`.
bool isWritableOutput(const std::filesystem::path& path, const std::string& what, std::string& error);

// Replaces `path` with `contents` in one step: written beside it under a temporary name, flushed to
// the disk, then renamed over it, so a reader sees the old file or the new one, never a part.
// Only a regular file is replaced: anything else at `path` is left alone and the write fails.
// False with one message in `error`; the old file is then left as it was.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents, std::string& error);
