/*
 * Builds a minidump by writing at explicit file offsets: space for a table is reserved first, the
 * data it refers to is appended behind it, and the table is filled in once the offsets are known.
 * write() drives the stream writers in a fixed order, because the thread list produces the stacks
 * used by the memory list and the context location used by the exception stream. m_end marks the
 * end of the space handed out so far, and m_failed remembers a failed write until the end. The
 * workspace's chunk buffer is shared by the directory scan, memory copies and note parsing, so its
 * contents last only until the next of these runs.
 */
#include "engine/crash/MinidumpWriter.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif
#include <dirent.h>
#include <elf.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "engine/crash/SignalSafe.h"
#include "engine/crash/ThreadContext.h"

namespace engine {

namespace ss = signal_safe;
using minidump::DirectoryEntry;
using minidump::Location;
using minidump::MemoryDescriptor;

namespace {

constexpr uint32_t STREAM_COUNT = 6;
constexpr uint64_t RED_ZONE = 128;
constexpr size_t MAX_BUILD_ID = 64;
constexpr size_t MAX_PROGRAM_HEADERS = 64;

// Rounds up to a multiple of eight: 101 becomes 104, and 104 stays as it is.
uint32_t alignUp(uint32_t value) { return (value + 7u) & ~7u; }

// One UTF-8 sequence, advancing past it; a malformed byte decodes alone, as U+FFFD.
uint32_t decodeUtf8(const unsigned char*& s) {
    if (*s < 0x80) return *s++;
    unsigned extra = (*s & 0xe0) == 0xc0 ? 1 : (*s & 0xf0) == 0xe0 ? 2 : (*s & 0xf8) == 0xf0 ? 3 : 0;
    uint32_t value = *s & (0x3fu >> extra);
    // The terminating NUL is not a continuation byte, so a sequence cut short by the end of the
    // string ends the loop before anything past the NUL is read. For E2 82 AC, extra is 2 and
    // value goes 0x2, 0x82, 0x20ac.
    for (unsigned i = 1; i <= extra; ++i) {
        if ((s[i] & 0xc0) != 0x80)
            extra = 0;
        else
            value = (value << 6) | (s[i] & 0x3f);
    }
    if (extra == 0) {
        ++s;
        return 0xfffd;
    }
    s += 1 + extra;
    return value;
}

// Converts until the NUL or until fewer than two units are free, since a code point may need a
// surrogate pair. The result is not terminated; the caller adds the zero. U+1F600 leaves 0xf600
// after the subtraction and becomes d83d de00.
size_t utf8ToUtf16(const char* text, uint16_t* out, size_t capacity) {
    size_t count = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s && count + 2 <= capacity) {
        uint32_t codePoint = decodeUtf8(s);
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            out[count++] = static_cast<uint16_t>(0xd800 + (codePoint >> 10));
            out[count++] = static_cast<uint16_t>(0xdc00 + (codePoint & 0x3ff));
        } else {
            out[count++] = static_cast<uint16_t>(codePoint);
        }
    }
    return count;
}

}  // namespace

SystemDescription SystemDescription::gather() {
    SystemDescription system;
    long processors = sysconf(_SC_NPROCESSORS_CONF);
    // sysconf returns -1 on failure, which becomes 1 here; the upper limit keeps the count within
    // its 8-bit field.
    system.processorCount = static_cast<uint8_t>(processors > 255 ? 255 : processors < 1 ? 1 : processors);
#if defined(__x86_64__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d)) {
        system.cpuInformation[0] = b;  // vendor, in register order
        system.cpuInformation[1] = d;
        system.cpuInformation[2] = c;
    }
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        system.cpuInformation[3] = a;
        system.cpuInformation[4] = d;
        // The extended family counts only when the base family is 0xf, and the extended model
        // supplies the high four bits of the model. For a = 0x000906ea the family is 6, the model
        // 0x9e and the stepping 0xa, so processorRevision becomes 0x9e0a.
        unsigned family = (a >> 8) & 0xf, model = (a >> 4) & 0xf;
        if (family == 0xf) family += (a >> 20) & 0xff;
        if (family >= 6) model += ((a >> 16) & 0xf) << 4;
        system.processorLevel = static_cast<uint16_t>(family);
        system.processorRevision = static_cast<uint16_t>((model << 8) | (a & 0xf));
    }
