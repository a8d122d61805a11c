#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// A small tmpfs of its own, to be filled to the last byte: a real full disk. It needs root (or the
// right to mount); without it, `available()` is false and `unavailableBecause()` says why.
class SmallDisk {
  public:
    SmallDisk() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvalo-disk-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            m_unavailable = std::strerror(errno);
            return;
        }
        m_path = pattern;
        if (mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=1m") != 0) {
            m_unavailable = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove(m_path, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return m_mounted; }
    const std::string& unavailableBecause() const { return m_unavailable; }
    const std::filesystem::path& path() const { return m_path; }

    // Writes a filler file until the disk has not a byte left.
    void fill() {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::vector<char> block(4096, 'f');
        for (std::size_t size = block.size(); fd >= 0 && size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        if (fd >= 0) ::close(fd);
    }
    void makeRoom() {
        std::error_code ignored;
        std::filesystem::remove(filler(), ignored);
    }

  private:
    std::filesystem::path filler() const { return m_path / "filler"; }

    std::filesystem::path m_path;
    bool m_mounted = false;
    std::string m_unavailable;
};
