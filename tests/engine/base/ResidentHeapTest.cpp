#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/ResidentHeap.h"

namespace {

constexpr std::size_t BYTES = 64u << 20;
constexpr long PAGES = static_cast<long>(BYTES / 4096);

long faultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

long residentPages() {
    long size = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm && std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    if (statm) std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 4096);
}

// What the driver does with a new texture: one block, cleared at once. Its faults, on this thread.
long faultsTakingABlock(void*& block) {
    const long before = faultsOfThisThread();
    block = std::malloc(BYTES);
    std::memset(block, 0, BYTES);
    return faultsOfThisThread() - before;
}

// Counted in faults, not time: the call's block is resident before it takes it.
TEST(ResidentHeapTest, TheCallTakesItsBlockResidentAlready) {
    void* block = nullptr;
    const long alone = faultsTakingABlock(block);
    std::free(block);
    ASSERT_GT(alone, PAGES / 2);

    long inTheCall = 0;
    engine::ResidentHeap heap;
    heap.begin(BYTES);
    heap.runWith([&] { inTheCall = faultsTakingABlock(block); });
    EXPECT_LT(inTheCall, alone / 10);
    std::memset(block, 1, BYTES);
    std::free(block);
}

TEST(ResidentHeapTest, ACallThatTakesNothingLeavesNothingResident) {
    const long before = residentPages();
    engine::ResidentHeap heap;
    heap.begin(BYTES);
    heap.runWith([] {});
    EXPECT_LT(residentPages() - before, PAGES / 8);
}

}  // namespace
