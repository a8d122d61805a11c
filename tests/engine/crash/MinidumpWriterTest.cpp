/*
 * Runs the writer inside the test process and checks the result through the reader. One test
 * compares the calling thread, which plays the crashed one, with a second thread that is known by
 * id alone; the other makes the write itself fail.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <thread>

#include "MinidumpReader.h"
#include "TestDumps.h"

namespace {

using namespace engine;

pid_t currentThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Without a helper process no thread can be stopped, so the others are listed by id alone.
TEST(MinidumpWriterTest, InProcessDumpHasTheCrashingThreadsStateAndTheOthersIds) {
    std::promise<pid_t> started;
    std::promise<void> release;
    std::thread parked([&] {
        started.set_value(currentThreadId());
        release.get_future().wait();
    });
    // Waiting for the id proves that the thread is running; it then blocks on release, so it still
    // exists while the dump is written.
    pid_t parkedId = started.get_future().get();
    Minidump dump = readMinidump(dumpThisProcess());
    // Joined before the first ASSERT, which returns from the test on failure: destroying a
    // joinable std::thread ends the process.
    release.set_value();
    parked.join();

    ASSERT_TRUE(dump.exception);
    EXPECT_EQ(dump.exception->signal, static_cast<uint32_t>(SIGSEGV));
    EXPECT_EQ(dump.exception->address, 0x10u);
    const DumpThread* crashing = dump.thread(static_cast<uint32_t>(currentThreadId()));
    ASSERT_NE(crashing, nullptr);
    EXPECT_TRUE(crashing->containsStackAddress(stackPointer(crashing->context)));
    const DumpThread* other = dump.thread(static_cast<uint32_t>(parkedId));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->context.contextFlags, NATIVE_CONTEXT);
    EXPECT_TRUE(other->stack.empty());
    EXPECT_EQ(dump.memory.size(), 1u);

    const DumpModule* executable = dump.module(std::filesystem::canonical("/proc/self/exe").string());
    ASSERT_NE(executable, nullptr);
    EXPECT_FALSE(executable->buildId.empty());
}

TEST(MinidumpWriterTest, ReportsAFileItCannotWrite) {
    // The descriptor is valid but read-only, so writing to it fails.
    int fd = open("/proc/self/cmdline", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(writeDumpOfThisProcess(fd));
    close(fd);
}

}  // namespace
