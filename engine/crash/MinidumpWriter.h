#pragma once

#include <sys/types.h>
#include <ucontext.h>

#include <cstddef>
#include <cstdint>

#include "engine/crash/MinidumpFormat.h"
#include "engine/crash/ProcessMaps.h"

namespace engine {

struct CrashInfo {
    pid_t pid = 0;  // the crashed process
    pid_t crashingThread = 0;
    int signal = 0;
    int code = 0;  // si_code
    uint64_t faultAddress = 0;
    const ucontext_t* context = nullptr;
};

// What does not change while the process runs, gathered when the handler is installed.
struct SystemDescription {
    uint8_t processorCount = 0;
    uint16_t processorLevel = 0;
    uint16_t processorRevision = 0;
    uint32_t cpuInformation[6] = {};
    uint32_t osVersion[3] = {};
    char osDescription[512] = {};

    static SystemDescription gather();
};

// Writes one minidump using only system calls and the memory of a Workspace reserved beforehand,
// so it can run in a signal handler or in a process forked from one.
class MinidumpWriter {
  public:
    static constexpr size_t MAX_THREADS = 2048;
    // Stack kept per thread, from just below its stack pointer towards the stack's base.
    static constexpr size_t MAX_STACK = 64 * 1024;
    static constexpr size_t CHUNK = 64 * 1024;

    struct Workspace {
        ProcessMaps maps;
        pid_t threads[MAX_THREADS];
        minidump::MemoryDescriptor stacks[MAX_THREADS];
        alignas(8) uint8_t chunk[CHUNK];
        uint16_t text[ProcessMaps::MAX_LINE + 1];
    };

    MinidumpWriter(int fd, Workspace& workspace, const SystemDescription& system);

    // `traceOtherThreads` is set when the writer runs in a helper process and may stop the crashed
    // process's other threads to read their registers; in-process, only their ids are recorded.
    bool write(const CrashInfo& crash, bool traceOtherThreads);

  private:
    uint32_t reserve(size_t size);
    void put(uint32_t rva, const void* data, size_t size);
    minidump::Location append(const void* data, size_t size);
    minidump::Location appendString(const char* utf8);
    minidump::Location appendMemory(uint64_t address, size_t size);
    size_t readTarget(uint64_t address, void* out, size_t size);

    size_t listThreads();
    const Mapping* stackMapping(uint64_t stackPointer) const;
    minidump::MemoryDescriptor appendStack(uint64_t stackPointer);
    minidump::Location appendThreadContext(pid_t tid, bool traceOtherThreads,
                                           minidump::MemoryDescriptor& stack);
    minidump::DirectoryEntry writeThreadList(bool traceOtherThreads, minidump::Location& crashingContext);
    minidump::DirectoryEntry writeMemoryList();
    bool isModuleStart(const Mapping& mapping);
    minidump::DirectoryEntry writeModuleList();
    size_t readBuildId(uint64_t base, uint8_t* out, size_t capacity);
    minidump::DirectoryEntry writeException(const minidump::Location& crashingContext);
    minidump::DirectoryEntry writeSystemInfo();
    minidump::DirectoryEntry writeMiscInfo();

    int m_fd;
    Workspace& m_workspace;
    const SystemDescription& m_system;
    CrashInfo m_crash;
    size_t m_threadCount = 0;
    uint32_t m_end = 0;
    bool m_failed = false;
};

}  // namespace engine
