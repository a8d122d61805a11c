#include "engine/crash/ThreadContext.h"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if !defined(__x86_64__)
#error "the crash reporter writes x86-64 thread contexts only"
#endif

namespace engine {

using minidump::ContextAmd64;

void contextFromSignal(const ucontext_t& context, ContextAmd64& out) {
    std::memset(&out, 0, sizeof out);
    const greg_t* r = context.uc_mcontext.gregs;
    out.contextFlags = minidump::CONTEXT_CONTROL | minidump::CONTEXT_INTEGER | minidump::CONTEXT_SEGMENTS;
    out.rax = static_cast<uint64_t>(r[REG_RAX]);
    out.rcx = static_cast<uint64_t>(r[REG_RCX]);
    out.rdx = static_cast<uint64_t>(r[REG_RDX]);
    out.rbx = static_cast<uint64_t>(r[REG_RBX]);
    out.rsp = static_cast<uint64_t>(r[REG_RSP]);
    out.rbp = static_cast<uint64_t>(r[REG_RBP]);
    out.rsi = static_cast<uint64_t>(r[REG_RSI]);
    out.rdi = static_cast<uint64_t>(r[REG_RDI]);
    out.r8 = static_cast<uint64_t>(r[REG_R8]);
    out.r9 = static_cast<uint64_t>(r[REG_R9]);
    out.r10 = static_cast<uint64_t>(r[REG_R10]);
    out.r11 = static_cast<uint64_t>(r[REG_R11]);
    out.r12 = static_cast<uint64_t>(r[REG_R12]);
    out.r13 = static_cast<uint64_t>(r[REG_R13]);
    out.r14 = static_cast<uint64_t>(r[REG_R14]);
    out.r15 = static_cast<uint64_t>(r[REG_R15]);
    out.rip = static_cast<uint64_t>(r[REG_RIP]);
    out.eflags = static_cast<uint32_t>(r[REG_EFL]);
    // cs, gs and fs share one word, 16 bits each.
    uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    out.cs = static_cast<uint16_t>(segments);
    out.gs = static_cast<uint16_t>(segments >> 16);
    out.fs = static_cast<uint16_t>(segments >> 32);
    if (context.uc_mcontext.fpregs) {
        static_assert(sizeof(*context.uc_mcontext.fpregs) == sizeof out.fxsave);
        std::memcpy(out.fxsave, context.uc_mcontext.fpregs, sizeof out.fxsave);
        out.mxcsr = context.uc_mcontext.fpregs->mxcsr;
        out.contextFlags |= minidump::CONTEXT_FLOATING_POINT;
    }
}

uint64_t stackPointer(const ContextAmd64& context) { return context.rsp; }

namespace {

long tracing(int request, pid_t tid, void* address = nullptr, void* data = nullptr) {
    return syscall(SYS_ptrace, request, tid, address, data);
}

void contextFromTrace(const user_regs_struct& r, const user_fpregs_struct& fp, ContextAmd64& out) {
    std::memset(&out, 0, sizeof out);
    out.contextFlags = minidump::CONTEXT_FULL;
    out.rax = r.rax;
    out.rcx = r.rcx;
    out.rdx = r.rdx;
    out.rbx = r.rbx;
    out.rsp = r.rsp;
    out.rbp = r.rbp;
    out.rsi = r.rsi;
    out.rdi = r.rdi;
    out.r8 = r.r8;
    out.r9 = r.r9;
    out.r10 = r.r10;
    out.r11 = r.r11;
    out.r12 = r.r12;
    out.r13 = r.r13;
    out.r14 = r.r14;
    out.r15 = r.r15;
    out.rip = r.rip;
    out.eflags = static_cast<uint32_t>(r.eflags);
    out.cs = static_cast<uint16_t>(r.cs);
    out.ss = static_cast<uint16_t>(r.ss);
    out.ds = static_cast<uint16_t>(r.ds);
    out.es = static_cast<uint16_t>(r.es);
    out.fs = static_cast<uint16_t>(r.fs);
    out.gs = static_cast<uint16_t>(r.gs);
    static_assert(sizeof fp == sizeof out.fxsave);
    std::memcpy(out.fxsave, &fp, sizeof out.fxsave);
    out.mxcsr = fp.mxcsr;
}

}  // namespace

// PTRACE_SEIZE with PTRACE_INTERRUPT rather than PTRACE_ATTACH: it leaves no SIGSTOP pending in the
// thread after the detach.
StoppedThread::StoppedThread(pid_t tid) : m_tid(tid) {
    if (tracing(PTRACE_SEIZE, tid) != 0) return;
    m_attached = true;
    if (tracing(PTRACE_INTERRUPT, tid) != 0) return;
    int status = 0;
    long waited;
    do {
        waited = syscall(SYS_wait4, tid, &status, __WALL, nullptr);
    } while (waited < 0 && errno == EINTR);
    m_stopped = waited == tid && WIFSTOPPED(status);
}

StoppedThread::~StoppedThread() {
    if (m_attached) tracing(PTRACE_DETACH, m_tid);
}

bool StoppedThread::readContext(ContextAmd64& out) const {
    if (!m_stopped) return false;
    user_regs_struct registers;
    user_fpregs_struct floating;
    if (tracing(PTRACE_GETREGS, m_tid, nullptr, &registers) != 0) return false;
    if (tracing(PTRACE_GETFPREGS, m_tid, nullptr, &floating) != 0) return false;
    contextFromTrace(registers, floating, out);
    return true;
}

}  // namespace engine
