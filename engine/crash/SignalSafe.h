#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// Primitives the crash path may use after a fault: raw system calls only (through syscall(), which
// touches nothing but the thread's errno), no allocation, no locks, no stdio. Everything works on
// caller-provided memory. Besides these, the crash path calls only functions POSIX lists as
// async-signal-safe: sigaction, alarm, time, memcpy, memset, memcmp and strlen.
namespace engine::signal_safe {

pid_t processId();
pid_t threadId();

int openForReading(const char* path);
int createExclusive(const char* path);
void closeFile(int fd);
ssize_t readSome(int fd, void* buffer, size_t size);
bool writeAll(int fd, const void* data, size_t size);
bool writeAt(int fd, const void* data, size_t size, uint64_t offset);
bool truncateFile(int fd);
void removeFile(const char* path);

// Copies up to `size` bytes of `pid`'s memory at `address`, stopping at the first unreadable
// page; returns the number of bytes copied. Unmapped addresses are reported, never faulted on.
size_t readMemory(pid_t pid, uint64_t address, void* out, size_t size);

// Bounded text building: appends as much as fits and stays NUL-terminated.
struct TextBuffer {
    char* cursor;
    char* end;

    TextBuffer(char* storage, size_t capacity);
    TextBuffer& append(const char* text);
    TextBuffer& appendNumber(uint64_t value, unsigned base);
    bool overflowed() const { return m_overflowed; }

  private:
    bool m_overflowed = false;
};

// Reads an unsigned number in `base` (10 or 16) at `*cursor`, advancing past it.
bool parseNumber(const char*& cursor, const char* end, unsigned base, uint64_t& value);

}  // namespace engine::signal_safe
