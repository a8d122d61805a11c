#pragma once

#include <sys/types.h>
#include <ucontext.h>

#include "engine/crash/MinidumpFormat.h"

namespace engine {

// The context record of the processor the library runs on.
#if defined(__x86_64__)
using ThreadContextRecord = minidump::ContextAmd64;
inline constexpr uint16_t NATIVE_ARCHITECTURE = minidump::ARCHITECTURE_AMD64;
inline constexpr uint32_t NATIVE_CONTEXT = minidump::CONTEXT_AMD64;
inline constexpr uint32_t FULL_CONTEXT = minidump::CONTEXT_FULL;
#elif defined(__aarch64__)
using ThreadContextRecord = minidump::ContextArm64;
inline constexpr uint16_t NATIVE_ARCHITECTURE = minidump::ARCHITECTURE_ARM64;
inline constexpr uint32_t NATIVE_CONTEXT = minidump::CONTEXT_ARM64;
inline constexpr uint32_t FULL_CONTEXT = minidump::CONTEXT_ARM64_FULL;
#else
#error "the crash reporter writes x86-64 and ARM64 thread contexts only"
#endif

// The registers of the thread a signal interrupted, as the signal's user context holds them.
void contextFromSignal(const ucontext_t& context, ThreadContextRecord& out);

uint64_t stackPointer(const ThreadContextRecord& context);
uint64_t programCounter(const ThreadContextRecord& context);

// Another process's thread, stopped under ptrace for as long as this object lives so that its
// registers and stack can be read consistently. Works only from a process other than the
// thread's own (a thread group cannot trace itself); `stopped()` is false when the kernel refuses.
class StoppedThread {
  public:
    explicit StoppedThread(pid_t tid);
    ~StoppedThread();
    StoppedThread(const StoppedThread&) = delete;
    StoppedThread& operator=(const StoppedThread&) = delete;

    bool stopped() const { return m_stopped; }
    bool readContext(ThreadContextRecord& out) const;

  private:
    pid_t m_tid;
    bool m_attached = false;
    bool m_stopped = false;
};

}  // namespace engine