#endif
    utsname names;
    if (uname(&names) == 0) {
        ss::TextBuffer(system.osDescription, sizeof system.osDescription)
            .append(names.sysname)
            .append(" ")
            .append(names.release)
            .append(" ")
            .append(names.version)
            .append(" ")
            .append(names.machine);
        // Takes up to three dot-separated numbers from the release and stops at the first other
        // character: "5.15.0-91-generic" gives 5, 15, 0. Parts that are not reached keep their
        // zero.
        const char* cursor = names.release;
        const char* end = cursor + std::strlen(cursor);
        for (uint32_t& part : system.osVersion) {
            uint64_t value = 0;
            if (!ss::parseNumber(cursor, end, 10, value)) break;
            part = static_cast<uint32_t>(value);
            if (cursor == end || *cursor != '.') break;
            ++cursor;
        }
    }
    return system;
}

MinidumpWriter::MinidumpWriter(int fd, Workspace& workspace, const SystemDescription& system)
    : m_fd(fd), m_workspace(workspace), m_system(system) {}

// Resets the state of any earlier run, then writes the streams. A failed write does not stop the
// rest, so as much of the dump as possible reaches the file, and false is returned at the end.
bool MinidumpWriter::write(const CrashInfo& crash, bool traceOtherThreads) {
    m_crash = crash;
    m_failed = false;
    // The first 32 + 6 * 12 = 104 bytes are kept free for the header and the directory, which can
    // be written only when the streams' locations are known.
    m_end = sizeof(minidump::Header) + STREAM_COUNT * sizeof(DirectoryEntry);
    // Must come before the streams: finding stacks and listing modules both work from these
    // mappings.
    m_workspace.maps.load(crash.pid);

    Location crashingContext{};
    DirectoryEntry directory[STREAM_COUNT];
    directory[0] = writeSystemInfo();
    directory[1] = writeThreadList(traceOtherThreads, crashingContext);
    directory[2] = writeMemoryList();
    directory[3] = writeModuleList();
    directory[4] = writeException(crashingContext);
    directory[5] = writeMiscInfo();

    minidump::Header header{};
    header.signature = minidump::SIGNATURE;
    header.version = minidump::VERSION;
    header.streamCount = STREAM_COUNT;
    header.directoryRva = sizeof header;
    header.timeDateStamp = static_cast<uint32_t>(time(nullptr));
    put(0, &header, sizeof header);
    put(sizeof header, directory, sizeof directory);
    return !m_failed;
}

// Hands out the next aligned offset without writing anything. m_end itself is left unaligned, and
// the padding is added by the next reservation.
uint32_t MinidumpWriter::reserve(size_t size) {
    uint32_t rva = alignUp(m_end);
    m_end = rva + static_cast<uint32_t>(size);
    return rva;
}

// Writes at an absolute offset, so records may be filled in out of order. Failures are only noted
// here, which spares the callers a check after each write.
void MinidumpWriter::put(uint32_t rva, const void* data, size_t size) {
    if (!ss::writeAt(m_fd, data, size, rva)) m_failed = true;
}

Location MinidumpWriter::append(const void* data, size_t size) {
    Location location{static_cast<uint32_t>(size), reserve(size)};
    put(location.rva, data, size);
    return location;
}

