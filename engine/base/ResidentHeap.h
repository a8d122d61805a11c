#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

// Memory made resident ahead for a call that takes a large block from the heap at once and writes
// all of it (a software rasterizer making a large texture mallocs its storage and clears it). One
// thread faults fresh memory in one page at a time, and on a virtual machine a fault costs
// microseconds (64 MB: 35-55 ms here); several threads fault it in parallel (twelve: about 5 ms).
// begin() takes a block of that size from the heap and has threads fault it in meanwhile; runWith()
// waits for them, gives the block back to the heap and runs the call, which takes it again, and
// whatever the call did not take goes back to the system. Only with glibc's allocator, which can be
// told to keep so large a block in its heap; elsewhere (a sanitizer's allocator, another C library)
// begin() does nothing and runWith() only runs the call.
class ResidentHeap {
  public:
    ResidentHeap() = default;
    ~ResidentHeap();
    ResidentHeap(const ResidentHeap&) = delete;
    ResidentHeap& operator=(const ResidentHeap&) = delete;

    // Nothing when a block is held already.
    void begin(std::size_t bytes);
    void runWith(const std::function<void()>& allocate);

  private:
    void join();

    char* m_block = nullptr;
    std::vector<std::thread> m_faulting;
};

}  // namespace engine
