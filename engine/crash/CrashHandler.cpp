#include "engine/crash/CrashHandler.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>

#include "engine/crash/MinidumpWriter.h"
#include "engine/crash/SignalSafe.h"

namespace engine {

namespace ss = signal_safe;

namespace {

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr size_t SIGNAL_COUNT = sizeof CRASH_SIGNALS / sizeof *CRASH_SIGNALS;
// Room for the writer's frames, which the sanitizer builds make several times larger.
constexpr size_t ALTERNATE_STACK_SIZE = 256 * 1024;
constexpr unsigned HELPER_TIMEOUT_SECONDS = 20;
constexpr int MAX_NAME_ATTEMPTS = 16;

// Everything the crash path touches, mapped (and populated) at installation so that a crash
// needs no allocation.
struct Reserved {
    MinidumpWriter::Workspace workspace;
    SystemDescription system;
    char directory[PATH_MAX];
    char dumpPath[PATH_MAX + 64];
    struct sigaction previous[SIGNAL_COUNT];
};

Reserved* g_reserved = nullptr;
std::atomic<pid_t> g_dumpingThread{0};
std::atomic<bool> g_dumpFinished{false};
std::atomic<uint32_t> g_dumpCounter{0};

void* mapPopulated(size_t size) {
    void* memory =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "crash handler memory");
    return memory;
}

int createDumpFile() {
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt) {
        ss::TextBuffer path(g_reserved->dumpPath, sizeof g_reserved->dumpPath);
        path.append(g_reserved->directory)
            .append("/")
            .appendNumber(static_cast<uint64_t>(ss::processId()), 16);
        path.append("-").appendNumber(static_cast<uint64_t>(time(nullptr)), 16);
        path.append("-").appendNumber(g_dumpCounter.fetch_add(1), 16).append(".dmp");
        if (path.overflowed()) return -1;
        int fd = ss::createExclusive(g_reserved->dumpPath);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void restoreDefaultActions() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int signal : CRASH_SIGNALS) sigaction(signal, &action, nullptr);
}

void restorePreviousActions() {
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) sigaction(CRASH_SIGNALS[i], &g_reserved->previous[i], nullptr);
}

// Runs in a process forked from the crashing one, so that it may stop the crashed process's other
// threads under ptrace (no thread can trace its own process) and read their registers. It works on
// its copy of the reserved memory and writes through the inherited file descriptor.
[[noreturn]] void runHelper(int fd, int gate, const CrashInfo& crash) {
    restoreDefaultActions();
    char go = 0;
    if (ss::readSome(gate, &go, 1) != 1) syscall(SYS_exit_group, 2);
    alarm(HELPER_TIMEOUT_SECONDS);
    MinidumpWriter writer(fd, g_reserved->workspace, g_reserved->system);
    bool written = writer.write(crash, true);
    syscall(SYS_exit_group, written ? 0 : 1);
    __builtin_unreachable();
}

long waitFor(pid_t child, int& status) {
    long waited;
    do {
        waited = syscall(SYS_wait4, child, &status, __WALL, nullptr);
    } while (waited < 0 && errno == EINTR);
    return waited;
}