// Writes a 32-bit byte length, the UTF-16 units and a terminating zero. The length leaves out the
// terminator but the returned size includes it: "abc" stores 6 and occupies 12 bytes. Text too
// long for the workspace buffer is cut.
Location MinidumpWriter::appendString(const char* utf8) {
    uint16_t* units = m_workspace.text;
    size_t capacity = sizeof m_workspace.text / sizeof *units;
    size_t count = utf8ToUtf16(utf8, units, capacity - 1);
    units[count] = 0;
    uint32_t byteLength = static_cast<uint32_t>(count * 2);
    uint32_t rva = reserve(4 + byteLength + 2);
    put(rva, &byteLength, 4);
    put(rva + 4, units, byteLength + 2);
    return {4 + byteLength + 2, rva};
}

size_t MinidumpWriter::readTarget(uint64_t address, void* out, size_t size) {
    size_t copied = ss::readMemory(m_crash.pid, address, out, size);
    // A helper process not allowed to read the crashed one still holds the copy forked from it.
    pid_t self = ss::processId();
    // The fallback is tried only when nothing at all was copied; a partial read is returned as it
    // is.
    if (copied == 0 && self != m_crash.pid) copied = ss::readMemory(self, address, out, size);
    return copied;
}

// Copies as much as can be read and returns the size actually copied, which may be zero. The final
// size is unknown at the start, so reserve(0) only fixes the aligned offset and m_end is moved
// afterwards; nothing else may reserve space in between.
Location MinidumpWriter::appendMemory(uint64_t address, size_t size) {
    uint32_t rva = reserve(0);
    size_t copied = 0;
    while (copied < size) {
        size_t want = size - copied < CHUNK ? size - copied : CHUNK;
        size_t got = readTarget(address + copied, m_workspace.chunk, want);
        if (got == 0) break;
        put(rva + static_cast<uint32_t>(copied), m_workspace.chunk, got);
        copied += got;
        // A short read means the next byte is unreadable, so what was copied so far is kept as one
        // contiguous block.
        if (got < want) break;
    }
    m_end = rva + static_cast<uint32_t>(copied);
    return {static_cast<uint32_t>(copied), rva};
}

// The first mapping of a mapped ELF file; the image extends over the file's following mappings.
bool MinidumpWriter::isModuleStart(const Mapping& mapping) {
    // The path test leaves out anonymous memory and pseudo-mappings such as [vdso], and the offset
    // test leaves out a file's later segments. Only then is the target's memory read for the ELF
    // magic.
    if (mapping.offset != 0 || !mapping.readable || mapping.path[0] != '/') return false;
    char magic[SELFMAG];
    return readTarget(mapping.start, magic, SELFMAG) == SELFMAG && std::memcmp(magic, ELFMAG, SELFMAG) == 0;
}

// Fills the workspace with the thread ids found under /proc and returns their number, which is at
// least one even when the directory cannot be opened.
size_t MinidumpWriter::listThreads() {
    size_t count = 0;
    char path[64];
    ss::TextBuffer(path, sizeof path)
        .append("/proc/")
        .appendNumber(static_cast<uint64_t>(m_crash.pid), 10)
        .append("/task");
    int fd = ss::openForReading(path);
    if (fd >= 0) {
        long got;
        while ((got = syscall(SYS_getdents64, fd, m_workspace.chunk, CHUNK)) > 0) {
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(m_workspace.chunk + at);
                // Entries vary in length, so the step comes from the record itself. It is taken
                // before the name is checked because the continue below would otherwise loop on
                // the same entry.
                at += entry->d_reclen;
                const char* name = entry->d_name;
                uint64_t tid = 0;
                // The whole name has to be a number, which drops "." and "..".
                if (!ss::parseNumber(name, name + 16, 10, tid) || *name != '\0') continue;
                if (count < MAX_THREADS) m_workspace.threads[count++] = static_cast<pid_t>(tid);
            }
        }
        ss::closeFile(fd);
    }
    // The crashing thread must be in the list, since the exception stream takes its context from
    // there. When the table is full it replaces the last thread listed.
    bool crashingListed = false;
    for (size_t i = 0; i < count; ++i) crashingListed |= m_workspace.threads[i] == m_crash.crashingThread;
    if (!crashingListed) {
        if (count == MAX_THREADS) --count;
        m_workspace.threads[count++] = m_crash.crashingThread;
    }
    return count;
}

