#include "engine/base/ResidentHeap.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define KORVALO_GLIBC_HEAP 1
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>
#endif

namespace engine {

#ifdef KORVALO_GLIBC_HEAP
namespace {

// glibc's documented defaults, set again afterwards: once either is set, neither adjusts itself
// any more.
constexpr int DEFAULT_MMAP_MAX = 65536;
constexpr int DEFAULT_TRIM_THRESHOLD = 128 * 1024;
// Room for the allocator's headers and the call's alignment.
constexpr std::size_t SLACK = 1 << 20;
constexpr unsigned MAX_THREADS = 12;
constexpr std::size_t PAGE = 4096;

void faultIn(char* block, std::size_t bytes) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_THREADS);
    const std::size_t share = (bytes / threads + PAGE - 1) / PAGE * PAGE;
    std::vector<std::thread> faulting;
    for (unsigned t = 0; t < threads; ++t) {
        faulting.emplace_back([block, bytes, share, t] {
            const std::size_t end = std::min(bytes, (t + 1) * share);
            for (std::size_t offset = t * share; offset < end; offset += PAGE) block[offset] = 0;
        });
    }
    for (std::thread& thread : faulting) thread.join();
}

}  // namespace

void runWithResidentHeap(std::size_t bytes, const std::function<void()>& allocate) {
    // A block this large is otherwise mapped on its own, and unmapped when freed: while no block may
    // be mapped, this one and the call's come from the heap.
    mallopt(M_MMAP_MAX, 0);
    auto* block = static_cast<char*>(std::malloc(bytes + SLACK));
    mallopt(M_MMAP_MAX, DEFAULT_MMAP_MAX);
    if (block) {
        faultIn(block, bytes + SLACK);
        // Freed at the top of the heap, it stays there for the call.
        mallopt(M_TRIM_THRESHOLD, INT_MAX);
        mallopt(M_MMAP_MAX, 0);
        std::free(block);
    }
    allocate();
    mallopt(M_MMAP_MAX, DEFAULT_MMAP_MAX);
    mallopt(M_TRIM_THRESHOLD, DEFAULT_TRIM_THRESHOLD);
    malloc_trim(0);
}
#else
void runWithResidentHeap(std::size_t, const std::function<void()>& allocate) { allocate(); }
#endif

}  // namespace engine