// A raw clone rather than fork(): fork runs the process's atfork handlers, which may take locks the
// crashed thread holds. The helper sends no SIGCHLD when it exits, so the process's own child
// handling neither runs nor reaps it.
bool writeFromHelper(int fd, const CrashInfo& crash) {
    int gate[2];
    if (syscall(SYS_pipe2, gate, O_CLOEXEC) != 0) return false;
    long child = syscall(SYS_clone, 0, nullptr, nullptr, nullptr, nullptr);
    if (child == 0) {
        ss::closeFile(gate[1]);
        runHelper(fd, gate[0], crash);
    }
    ss::closeFile(gate[0]);
    if (child < 0) {
        ss::closeFile(gate[1]);
        return false;
    }
    // Where Yama restricts ptrace to descendants, the helper must be named as our tracer.
    syscall(SYS_prctl, PR_SET_PTRACER, child, 0, 0, 0);
    char go = 1;
    ss::writeAll(gate[1], &go, 1);
    ss::closeFile(gate[1]);
    int status = 0;
    return waitFor(static_cast<pid_t>(child), status) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Written in-process when the helper cannot be started or fails; a file that could not be
// completed is removed rather than left half-written.
void writeDump(const CrashInfo& crash) {
    int fd = createDumpFile();
    if (fd < 0) return;
    bool written = writeFromHelper(fd, crash) ||
                   (ss::truncateFile(fd) &&
                    MinidumpWriter(fd, g_reserved->workspace, g_reserved->system).write(crash, false));
    ss::closeFile(fd);
    if (!written) ss::removeFile(g_reserved->dumpPath);
}

bool isFault(int signal, const siginfo_t& info) { return info.si_code > 0 && signal != SIGABRT; }

CrashInfo describeCrash(int signal, const siginfo_t& info, void* context, pid_t thread) {
    CrashInfo crash;
    crash.pid = ss::processId();
    crash.crashingThread = thread;
    crash.signal = signal;
    crash.code = info.si_code;
    crash.faultAddress = isFault(signal, info) ? reinterpret_cast<uint64_t>(info.si_addr) : 0;
    crash.context = static_cast<const ucontext_t*>(context);
    return crash;
}

void waitForOtherDump() {
    timespec pause{0, 10 * 1000 * 1000};
    for (unsigned waited = 0; !g_dumpFinished.load() && waited < (HELPER_TIMEOUT_SECONDS + 10) * 100;
         ++waited) {
        syscall(SYS_nanosleep, &pause, nullptr);
    }
}

// A fault returns to the faulting instruction, which faults again under the restored action with
// its genuine details. A sent signal (abort, raise, kill) or a trap would not recur, so it is sent
// again; it stays pending until this handler returns.
void passOn(int signal, const siginfo_t& info) {
    if (isFault(signal, info) && signal != SIGTRAP) return;
    syscall(SYS_tgkill, ss::processId(), ss::threadId(), signal);
}

// The mask blocks every crash signal while this runs, so a fault inside it kills the process at
// once instead of recursing. The first crashing thread writes the dump; a thread crashing meanwhile
// waits for it, so the process does not die half-way through the file.
void handleCrash(int signal, siginfo_t* info, void* context) {
    int savedErrno = errno;
    pid_t thread = ss::threadId();
    pid_t none = 0;
    if (g_dumpingThread.compare_exchange_strong(none, thread)) {
        writeDump(describeCrash(signal, *info, context, thread));
        restorePreviousActions();
        g_dumpFinished.store(true);
    } else {
        waitForOtherDump();
    }
    passOn(signal, *info);
    errno = savedErrno;
}

void installAlternateStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) &&
        current.ss_size >= ALTERNATE_STACK_SIZE) {
        return;
    }
    // The lowest page stays inaccessible, so a handler overflowing its stack faults instead of
    // writing over whatever is mapped below.
    const size_t guard = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto* memory = static_cast<char*>(mapPopulated(guard + ALTERNATE_STACK_SIZE));
    mprotect(memory, guard, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = memory + guard;
    stack.ss_size = ALTERNATE_STACK_SIZE;
    if (sigaltstack(&stack, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "crash handler signal stack");
    }
}

void installActions() {
    struct sigaction action {};
    action.sa_sigaction = handleCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : CRASH_SIGNALS) sigaddset(&action.sa_mask, signal);
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) sigaction(CRASH_SIGNALS[i], &action, &g_reserved->previous[i]);
}

void checkDirectory(const std::string& directory) {
    struct stat status {};
    if (directory.empty() || directory.size() >= PATH_MAX || stat(directory.c_str(), &status) != 0 ||
        !S_ISDIR(status.st_mode)) {
        throw std::invalid_argument("crash dump directory is not an existing directory: \"" + directory +
                                    "\"");
    }
}

std::atomic<CrashHandler*> g_handler{nullptr};

}  // namespace

CrashHandler& CrashHandler::install(const std::string& directory) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Never destroyed: a crash can happen during exit, after static destructors have run.
    if (!g_handler.load()) g_handler.store(new CrashHandler(directory));
    return *g_handler.load();
}

CrashHandler* CrashHandler::installed() { return g_handler.load(); }

CrashHandler::CrashHandler(const std::string& directory) : m_directory(directory) {
    checkDirectory(directory);
    auto* reserved = new (mapPopulated(sizeof(Reserved))) Reserved;
    reserved->system = SystemDescription::gather();
    directory.copy(reserved->directory, directory.size());
    reserved->directory[directory.size()] = '\0';
    installAlternateStack();
    g_reserved = reserved;
    installActions();
}

}  // namespace engine
