/*
 * Makes a uniquely named directory, refills it on request and deletes it on destruction; failing
 * to create it or to write a file aborts the process.
 */
#include "ScratchDirectory.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path scratchRoot() {
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (scratchRoot() / "korvalo-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data())) {
        std::perror("cannot make a scratch directory");
        std::abort();
    }
    m_path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error is swallowed because a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void ScratchDirectory::clear() const {
    for (const auto& entry : fs::directory_iterator(m_path)) fs::remove_all(entry.path());
}

void ScratchDirectory::writeFile(const fs::path& file, const std::uint8_t* data, std::size_t size) const {
    std::FILE* out = std::fopen((m_path / file).c_str(), "wb");
    // Buffered bytes may reach the file only in fclose, so its result counts too.
    if (!out || (size > 0 && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0) {
        std::perror("cannot write a fuzz input");
        std::abort();
    }
}
