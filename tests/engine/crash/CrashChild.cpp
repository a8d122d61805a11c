// Installs the crash handler and dies the way its first argument names:
//   crash_child MODE DUMP_DIRECTORY [SECOND_DIRECTORY]
// The functions that crash keep their names out of inlining so a debugger's backtrace shows them.
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/crash/CrashHandler.h"

namespace {

struct Record {
    long header[2];
    int value;
};

Record* volatile g_record = nullptr;
volatile int g_divisor = 0;
volatile int g_quotient = 0;
volatile bool g_recurse = true;

// Sanitizers stay out of these functions: their checks would report the fault themselves instead
// of letting the processor raise it.
__attribute__((noinline, no_sanitize("address", "undefined"))) void crashByNullWrite() {
    g_record->value = 1;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void crashByDivision() {
    g_quotient = 100 / g_divisor;
}

__attribute__((noinline)) void crashByAbort() { std::abort(); }

__attribute__((noinline)) void crashByTrapInstruction() { __builtin_trap(); }

// Reading a page of a shared file mapping beyond the file's end.
__attribute__((noinline, no_sanitize("address"))) void crashByBusError() {
    int fd = memfd_create("crash-child", 0);
    if (fd < 0 || ftruncate(fd, 4096) != 0) return;
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    if (page == MAP_FAILED || ftruncate(fd, 0) != 0) return;
    g_quotient = page[0];
}

__attribute__((noinline)) int recurseForever(int depth) {
    volatile char frame[512];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    return g_recurse ? recurseForever(depth + 1) + frame[0] : 0;
}

// A handler installed before the crash reporter: it must still see the fault, with its own
// address, after the dump is written.
void exitOnExpectedFault(int, siginfo_t* info, void*) {
    _exit(info->si_addr == reinterpret_cast<void*>(offsetof(Record, value)) ? 42 : 43);
}

void installPreviousHandler() {
    struct sigaction action {};
    action.sa_sigaction = exitOnExpectedFault;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGSEGV, &action, nullptr);
}

__attribute__((noinline)) void crashOnSecondThread() {
    std::thread worker(crashByNullWrite);
    worker.join();
}

__attribute__((noinline)) int runMode(const std::string& mode, const char* secondDirectory) {
    if (mode == "null-write") crashByNullWrite();
    if (mode == "divide-by-zero") crashByDivision();
    if (mode == "abort") crashByAbort();
    if (mode == "trap") crashByTrapInstruction();
    if (mode == "bus-error") crashByBusError();
    if (mode == "stack-overflow") return recurseForever(0);
    if (mode == "chained" || mode == "small-file-limit") crashByNullWrite();
    if (mode == "second-thread") crashOnSecondThread();
    if (mode == "reinstall" && secondDirectory) {
        engine::CrashHandler& first = *engine::CrashHandler::installed();
        engine::CrashHandler& second = engine::CrashHandler::install(secondDirectory);
        if (&first != &second || second.directory() == secondDirectory) return 3;
        crashByNullWrite();
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash_child MODE DUMP_DIRECTORY [SECOND_DIRECTORY]\n");
        return 2;
    }
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (std::string(argv[1]) == "chained") installPreviousHandler();
    if (std::string(argv[1]) == "small-file-limit") {
        // Writes past the limit fail with EFBIG instead of killing the process with SIGXFSZ.
        signal(SIGXFSZ, SIG_IGN);
        rlimit smallFiles{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &smallFiles);
    }
    engine::CrashHandler::install(argv[2]);
    return runMode(argv[1], argc > 3 ? argv[3] : nullptr);
}
