#include "engine/base/ResidentHeap.h"

#include <cstdlib>

// A sanitizer's allocator stands in for glibc's: gcc says so by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KORVALO_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KORVALO_SANITIZED_HEAP 1
#endif
#endif

#if defined(__GLIBC__) && !defined(KORVALO_SANITIZED_HEAP)
#define KORVALO_GLIBC_HEAP 1
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <utility>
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

}  // namespace

void ResidentHeap::begin(std::size_t bytes) {
    if (m_block) return;
    // A block this large is otherwise mapped on its own, and unmapped when freed: while no block may
    // be mapped, it comes from the heap.
    mallopt(M_MMAP_MAX, 0);
    m_block = static_cast<char*>(std::malloc(bytes + SLACK));
    mallopt(M_MMAP_MAX, DEFAULT_MMAP_MAX);
    if (!m_block) return;
    const std::size_t size = bytes + SLACK;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_THREADS);
    const std::size_t share = (size / threads + PAGE - 1) / PAGE * PAGE;
    for (unsigned t = 0; t < threads; ++t) {
        m_faulting.emplace_back([block = m_block, size, share, t] {
            const std::size_t end = std::min(size, (t + 1) * share);
            for (std::size_t offset = t * share; offset < end; offset += PAGE) block[offset] = 0;
        });
    }
}

void ResidentHeap::runWith(const std::function<void()>& allocate) {
    if (!m_block) {
        allocate();
        return;
    }
    join();
    // Freed at the top of the heap, it stays there for the call, which takes it while no block may be
    // mapped.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_MAX, 0);
    std::free(std::exchange(m_block, nullptr));
    allocate();
    mallopt(M_MMAP_MAX, DEFAULT_MMAP_MAX);
    mallopt(M_TRIM_THRESHOLD, DEFAULT_TRIM_THRESHOLD);
    malloc_trim(0);
}
#else
void ResidentHeap::begin(std::size_t) {}

void ResidentHeap::runWith(const std::function<void()>& allocate) { allocate(); }
#endif

ResidentHeap::~ResidentHeap() {
    join();
    std::free(m_block);
}

void ResidentHeap::join() {
    for (std::thread& thread : m_faulting) thread.join();
    m_faulting.clear();
}

}  // namespace engine
