#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs `allocate`, a call that takes `bytes` from the heap at once and writes all of them (a software
// rasterizer making a large texture mallocs its storage and clears it), with that memory resident
// already. One thread faults fresh memory in one page at a time, and on a virtual machine a fault
// costs microseconds (64 MB: 35-55 ms here); several threads fault it in parallel (twelve: 5 ms).
// So a block of that size is taken from the heap, faulted in by those threads, and given back just
// before the call, which takes it again. Only with glibc's allocator, which can be told to keep so
// large a block in its heap; elsewhere (a sanitizer's allocator, another C library) it only runs
// `allocate`. Whatever the call does not take goes back to the system.
void runWithResidentHeap(std::size_t bytes, const std::function<void()>& allocate);

}  // namespace engine