// After a stack overflow the stack pointer lies in the guard gap just below the stack, whose top is
// then what is worth keeping.
const Mapping* MinidumpWriter::stackMapping(uint64_t stackPointer) const {
    const ProcessMaps& maps = m_workspace.maps;
    if (const Mapping* containing = maps.find(stackPointer))
        return containing->readable ? containing : nullptr;
    // The mappings are expected in ascending order, so the first one starting above the pointer is
    // the nearest. It is taken for the overflowed stack only if it begins within MAX_STACK of the
    // pointer.
    for (size_t i = 0; i < maps.count(); ++i) {
        if (maps[i].start > stackPointer) {
            return maps[i].readable && maps[i].start - stackPointer <= MAX_STACK ? &maps[i] : nullptr;
        }
    }
    return nullptr;
}

// Returns an empty descriptor when no stack is found, which later keeps the thread out of the
// memory list.
MemoryDescriptor MinidumpWriter::appendStack(uint64_t stackPointer) {
    const Mapping* mapping = stackMapping(stackPointer);
    if (!mapping) return {};
    // The x86-64 System V ABI lets a leaf function keep data in the 128 bytes below the stack
    // pointer, so the copy starts there, rounded down to 16. A pointer of 0x7ffd1238 gives
    // 0x7ffd11b0. The next line raises the start to the mapping when the pointer lies below it.
    uint64_t start = (stackPointer - RED_ZONE) & ~uint64_t{15};
    if (start < mapping->start) start = mapping->start;
    uint64_t end = start + MAX_STACK < mapping->end ? start + MAX_STACK : mapping->end;
    return {start, appendMemory(start, end - start)};
}

// Appends a context for the thread and, where its registers are known, its stack. The context is
// written even when no registers were read, so each thread entry has a location to refer to.
Location MinidumpWriter::appendThreadContext(pid_t tid, bool traceOtherThreads, MemoryDescriptor& stack) {
    ThreadContextRecord context{};
    context.contextFlags = NATIVE_CONTEXT;
    // This thread's registers come from the signal context, which holds the state at the fault;
    // reading them live would show the signal handling instead. m_crash.context must therefore not
    // be null.
    if (tid == m_crash.crashingThread) {
        contextFromSignal(*m_crash.context, context);
        stack = appendStack(stackPointer(context));
    } else if (traceOtherThreads) {
        // The object stays in scope while the stack is copied, so that the stack matches the
        // registers just read.
        StoppedThread thread(tid);
        if (thread.readContext(context)) stack = appendStack(stackPointer(context));
    }
    return append(&context, sizeof context);
}

DirectoryEntry MinidumpWriter::writeThreadList(bool traceOtherThreads, Location& crashingContext) {
    size_t count = listThreads();
    m_threadCount = count;
    uint32_t size = static_cast<uint32_t>(4 + count * sizeof(minidump::Thread));
    // The table is reserved as one block before any context or stack is appended, because its
    // entries must be contiguous. With three threads it takes 4 + 3 * 48 = 148 bytes, and the last
    // entry starts at rva + 100.
    uint32_t rva = reserve(size);
    uint32_t count32 = static_cast<uint32_t>(count);
    put(rva, &count32, 4);
    for (size_t i = 0; i < count; ++i) {
        minidump::Thread thread{};
        thread.threadId = static_cast<uint32_t>(m_workspace.threads[i]);
        thread.context = appendThreadContext(m_workspace.threads[i], traceOtherThreads, thread.stack);
        if (m_workspace.threads[i] == m_crash.crashingThread) crashingContext = thread.context;
        // Kept at the same index as the thread id, for writeMemoryList().
        m_workspace.stacks[i] = thread.stack;
        put(rva + 4 + static_cast<uint32_t>(i * sizeof thread), &thread, sizeof thread);
    }
    return {minidump::THREAD_LIST_STREAM, {size, rva}};
}

