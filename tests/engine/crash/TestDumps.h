#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::vector<std::filesystem::path> files() const;

  private:
    std::filesystem::path m_path;
};

// A minidump of the calling process written by the writer in-process, as if the calling thread
// had faulted at address 0x10.
bool writeDumpOfThisProcess(int fd);
std::vector<uint8_t> dumpThisProcess();

}  // namespace engine
