/*
 * Crashes a separate child process in a chosen way and examines what the crash handler left
 * behind. The child is started with a mode and a dump directory, its end is read from the wait
 * status, and the dump is parsed by the project's own reader. Some tests also open the dump in
 * lldb, which checks the format independently of that reader. The crash has to happen in another
 * process because it ends that process, and each test uses a fresh temporary directory so that the
 * number of dumps in it has a meaning.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "MinidumpReader.h"
#include "TestDumps.h"
#include "engine/crash/CrashHandler.h"

namespace {

namespace fs = std::filesystem;
using engine::Minidump;
using engine::TemporaryDirectory;

// The child links the sanitizer runtime in the sanitizer build; its handling of these signals and
// its alternate signal stack are turned off so that the crash reporter, not the sanitizer, owns
// them (as in the game's process).
constexpr const char* CHILD_SANITIZER_OPTIONS =
    "ASAN_OPTIONS=use_sigaltstack=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_"
    "abort=0:"
    "allow_user_segv_handler=1:detect_leaks=0";

// One of signal and exitCode is filled in, depending on how the child ended; the other keeps its
// initial value.
struct ChildRun {
    pid_t pid = 0;
    int signal = 0;  // 0 when the child exited instead
    int exitCode = -1;
};

// Modules are looked up by exact name, so links and relative parts of the configured path are
// resolved first.
fs::path childExecutable() { return fs::canonical(CRASH_CHILD); }

// Starts the child with the given arguments, waits for it to end and reports how it did. The
// executable can be replaced so that a copy under another name can be run.
ChildRun runChild(const std::vector<std::string>& arguments, const fs::path& executable = CRASH_CHILD) {
    std::vector<std::string> environment{CHILD_SANITIZER_OPTIONS};
    for (char** entry = environ; *entry; ++entry) {
        // An inherited ASAN_OPTIONS is left out, so the child sees only the one placed first in
        // the list.
        if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*entry);
    }
    // Built for another processor, the child runs under the same emulator as the tests.
    std::string emulator = CRASH_CHILD_EMULATOR;
    // These arrays point into the strings above and into the caller's arguments, which must
    // therefore stay unchanged until the child has been started. Both need the closing null that
    // execve expects.
    std::vector<char*> argv, envp;
    // With an emulator, that becomes the program to execute and the child's path becomes its first
    // argument.
    if (!emulator.empty()) argv.push_back(emulator.data());
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    for (auto& entry : environment) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    ChildRun run;
    run.pid = fork();
    if (run.pid == 0) {
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 is the shell's usual code for a command that could not be
        // run.
        _exit(127);
    }
    int status = 0;
    waitpid(run.pid, &status, 0);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// Lower case without a prefix, as in the dump's file name. Sixteen digits and the terminator fit
// in the buffer.
std::string hex(uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The build id is the descriptor of the executable's "GNU" note, so it follows that name in the file.
bool fileHoldsBuildId(const fs::path& path, const std::vector<uint8_t>& buildId) {
    std::vector<uint8_t> needle{'G', 'N', 'U', '\0'};
    needle.insert(needle.end(), buildId.begin(), buildId.end());
    auto bytes = fileBytes(path);
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

// At Yama's level 3 no process may attach with ptrace. A kernel without this file fails the read
// and counts as unrestricted.
bool ptraceRestricted() {
    std::ifstream scope("/proc/sys/kernel/yama/ptrace_scope");
    int value = 0;
    return scope >> value && value >= 3;
}

// A way to crash and what the dump must say of it. The code is the si_code that the kernel gives
// along with the signal.
struct CrashCase {
    const char* mode;
    int signal;
    int code;
    bool onSecondThread;
};

// Found by GoogleTest through the argument's type, so a failing case is shown by its mode.
void PrintTo(const CrashCase& crash, std::ostream* out) { *out << crash.mode; }

class CrashDumpTest : public testing::TestWithParam<CrashCase> {
  protected:
    // Runs the child, checks the signal and the dump's name, and returns the parsed dump. The run
    // stays in m_run for the tests that need the process id.
    Minidump crashAndRead(const CrashCase& crash) {
        m_run = runChild({crash.mode, m_directory.path().string()});
        EXPECT_EQ(m_run.signal, crash.signal) << "exit code " << m_run.exitCode;
        auto dumps = m_directory.files();
        // Thrown and not merely expected, because the lines below need a first file to read.
        if (dumps.size() != 1)
            throw std::runtime_error("expected one dump, found " + std::to_string(dumps.size()));
        // The name starts with the process id in hexadecimal, so process 4660 gives "1234-",
        // followed by two more hexadecimal fields.
        std::regex name(hex(static_cast<uint64_t>(m_run.pid)) + "-[0-9a-f]+-[0-9a-f]+\\.dmp");
        EXPECT_TRUE(std::regex_match(dumps[0].filename().string(), name)) << dumps[0];
        return engine::readMinidumpFile(dumps[0]);
    }

    TemporaryDirectory m_directory;
    ChildRun m_run;
};

TEST_P(CrashDumpTest, ChildDiesOfItsSignalLeavingADumpOfTheCrash) {
    const CrashCase& crash = GetParam();
    Minidump dump = crashAndRead(crash);

    EXPECT_EQ(dump.system.processorArchitecture, engine::NATIVE_ARCHITECTURE);
    EXPECT_EQ(dump.system.platformId, engine::minidump::PLATFORM_LINUX);
    EXPECT_GE(dump.system.processorCount, 1);
    EXPECT_EQ(dump.osDescription.rfind("Linux ", 0), 0u) << dump.osDescription;
    EXPECT_EQ(dump.processId, static_cast<uint32_t>(m_run.pid));

    ASSERT_TRUE(dump.exception);
    const auto& exception = *dump.exception;
    EXPECT_EQ(exception.signal, static_cast<uint32_t>(crash.signal));
    EXPECT_EQ(static_cast<int>(exception.code), crash.code);
    // On Linux the main thread's id equals the process id, so the two differ exactly when another
    // thread crashed.
    EXPECT_EQ(exception.threadId == static_cast<uint32_t>(m_run.pid), !crash.onSecondThread);

    const engine::DumpThread* crashing = dump.thread(exception.threadId);
    ASSERT_NE(crashing, nullptr);
    // The crashing thread is described twice, in the thread list and in the exception stream, and
    // both have to show the same place.
    EXPECT_EQ(engine::programCounter(crashing->context), engine::programCounter(exception.context));
    EXPECT_TRUE(crashing->containsStackAddress(engine::stackPointer(exception.context)));
    ASSERT_NE(dump.thread(static_cast<uint32_t>(m_run.pid)), nullptr);

    const engine::DumpModule* executable = dump.module(childExecutable().string());
    ASSERT_NE(executable, nullptr);
    ASSERT_FALSE(executable->buildId.empty());
    EXPECT_TRUE(fileHoldsBuildId(childExecutable(), executable->buildId));
    // abort raises its signal from inside the C library, so its program counter need not lie in
    // the child's executable. The other cases fault in the child's own functions.
    if (crash.signal != SIGABRT) {
        EXPECT_GE(engine::programCounter(exception.context), executable->base);
        EXPECT_LT(engine::programCounter(exception.context), executable->base + executable->size);
    }
}

INSTANTIATE_TEST_SUITE_P(CrashHandler, CrashDumpTest,
                         testing::Values(CrashCase{"null-write", SIGSEGV, SEGV_MAPERR, false},
                                         CrashCase{"divide-by-zero", SIGFPE, FPE_INTDIV, false},
                                         CrashCase{"abort", SIGABRT, SI_TKILL, false},
                                         CrashCase{"trap", SIGILL, ILL_ILLOPN, false},
                                         CrashCase{"bus-error", SIGBUS, BUS_ADRERR, false},
                                         CrashCase{"second-thread", SIGSEGV, SEGV_MAPERR, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "null-write" becomes "null_write".
                             std::string name = info.param.mode;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The TEST_F tests on this fixture have no parameter, so they pass their own case instead of
// calling GetParam.
TEST_F(CrashDumpTest, FaultAddressIsTheNullRecordsField) {
    Minidump dump = crashAndRead({"null-write", SIGSEGV, SEGV_MAPERR, false});
    EXPECT_EQ(dump.exception->address, 0x10u);  // Record::value, two longs into a null Record
}

// For SIGFPE the kernel reports the address of the faulting instruction, not of any data.
TEST_F(CrashDumpTest, DivisionFaultsAtTheDividingInstruction) {
    Minidump dump = crashAndRead({"divide-by-zero", SIGFPE, FPE_INTDIV, false});
    EXPECT_EQ(dump.exception->address, engine::programCounter(dump.exception->context));
}

TEST_F(CrashDumpTest, ThreadsOtherThanTheCrashingOneKeepTheirRegistersAndStack) {
    if (ptraceRestricted()) GTEST_SKIP() << "ptrace is disabled on this machine";
    Minidump dump = crashAndRead({"second-thread", SIGSEGV, SEGV_MAPERR, true});
    // The main thread, which is blocked joining the worker while the worker crashes.
    const engine::DumpThread* waiting = dump.thread(static_cast<uint32_t>(m_run.pid));
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->context.contextFlags, engine::FULL_CONTEXT);
    EXPECT_NE(engine::programCounter(waiting->context), 0u);
    EXPECT_TRUE(waiting->containsStackAddress(engine::stackPointer(waiting->context)));
    for (const auto& range : dump.memory) EXPECT_GT(range.memory.dataSize, 0u);
    // The child has two threads here, the one that waits and the one that crashes.
    EXPECT_EQ(dump.memory.size(), 2u);
}

// The overflowing thread is the installing one, which has the alternate stack the handler needs.
TEST_F(CrashDumpTest, StackOverflowIsReportedFromTheAlternateStack) {
    Minidump dump = crashAndRead({"stack-overflow", SIGSEGV, SEGV_MAPERR, false});
    const engine::DumpThread* crashing = dump.thread(dump.exception->threadId);
    ASSERT_NE(crashing, nullptr);
    EXPECT_FALSE(crashing->stack.empty());
}

TEST(CrashHandlerTest, ModuleNamesKeepSpacesAndNonAsciiCharacters) {
    TemporaryDirectory directory;
    // The last character lies beyond the 16-bit range, so in the dump's UTF-16 names it takes a
    // surrogate pair, which the reader has to join again.
    fs::path folder = directory.path() / "Spiel 游戏 🎮";
    fs::create_directory(folder);
    fs::path executable = folder / "crash child";
    fs::copy_file(childExecutable(), executable);
    fs::permissions(executable, fs::perms::owner_all);
    // Kept apart from the folder with the executable, so that every entry found in it counts as a
    // dump.
    fs::path dumps = directory.path() / "dumps";
    fs::create_directory(dumps);

    EXPECT_EQ(runChild({"null-write", dumps.string()}, executable).signal, SIGSEGV);
    auto files = std::vector<fs::path>(fs::directory_iterator(dumps), fs::directory_iterator{});
    ASSERT_EQ(files.size(), 1u);
    Minidump dump = engine::readMinidumpFile(files[0]);
    const engine::DumpModule* module = dump.module(executable.string());
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->buildId.empty());
}

TEST(CrashHandlerTest, HandlerInstalledBeforeStillReceivesTheFault) {
    TemporaryDirectory directory;
    ChildRun run = runChild({"chained", directory.path().string()});
    // The earlier handler exits with 42 only if it is given the address of the field that was
    // written, and with 43 for any other. So the code shows both that it was called and that the
    // fault reached it unchanged.
    EXPECT_EQ(run.exitCode, 42) << "signal " << run.signal;
    EXPECT_EQ(directory.files().size(), 1u);
}

TEST(CrashHandlerTest, DumpThatCannotBeCompletedIsRemoved) {
    TemporaryDirectory directory;
    // The child limits its files to 4096 bytes and ignores SIGXFSZ, so writing the dump fails
    // partway. It must still die of the original signal and leave no partial file.
    ChildRun run = runChild({"small-file-limit", directory.path().string()});
    EXPECT_EQ(run.signal, SIGSEGV) << "exit code " << run.exitCode;
    EXPECT_TRUE(directory.files().empty());
}

TEST(CrashHandlerTest, SecondInstallKeepsTheFirstHandlerAndDirectory) {
    TemporaryDirectory first, second;
    // The child exits with 3, without crashing, if the second install returns another handler or
    // takes over the second directory.
    ChildRun run = runChild({"reinstall", first.path().string(), second.path().string()});
    EXPECT_EQ(run.signal, SIGSEGV) << "exit code " << run.exitCode;
    EXPECT_EQ(first.files().size(), 1u);
    EXPECT_TRUE(second.files().empty());
}

TEST(CrashHandlerTest, InstallRejectsAMissingDirectory) {
    TemporaryDirectory parent;
    EXPECT_THROW(engine::CrashHandler::install((parent.path() / "missing").string()), std::invalid_argument);
    // This install runs in the test process itself. The other tests install only in the child, so
    // a null here shows that the failed call left no handler behind.
    EXPECT_EQ(engine::CrashHandler::installed(), nullptr);
}

// Gives the first debugger name that the shell can find, or an empty string, on which the tests
// skip themselves.
std::string lldbCommand() {
    for (const char* candidate : {"lldb", "lldb-14"}) {
        std::string probe = std::string("command -v ") + candidate + " >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return candidate;
    }
    return "";
}

// Collects a command's output until it closes its end of the pipe. The exit status is dropped, so
// callers judge by the text, and a pipe that cannot be opened gives an empty string.
std::string runAndCapture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    pclose(pipe);
    return output;
}

// What the debugger says of a dump of the child, after running the given commands on it.
std::string debuggerOn(const std::string& lldb, const fs::path& dump, const std::string& commands) {
    // Single quotes keep each lldb command whole for the shell, and the double quotes inside
    // protect spaces in the paths. The user's own lldb settings are left out, and error output is
    // merged in so that failed tests show it.
    return runAndCapture(lldb + " --batch --no-lldbinit -o 'target create --core \"" + dump.string() +
                         "\" \"" + childExecutable().string() + "\"' " + commands + " 2>&1");
}

// The dump is standard enough for a debugger: it finds the executable by its build id and unwinds
// the crashing thread through the recorded stack into its callers.
TEST_F(CrashDumpTest, DebuggerShowsTheCrashingThreadsBacktrace) {
    std::string lldb = lldbCommand();
    if (lldb.empty()) GTEST_SKIP() << "lldb is not installed";
    crashAndRead({"null-write", SIGSEGV, SEGV_MAPERR, false});
    fs::path dump = m_directory.files().at(0);
    std::string output = debuggerOn(lldb, dump, "-o 'process status' -o 'thread backtrace'");
    EXPECT_NE(output.find("Process " + std::to_string(m_run.pid) + " stopped"), std::string::npos) << output;
    EXPECT_NE(output.find("stop reason = signal SIGSEGV"), std::string::npos) << output;
    std::smatch frames;
    // "[^]*" also matches line breaks, which "." does not, so the three frames may stand on
    // separate lines but must come in this order.
    EXPECT_TRUE(std::regex_search(output, frames,
                                  std::regex("frame #0: .*crashByNullWrite[^]*frame #1: .*runMode[^]*"
                                             "frame #2: .*main")))
        << output;
}

#if defined(__aarch64__)
constexpr const char* DEBUGGER_ARCHITECTURE = "aarch64";
#else
constexpr const char* DEBUGGER_ARCHITECTURE = "x86_64";
#endif

// Finds the first register with one of the given names and returns its value, or 0 if none is
// shown. "rip = 0x0000000000401136" with the names "pc|rip" gives 0x401136. The word boundary
// keeps "sp" from matching inside "rsp".
uint64_t registerShown(const std::string& output, const std::string& names) {
    std::smatch shown;
    if (!std::regex_search(output, shown, std::regex("\\b(" + names + ") = 0x([0-9a-f]+)"))) return 0;
    return std::stoull(shown[2].str(), nullptr, 16);
}

// The context record is the processor's own, as a debugger reads it: the architecture, the signal
// and the crashing thread's program counter and stack pointer are what our reader finds. Unlike
// the backtrace, this needs nothing read from the crashed process's memory, so it holds under a
// user-mode emulator too.
TEST_F(CrashDumpTest, DebuggerReadsTheCrashingThreadsRegisters) {
    std::string lldb = lldbCommand();
    if (lldb.empty()) GTEST_SKIP() << "lldb is not installed";
    Minidump read = crashAndRead({"null-write", SIGSEGV, SEGV_MAPERR, false});
    ASSERT_TRUE(read.exception);
    std::string output =
        debuggerOn(lldb, m_directory.files().at(0), "-o 'process status' -o 'register read pc sp'");
    EXPECT_NE(output.find(std::string("(") + DEBUGGER_ARCHITECTURE + ") was loaded"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Process " + std::to_string(m_run.pid) + " stopped"), std::string::npos) << output;
    EXPECT_NE(output.find("stop reason = signal SIGSEGV"), std::string::npos) << output;
    // Both names are tried because lldb may answer the generic request with the processor's own
    // register name.
    EXPECT_EQ(registerShown(output, "pc|rip"), engine::programCounter(read.exception->context)) << output;
    EXPECT_EQ(registerShown(output, "sp|rsp"), engine::stackPointer(read.exception->context)) << output;
}

}  // namespace
