#pragma once

#include <sys/types.h>
#include <ucontext.h>

#include "engine/crash/MinidumpFormat.h"

namespace engine {

// The registers of the thread a signal interrupted, as the signal's user context holds them.
void contextFromSignal(const ucontext_t& context, minidump::ContextAmd64& out);

uint64_t stackPointer(const minidump::ContextAmd64& context);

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
    bool readContext(minidump::ContextAmd64& out) const;

private:
    pid_t m_tid;
    bool m_attached = false;
    bool m_stopped = false;
};

}  // namespace engine
