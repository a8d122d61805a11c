/*
 * Checks output paths and replaces files whole. The new contents go to a temporary file beside the
 * target, and only when they are written, flushed and closed does a rename put them in place. The
 * path is tested for non-regular files just before that rename, and a failed step removes the
 * temporary file.
 */
#include "common/AtomicFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool writeAll(int descriptor, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        // A signal came before a byte was written, so the same remainder is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

std::string nonRegularKind(const std::filesystem::path& path) {
    struct stat status {};
    // lstat() looks at a link itself, so a link to a regular file still counts as a link. A path
    // it cannot examine gives the empty answer too.
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    if (S_ISDIR(status.st_mode)) return "a directory";
    if (S_ISLNK(status.st_mode)) return "a symbolic link";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
    return "a socket";
}

bool isWritableOutput(const std::filesystem::path& path, const std::string& what, std::string& error) {
    const std::string kind = nonRegularKind(path);
    if (!kind.empty()) {
        error = "cannot write the " + what + " " + path.string() + ": it is " + kind;
        return false;
    }
    std::filesystem::path directory = path.parent_path();
    // A bare file name has no parent part and means the working directory.
    if (directory.empty()) directory = ".";
    std::error_code code;
    if (std::filesystem::is_directory(directory, code) && ::access(directory.c_str(), W_OK) == 0) return true;
    error = "cannot write the " + what + " " + path.string() + ": " + directory.string() +
            " is not a writable directory";
    return false;
}

bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents, std::string& error) {
    std::string temporary = path.string() + ".XXXXXX";
    // The Xs are replaced in place, so temporary then holds the real name that the rename and the
    // unlink need.
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the result is as readable as any file the user writes.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put straight back. A mask of 022 gives the
    // file 0644.
    umask(mask);
    bool done =
        fchmod(descriptor, 0666 & ~mask) == 0 && writeAll(descriptor, contents) && fsync(descriptor) == 0;
    // Saved here because close() may change errno.
    int reason = errno;
    if (::close(descriptor) != 0 && done) {
        done = false;
        reason = errno;
    }
    // What came to stand at the path since the start is not renamed over.
    const std::string kind = done ? nonRegularKind(path) : std::string();
    if (done && kind.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        reason = errno;
    }
    if (done && kind.empty()) return true;
    // After a failed step kind is empty and reason holds its errno; a non-regular path leaves kind
    // set instead.
    error = "cannot write " + path.string() + ": " + (kind.empty() ? std::strerror(reason) : "it is " + kind);
    ::unlink(temporary.c_str());
    return false;
}