// Debuggers look memory up in the memory list only, so it repeats the stacks (pointing at the
// same bytes, not copying them).
DirectoryEntry MinidumpWriter::writeMemoryList() {
    uint32_t count = 0;
    // The same test decides the count here and the entries below; if the two differed, the list
    // would not match its reserved size.
    for (size_t i = 0; i < m_threadCount; ++i) count += m_workspace.stacks[i].memory.dataSize > 0;
    uint32_t size = 4 + count * static_cast<uint32_t>(sizeof(MemoryDescriptor));
    uint32_t rva = reserve(size);
    put(rva, &count, 4);
    uint32_t at = rva + 4;
    for (size_t i = 0; i < m_threadCount; ++i) {
        if (m_workspace.stacks[i].memory.dataSize == 0) continue;
        put(at, &m_workspace.stacks[i], sizeof(MemoryDescriptor));
        at += sizeof(MemoryDescriptor);
    }
    return {minidump::MEMORY_LIST_STREAM, {size, rva}};
}

DirectoryEntry MinidumpWriter::writeModuleList() {
    const ProcessMaps& maps = m_workspace.maps;
    uint32_t count = 0;
    for (size_t i = 0; i < maps.count(); ++i) count += isModuleStart(maps[i]);
    // Sized from a first pass because names and build ids are appended behind the table while it
    // is being filled. The second pass stops at this count, so it cannot write past the reserved
    // space.
    uint32_t rva = reserve(4 + count * sizeof(minidump::Module));
    uint32_t written = 0;
    for (size_t i = 0; i < maps.count() && written < count; ++i) {
        if (!isModuleStart(maps[i])) continue;
        uint64_t end = maps[i].end;
        // Extends the image over the directly following mappings with the same path; the first
        // different path ends it.
        for (size_t next = i + 1; next < maps.count() && maps[next].path == maps[i].path; ++next)
            end = maps[next].end;
        minidump::Module module{};
        module.baseOfImage = maps[i].start;
        module.sizeOfImage = static_cast<uint32_t>(end - maps[i].start);
        module.nameRva = appendString(maps[i].path).rva;
        uint8_t record[4 + MAX_BUILD_ID];
        size_t idLength = readBuildId(maps[i].start, record + 4, MAX_BUILD_ID);
        // Without a build id, codeViewRecord stays zero. With a 20-byte id the record is 24 bytes,
        // the signature first.
        if (idLength > 0) {
            uint32_t signature = minidump::CODEVIEW_ELF_BUILD_ID;
            std::memcpy(record, &signature, 4);
            module.codeViewRecord = append(record, 4 + idLength);
        }
        put(rva + 4 + written * static_cast<uint32_t>(sizeof module), &module, sizeof module);
        ++written;
    }
    // A mapping that stopped looking like an image between the two passes is left out.
    put(rva, &written, 4);
    return {minidump::MODULE_LIST_STREAM,
            {4 + written * static_cast<uint32_t>(sizeof(minidump::Module)), rva}};
}

