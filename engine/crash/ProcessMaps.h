#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace engine {

struct Mapping {
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t offset = 0;
    const char* path = nullptr;  // empty for anonymous mappings; shared by consecutive mappings of a file
    bool readable = false;
};

// The memory map of a process, read from /proc/<pid>/maps into fixed storage so that it can be
// loaded from a signal handler. A process with more mappings than fit keeps the first ones.
class ProcessMaps {
  public:
    static constexpr size_t MAX_MAPPINGS = 8192;
    static constexpr size_t PATH_STORAGE = 512 * 1024;
    static constexpr size_t MAX_LINE = 4096 + 128;

    bool load(pid_t pid);
    void clear();
    // One line of the maps file, without its newline. Malformed lines are skipped.
    void addLine(const char* line, size_t length);

    size_t count() const { return m_count; }
    const Mapping& operator[](size_t index) const { return m_mappings[index]; }
    const Mapping* find(uint64_t address) const;

  private:
    const char* storePath(const char* path, size_t length);

    Mapping m_mappings[MAX_MAPPINGS];
    size_t m_count = 0;
    char m_paths[PATH_STORAGE];
    size_t m_pathsUsed = 0;
    char m_line[MAX_LINE];
    char m_chunk[4096];
};

}  // namespace engine
