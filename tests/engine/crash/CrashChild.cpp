// Installs the crash handler and dies the way its first argument names:
//   crash_child MODE DUMP_DIRECTORY [SECOND_DIRECTORY]
// The functions that crash keep their names out of inlining so a debugger's backtrace shows them.
#include <sys/resource.h>

#include <csignal>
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

// Sanitizers stay out of these functions: their checks would report the fault themselves instead
// of letting the processor raise it.
__attribute__((noinline, no_sanitize("address", "undefined"))) void crashByNullWrite() {
    g_record->value = 1;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void crashByDivision() {
    g_quotient = 100 / g_divisor;
}

__attribute__((noinline)) void crashByAbort() { std::abort(); }

__attribute__((noinline)) void crashOnSecondThread() {
    std::thread worker(crashByNullWrite);
    worker.join();
}

__attribute__((noinline)) int runMode(const std::string& mode, const char* secondDirectory) {
    if (mode == "null-write") crashByNullWrite();
    if (mode == "divide-by-zero") crashByDivision();
    if (mode == "abort") crashByAbort();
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
    engine::CrashHandler::install(argv[2]);
    return runMode(argv[1], argc > 3 ? argv[3] : nullptr);
}
