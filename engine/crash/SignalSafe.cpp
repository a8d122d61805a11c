/*
 * Wraps raw system calls for code that runs after a crash, and adds bounded text building and
 * number parsing on memory the caller owns. Failures come back as negative or false results with
 * errno left as the kernel set it, so callers can tell one error from another. The one piece of
 * shared state is the page size, fixed before any crash and used by readMemory to split its
 * copies.
 */
#include "engine/crash/SignalSafe.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace engine::signal_safe {

namespace {

// Read once as the library loads, since the crash path may not ask: phones with 16 KB pages exist.
size_t systemPageSize() {
    // getauxval gives 0 when the entry is absent, and a zero page size would make readMemory
    // divide by zero, hence the second source.
    const unsigned long size = getauxval(AT_PAGESZ);
    return size != 0 ? size : static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

const size_t g_pageSize = systemPageSize();

// Repeats a call only when a signal interrupted it. Any other error is returned with errno intact;
// createDumpFile depends on this to recognise EEXIST and try another name.
template <typename Call>
long restarting(Call call) {
    long result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

pid_t processId() { return static_cast<pid_t>(syscall(SYS_getpid)); }

pid_t threadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

int openForReading(const char* path) {
    return static_cast<int>(
        restarting([&] { return syscall(SYS_openat, AT_FDCWD, path, O_RDONLY | O_CLOEXEC); }));
}

int createExclusive(const char* path) {
    // O_EXCL makes an existing name fail instead of being overwritten.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    return static_cast<int>(restarting([&] { return syscall(SYS_openat, AT_FDCWD, path, flags, 0600); }));
}

void closeFile(int fd) { syscall(SYS_close, fd); }

ssize_t readSome(int fd, void* buffer, size_t size) {
    return restarting([&] { return syscall(SYS_read, fd, buffer, size); });
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        long written = restarting([&] { return syscall(SYS_write, fd, bytes, size); });
        // A short write continues from where it stopped, while a result of 0 counts as failure so
        // that the loop cannot spin without progress.
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool writeAt(int fd, const void* data, size_t size, uint64_t offset) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        long written = restarting([&] { return syscall(SYS_pwrite64, fd, bytes, size, offset); });
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

bool truncateFile(int fd) { return syscall(SYS_ftruncate, fd, 0) == 0; }

void removeFile(const char* path) { syscall(SYS_unlinkat, AT_FDCWD, path, 0); }

size_t readMemory(pid_t pid, uint64_t address, void* out, size_t size) {
    // Page by page, so a partly unmapped range still yields its readable prefix.
    size_t copied = 0;
    while (copied < size) {
        uint64_t at = address + copied;
        // The first chunk ends at a page boundary: with 4096-byte pages, 100 bytes at 0x1ff0 are
        // read as 16 and then 84.
        size_t chunk = g_pageSize - (at % g_pageSize);
        if (chunk > size - copied) chunk = size - copied;
        iovec local{static_cast<char*>(out) + copied, chunk};
        iovec remote{reinterpret_cast<void*>(at), chunk};
        long got = syscall(SYS_process_vm_readv, pid, &local, 1, &remote, 1, 0);
        if (got <= 0) break;
        copied += static_cast<size_t>(got);
        if (static_cast<size_t>(got) < chunk) break;
    }
    return copied;
}

// `end` is the last byte, kept for the terminator, so 8 bytes hold 7 characters. The capacity must
// be at least 1.
TextBuffer::TextBuffer(char* storage, size_t capacity) : cursor(storage), end(storage + capacity - 1) {
    *cursor = '\0';
}

TextBuffer& TextBuffer::append(const char* text) {
    while (*text) {
        if (cursor == end) {
            m_overflowed = true;
            break;
        }
        *cursor++ = *text++;
    }
    *cursor = '\0';
    return *this;
}

TextBuffer& TextBuffer::appendNumber(uint64_t value, unsigned base) {
    // The largest 64-bit value has 20 decimal digits, plus the terminator. Digits come out lowest
    // first: 26 in base 16 gives 'a', '1' and is turned round to "1a".
    char reversed[21];
    int count = 0;
    do {
        reversed[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    char text[21];
    for (int i = 0; i < count; ++i) text[i] = reversed[count - 1 - i];
    text[count] = '\0';
    return append(text);
}

// Stops at the first character that is not a digit, accepting lowercase hexadecimal only: "7f-" in
// base 16 gives 127 and leaves the cursor on '-'. Without a digit it returns false and the cursor
// stays put.
bool parseNumber(const char*& cursor, const char* end, unsigned base, uint64_t& value) {
    value = 0;
    const char* start = cursor;
    while (cursor < end) {
        char c = *cursor;
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            break;
        }
        value = value * base + digit;
        ++cursor;
    }
    return cursor != start;
}

}  // namespace engine::signal_safe
