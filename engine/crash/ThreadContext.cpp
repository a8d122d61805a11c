/*
 * Fills minidump context records with a thread's registers, from one of two sources.
 * contextFromSignal() converts the user context a signal handler receives, while StoppedThread
 * seizes a thread of another process with ptrace and readContext() fetches its registers from the
 * kernel. Each source has an x86-64 and an ARM64 form, chosen at compile time, and both forms
 * produce the same record type for that processor. A StoppedThread must report stopped() before
 * its registers can be read, and its destructor lets the thread go again.
 */
#include "engine/crash/ThreadContext.h"

#include <elf.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__aarch64__)
#include <asm/sigcontext.h>
#endif

namespace engine {

namespace {

// Uses the raw system call, like the rest of the crash path; for the requests made here it returns
// 0 on success and -1 with errno set on failure.
long tracing(int request, pid_t tid, void* address = nullptr, void* data = nullptr) {
    return syscall(SYS_ptrace, request, tid, address, data);
}

}  // namespace

#if defined(__x86_64__)

using minidump::ContextAmd64;

void contextFromSignal(const ucontext_t& context, ContextAmd64& out) {
    // Fields the signal context does not supply stay zero instead of holding leftovers from the
    // caller's memory.
    std::memset(&out, 0, sizeof out);
    const greg_t* r = context.uc_mcontext.gregs;
    // Claims only the register groups filled from here on; the floating-point flag is added below
    // once that state has really been copied.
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
    // The casts keep the low 16 bits of each shifted value: 0x000300020033 gives cs 0x33, gs 0x2
    // and fs 0x3.
    out.cs = static_cast<uint16_t>(segments);
    out.gs = static_cast<uint16_t>(segments >> 16);
    out.fs = static_cast<uint16_t>(segments >> 32);
    // The pointer is null when the signal frame carries no floating-point state. The record then
    // keeps zeros there and does not claim them as valid.
    if (context.uc_mcontext.fpregs) {
        // The copy is byte for byte, so the build must stop if the C library's structure and the
        // record's save area ever differ in size.
        static_assert(sizeof(*context.uc_mcontext.fpregs) == sizeof out.fxsave);
        std::memcpy(out.fxsave, context.uc_mcontext.fpregs, sizeof out.fxsave);
        out.mxcsr = context.uc_mcontext.fpregs->mxcsr;
        out.contextFlags |= minidump::CONTEXT_FLOATING_POINT;
    }
}

uint64_t stackPointer(const ContextAmd64& context) { return context.rsp; }
uint64_t programCounter(const ContextAmd64& context) { return context.rip; }

namespace {

// Unlike the signal path, ptrace supplies every segment register and always the floating-point
// state, so the full set of flags can be claimed at once.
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

bool StoppedThread::readContext(ContextAmd64& out) const {
    if (!m_stopped) return false;
    user_regs_struct registers;
    user_fpregs_struct floating;
    // Both reads go to locals first, so a failure in either leaves the caller's record untouched.
    if (tracing(PTRACE_GETREGS, m_tid, nullptr, &registers) != 0) return false;
    if (tracing(PTRACE_GETFPREGS, m_tid, nullptr, &floating) != 0) return false;
    contextFromTrace(registers, floating, out);
    return true;
}

#elif defined(__aarch64__)

using minidump::ContextArm64;

namespace {

// The floating-point record among those the kernel leaves after the general registers.
const fpsimd_context* floatingPointRecord(const mcontext_t& machine) {
    std::size_t offset = 0;
    // A header must fit completely in the remaining space before it is read.
    while (offset + sizeof(_aarch64_ctx) <= sizeof machine.__reserved) {
        const auto* record = reinterpret_cast<const _aarch64_ctx*>(machine.__reserved + offset);
        // A zero magic marks the end of the chain. A zero size must stop the walk too, since the
        // offset would never advance.
        if (record->magic == 0 || record->size == 0) return nullptr;
        if (record->magic == FPSIMD_MAGIC) return reinterpret_cast<const fpsimd_context*>(record);
        offset += record->size;
    }
    return nullptr;
}

// Splits each 128-bit register into two 64-bit halves, the bottom bits in low and the top bits in
// high. Shared by the signal and ptrace paths, whose sources both store 32 such values.
void copyVectors(const __uint128_t* from, ContextArm64& out) {
    for (int i = 0; i < 32; ++i) {
        out.v[i].low = static_cast<uint64_t>(from[i]);
        out.v[i].high = static_cast<uint64_t>(from[i] >> 64);
    }
}

}  // namespace

void contextFromSignal(const ucontext_t& context, ContextArm64& out) {
    std::memset(&out, 0, sizeof out);
    const mcontext_t& machine = context.uc_mcontext;
    out.contextFlags = minidump::CONTEXT_ARM64_CONTROL | minidump::CONTEXT_ARM64_INTEGER;
    // Covers x0 to x30; the stack pointer is not part of this array and is copied separately.
    for (int i = 0; i < 31; ++i) out.x[i] = machine.regs[i];
    out.sp = machine.sp;
    out.pc = machine.pc;
    out.cpsr = static_cast<uint32_t>(machine.pstate);
    if (const fpsimd_context* fp = floatingPointRecord(machine)) {
        copyVectors(fp->vregs, out);
        out.fpsr = fp->fpsr;
        out.fpcr = fp->fpcr;
        out.contextFlags |= minidump::CONTEXT_ARM64_FLOATING_POINT;
    }
}

uint64_t stackPointer(const ContextArm64& context) { return context.sp; }
uint64_t programCounter(const ContextArm64& context) { return context.pc; }

bool StoppedThread::readContext(ContextArm64& out) const {
    if (!m_stopped) return false;
    user_regs_struct registers;
    user_fpsimd_struct floating;
    // PTRACE_GETREGSET takes the kind of register set in the address argument and a buffer
    // described by an iovec in the data argument.
    iovec general{&registers, sizeof registers};
    iovec vectors{&floating, sizeof floating};
    if (tracing(PTRACE_GETREGSET, m_tid, reinterpret_cast<void*>(NT_PRSTATUS), &general) != 0) return false;
    if (tracing(PTRACE_GETREGSET, m_tid, reinterpret_cast<void*>(NT_PRFPREG), &vectors) != 0) return false;
    std::memset(&out, 0, sizeof out);
    out.contextFlags = minidump::CONTEXT_ARM64_FULL;
    for (int i = 0; i < 31; ++i) out.x[i] = registers.regs[i];
    out.sp = registers.sp;
    out.pc = registers.pc;
    out.cpsr = static_cast<uint32_t>(registers.pstate);
    copyVectors(floating.vregs, out);
    out.fpsr = floating.fpsr;
    out.fpcr = floating.fpcr;
    return true;
}

#endif

// PTRACE_SEIZE with PTRACE_INTERRUPT rather than PTRACE_ATTACH: it leaves no SIGSTOP pending in the
// thread after the detach.
StoppedThread::StoppedThread(pid_t tid) : m_tid(tid) {
    // Seizing attaches without stopping the thread, so a separate interrupt request is needed. If
    // either request is refused, m_stopped stays false and readContext() fails.
    if (tracing(PTRACE_SEIZE, tid) != 0) return;
    m_attached = true;
    if (tracing(PTRACE_INTERRUPT, tid) != 0) return;
    int status = 0;
    long waited;
    do {
        // The interrupt only asks for a stop; the registers can be read once the wait reports it.
        // __WALL is needed to wait for threads as well as for ordinary child processes.
        waited = syscall(SYS_wait4, tid, &status, __WALL, nullptr);
    } while (waited < 0 && errno == EINTR);
    // The wait can also end because the thread exited, which must not count as stopped.
    m_stopped = waited == tid && WIFSTOPPED(status);
}

// Detaching lets the thread run on, so its stack has to be read before this object goes out of
// scope.
StoppedThread::~StoppedThread() {
    if (m_attached) tracing(PTRACE_DETACH, m_tid);
}

}  // namespace engine
