#pragma once

#include <filesystem>
#include <string>

// Replaces `path` with `contents` in one step: written beside it under a temporary name, flushed to
// the disk, then renamed over it, so a reader sees the old file or the new one, never a part.
// False with one message in `error`; the old file is then left as it was.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents, std::string& error);