// The build id note of the ELF image mapped at `base`, found through its program headers.
size_t MinidumpWriter::readBuildId(uint64_t base, uint8_t* out, size_t capacity) {
    Elf64_Ehdr elf;
    if (readTarget(base, &elf, sizeof elf) != sizeof elf || std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 ||
        elf.e_ident[EI_CLASS] != ELFCLASS64 || elf.e_phentsize != sizeof(Elf64_Phdr)) {
        return 0;
    }
    Elf64_Phdr headers[MAX_PROGRAM_HEADERS];
    size_t headerCount = elf.e_phnum < MAX_PROGRAM_HEADERS ? elf.e_phnum : MAX_PROGRAM_HEADERS;
    size_t headerBytes = readTarget(base + elf.e_phoff, headers, headerCount * sizeof(Elf64_Phdr));
    // After a partial read only the headers that arrived complete are examined.
    headerCount = headerBytes / sizeof(Elf64_Phdr);
    uint64_t firstLoad = UINT64_MAX;
    for (size_t i = 0; i < headerCount; ++i) {
        if (headers[i].p_type == PT_LOAD && headers[i].p_vaddr < firstLoad) firstLoad = headers[i].p_vaddr;
    }
    if (firstLoad == UINT64_MAX) return 0;
    // The difference between the addresses in the file and those in memory. An image linked at
    // 0x400000 and mapped there has bias 0; one linked at 0 has a bias equal to its base.
    uint64_t bias = base - (firstLoad & ~uint64_t{0xfff});
    for (size_t i = 0; i < headerCount; ++i) {
        if (headers[i].p_type != PT_NOTE) continue;
        size_t noteBytes = readTarget(bias + headers[i].p_vaddr, m_workspace.chunk,
                                      headers[i].p_memsz < CHUNK ? headers[i].p_memsz : CHUNK);
        // Name and descriptor are each padded to four bytes. A build id note with a 4-byte name
        // and a 20-byte id has its descriptor at 16 and the next note at 36. A note reaching past
        // the bytes read ends the scan of this segment.
        for (size_t at = 0; at + sizeof(Elf64_Nhdr) <= noteBytes;) {
            Elf64_Nhdr note;
            std::memcpy(&note, m_workspace.chunk + at, sizeof note);
            size_t nameAt = at + sizeof note;
            size_t descAt = nameAt + ((note.n_namesz + 3u) & ~size_t{3});
            size_t nextAt = descAt + ((note.n_descsz + 3u) & ~size_t{3});
            if (nextAt > noteBytes) break;
            // The name's four bytes include its NUL, so the comparison matches "GNU" exactly.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(m_workspace.chunk + nameAt, "GNU", 4) == 0 && note.n_descsz <= capacity) {
                std::memcpy(out, m_workspace.chunk + descAt, note.n_descsz);
                return note.n_descsz;
            }
            at = nextAt;
        }
    }
    return 0;
}

// Stores the signal number as the exception code and si_code as its flags. The context location is
// the one from the thread list, so both streams refer to the same bytes and writeThreadList() has
// to run first.
DirectoryEntry MinidumpWriter::writeException(const Location& crashingContext) {
    minidump::ExceptionStream stream{};
    stream.threadId = static_cast<uint32_t>(m_crash.crashingThread);
    stream.record.code = static_cast<uint32_t>(m_crash.signal);
    stream.record.flags = static_cast<uint32_t>(m_crash.code);
    stream.record.address = m_crash.faultAddress;
    stream.threadContext = crashingContext;
    return {minidump::EXCEPTION_STREAM, append(&stream, sizeof stream)};
}

DirectoryEntry MinidumpWriter::writeMiscInfo() {
    minidump::MiscInfo info{};
    info.sizeOfInfo = sizeof info;
    // Only the process id is declared valid; the time fields stay zero.
    info.flags = minidump::MISC_PROCESS_ID;
    info.processId = static_cast<uint32_t>(m_crash.pid);
    return {minidump::MISC_INFO_STREAM, append(&info, sizeof info)};
}

DirectoryEntry MinidumpWriter::writeSystemInfo() {
    minidump::SystemInfo info{};
    info.processorArchitecture = NATIVE_ARCHITECTURE;
    info.processorLevel = m_system.processorLevel;
    info.processorRevision = m_system.processorRevision;
    info.processorCount = m_system.processorCount;
    info.majorVersion = m_system.osVersion[0];
    info.minorVersion = m_system.osVersion[1];
    info.buildNumber = m_system.osVersion[2];
    info.platformId = minidump::PLATFORM_LINUX;
    std::memcpy(info.cpuInformation, m_system.cpuInformation, sizeof info.cpuInformation);
    // The description is appended behind the reserved record, and the record is written last
    // because it holds the string's offset.
    uint32_t rva = reserve(sizeof info);
    info.csdVersionRva = appendString(m_system.osDescription).rva;
    put(rva, &info, sizeof info);
    return {minidump::SYSTEM_INFO_STREAM, {sizeof info, rva}};
}

}  // namespace engine
