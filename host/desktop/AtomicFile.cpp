/*
 * Writes the contents to a new file beside the target, syncs it and renames it over the target; a
 * step that fails skips the later ones, and the temporary file is then removed.
 */
#include "desktop/AtomicFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// write() may take only part of the data, so the loop goes on from the first byte not yet written;
// an interrupted call is repeated.
bool writeAll(int descriptor, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents, std::string& error) {
    std::string temporary = path.string() + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the result is as readable as any file the user writes.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives the
    // file mode 0644.
    umask(mask);
    bool done =
        fchmod(descriptor, 0666 & ~mask) == 0 && writeAll(descriptor, contents) && fsync(descriptor) == 0;
    // Kept before close() can overwrite errno; it is used only when a step failed.
    int reason = errno;
    if (::close(descriptor) != 0 && done) {
        done = false;
        reason = errno;
    }
    if (done && std::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        reason = errno;
    }
    if (done) return true;
    error = "cannot write " + path.string() + ": " + std::strerror(reason);
    ::unlink(temporary.c_str());
    return false;
}
