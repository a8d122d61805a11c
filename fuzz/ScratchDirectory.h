#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// A private directory for one fuzzing process, in memory where the system offers it: the targets
// write every input to a file, and a disk would make that the slowest part of a run.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Removes everything inside, keeping the directory.
    void clear() const;
    void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) const;

  private:
    std::filesystem::path m_path;
};
