/*
 * Parses a minidump held in memory into plain structures and throws MinidumpError when something
 * in it does not fit. The header leads to a directory of streams, and each known stream goes to
 * its own function, which follows the offsets stored in its records. Bytes are fetched through a
 * cursor that checks each range against the file's size, so a wrong offset ends in an error and
 * not in a read beyond the buffer. Threads, modules and the exception are copied out, while memory
 * ranges stay as offsets into the file.
 */
#include "MinidumpReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace engine {

namespace {

using namespace minidump;

// Only looks at the bytes and does not own them, so the buffer has to outlive the cursor. It has
// no position of its own: each call names the offset it wants.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    std::span<const uint8_t> slice(uint64_t rva, uint64_t size, const char* what) const {
        // Comparing with the bytes that remain avoids adding two numbers from the file, which
        // could wrap round. In a file of 100 bytes, offset 90 with size 20 fails because only 10
        // remain, while offset 100 with size 0 gives an empty slice.
        if (rva > m_bytes.size() || size > m_bytes.size() - rva) {
            throw MinidumpError(std::string(what) + " lies outside the file");
        }
        return m_bytes.subspan(rva, size);
    }
    std::span<const uint8_t> slice(const Location& location, const char* what) const {
        return slice(location.rva, location.dataSize, what);
    }

    template <typename T>
    T read(uint64_t rva, const char* what) const {
        T value;
        // Copied and not cast, since a record may start at an address that is not aligned for T. T
        // has to be trivially copyable.
        std::memcpy(&value, slice(rva, sizeof value, what).data(), sizeof value);
        return value;
    }

    // A stream holding a count followed by that many records (optionally 4 bytes of padding after
    // the count, which the format allows).
    template <typename T>
    std::vector<T> readList(const Location& location, const char* what) const {
        auto stream = slice(location, what);
        if (stream.size() < 4) throw MinidumpError(std::string(what) + " is too short");
        uint32_t count = read<uint32_t>(location.rva, what);
        // Multiplied in 64 bits, so that a large count cannot wrap to a small size.
        uint64_t records = uint64_t{count} * sizeof(T);
        // With two records of 16 bytes, a stream of 36 bytes has no padding and one of 40 has four
        // bytes. Any other size fails the next check, which comes before the allocation, so a
        // false count cannot ask for a huge vector.
        uint64_t padding = stream.size() - 4 == records ? 0 : 4;
        if (stream.size() != 4 + padding + records)
            throw MinidumpError(std::string(what) + " has a wrong size");
        std::vector<T> list(count);
        std::memcpy(list.data(), stream.data() + 4 + padding, records);
        return list;
    }

    std::string readString(uint32_t rva, const char* what) const {
        // The length counts bytes, not characters, and the UTF-16 text follows it directly. An odd
        // number cannot be whole 16-bit units.
        uint32_t length = read<uint32_t>(rva, what);
        if (length % 2 != 0) throw MinidumpError(std::string(what) + " has an odd length");
        auto units = slice(uint64_t{rva} + 4, length, what);
        std::u16string text(length / 2, u'\0');
        std::memcpy(text.data(), units.data(), length);
        return toUtf8(text);
    }

    // The context record of the processor the reader runs on, as the reporter writes it there.
    ThreadContextRecord readContext(const Location& location, const char* what) const {
        if (location.dataSize != sizeof(ThreadContextRecord))
            throw MinidumpError(std::string(what) + " has a wrong size");
        ThreadContextRecord context = read<ThreadContextRecord>(location.rva, what);
        // All bits of the native flag must be set, but further ones may be too.
        if ((context.contextFlags & NATIVE_CONTEXT) != NATIVE_CONTEXT)
            throw MinidumpError(std::string(what) + " is not of this processor");
        return context;
    }

  private:
    static std::string toUtf8(const std::u16string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            uint32_t c = text[i];
            if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size()) {
                // Joins a surrogate pair and steps over its second half. For d83c dfae, 3c shifted
                // by 10 gives f000 and the low half adds 3ae, so with 10000 the result is 1f3ae. A
                // high surrogate at the very end of the text is not joined and takes the
                // three-byte form below.
                c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xc0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3f));
            } else if (c < 0x10000) {
                out += static_cast<char>(0xe0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
                out += static_cast<char>(0x80 | (c & 0x3f));
            } else {
                out += static_cast<char>(0xf0 | (c >> 18));
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
                out += static_cast<char>(0x80 | (c & 0x3f));
            }
        }
        return out;
    }

    std::span<const uint8_t> m_bytes;
};

// Each thread refers to its registers and stack elsewhere in the file. The stack bytes are copied,
// so the result does not depend on the file's buffer.
std::vector<DumpThread> readThreads(const Cursor& file, const Location& location) {
    std::vector<DumpThread> threads;
    for (const Thread& record : file.readList<Thread>(location, "thread list")) {
        DumpThread thread;
        thread.id = record.threadId;
        thread.context = file.readContext(record.context, "thread context");
        thread.stackStart = record.stack.startAddress;
        auto stack = file.slice(record.stack.memory, "thread stack");
        thread.stack.assign(stack.begin(), stack.end());
        threads.push_back(std::move(thread));
    }
    return threads;
}

std::vector<DumpModule> readModules(const Cursor& file, const Location& location) {
    std::vector<DumpModule> modules;
    for (const Module& record : file.readList<Module>(location, "module list")) {
        DumpModule module;
        module.base = record.baseOfImage;
        module.size = record.sizeOfImage;
        module.name = file.readString(record.nameRva, "module name");
        // A module without a build id is accepted and keeps an empty one.
        if (record.codeViewRecord.dataSize > 0) {
            auto codeView = file.slice(record.codeViewRecord, "module build id");
            // The size is tested first, so the four-byte format mark is read only from a record
            // that can hold it. What follows the mark is the build id.
            if (codeView.size() < 4 ||
                file.read<uint32_t>(record.codeViewRecord.rva, "module build id") != CODEVIEW_ELF_BUILD_ID) {
                throw MinidumpError("module build id has an unknown format");
            }
            module.buildId.assign(codeView.begin() + 4, codeView.end());
        }
        modules.push_back(std::move(module));
    }
    return modules;
}

DumpException readException(const Cursor& file, const Location& location) {
    if (location.dataSize != sizeof(ExceptionStream))
        throw MinidumpError("exception stream has a wrong size");
    auto stream = file.read<ExceptionStream>(location.rva, "exception stream");
    DumpException exception;
    exception.threadId = stream.threadId;
    // The record's code field carries the signal number and its flags field carries the signal's
    // code, so the names do not match one to one.
    exception.signal = stream.record.code;
    exception.code = stream.record.flags;
    exception.address = stream.record.address;
    exception.context = file.readContext(stream.threadContext, "exception context");
    return exception;
}

void readSystemInfo(const Cursor& file, const Location& location, Minidump& dump) {
    if (location.dataSize != sizeof(SystemInfo)) throw MinidumpError("system info has a wrong size");
    // Has to come before the next line, which takes the description's offset from this record.
    dump.system = file.read<SystemInfo>(location.rva, "system info");
    dump.osDescription = file.readString(dump.system.csdVersionRva, "system description");
}

}  // namespace

// The pointer leads into this dump's own list, so it is valid only while the dump lives and the
// list is unchanged. An unknown id gives null.
const DumpThread* Minidump::thread(uint32_t id) const {
    for (const DumpThread& candidate : threads) {
        if (candidate.id == id) return &candidate;
    }
    return nullptr;
}

// The whole name must match, path included. The first match is returned, under the same lifetime
// rule as for threads.
const DumpModule* Minidump::module(const std::string& name) const {
    for (const DumpModule& candidate : modules) {
        if (candidate.name == name) return &candidate;
    }
    return nullptr;
}

Minidump readMinidump(std::span<const uint8_t> bytes) {
    Cursor file(bytes);
    auto header = file.read<Header>(0, "header");
    if (header.signature != SIGNATURE) throw MinidumpError("not a minidump (bad signature)");
    // Only the low 16 bits hold the format version, so the upper half is ignored.
    if ((header.version & 0xffff) != VERSION) throw MinidumpError("unsupported minidump version");
    Minidump dump;
    bool hasSystemInfo = false;
    std::set<uint32_t> seen;
    for (uint32_t i = 0; i < header.streamCount; ++i) {
        auto entry = file.read<DirectoryEntry>(uint64_t{header.directoryRva} + i * sizeof(DirectoryEntry),
                                               "stream directory");
        // A second stream of the same type would silently replace the first one's data.
        if (!seen.insert(entry.streamType).second) throw MinidumpError("a stream appears twice");
        switch (entry.streamType) {
            case SYSTEM_INFO_STREAM:
                readSystemInfo(file, entry.location, dump);
                hasSystemInfo = true;
                break;
            case EXCEPTION_STREAM:
                dump.exception = readException(file, entry.location);
                break;
            case THREAD_LIST_STREAM:
                dump.threads = readThreads(file, entry.location);
                break;
            case MODULE_LIST_STREAM:
                dump.modules = readModules(file, entry.location);
                break;
            case MEMORY_LIST_STREAM:
                dump.memory = file.readList<MemoryDescriptor>(entry.location, "memory list");
                // Checks only that each range lies inside the file; the slice itself is dropped.
                for (const auto& range : dump.memory) file.slice(range.memory, "memory range");
                break;
            case MISC_INFO_STREAM: {
                // A longer record is accepted, and only the part known here is read.
                if (entry.location.dataSize < sizeof(MiscInfo)) throw MinidumpError("misc info is too short");
                auto info = file.read<MiscInfo>(entry.location.rva, "misc info");
                // The id counts only when its flag is set; otherwise the dump keeps its default.
                if (info.flags & MISC_PROCESS_ID) dump.processId = info.processId;
                break;
            }
            default:
                // Streams of other types are ignored, but they still have to lie inside the file.
                file.slice(entry.location, "stream");
                break;
        }
    }
    // The one stream that is required. Without the others, their parts of the dump stay as they
    // were initialised.
    if (!hasSystemInfo) throw MinidumpError("system info stream is missing");
    return dump;
}

Minidump readMinidumpFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MinidumpError("cannot open " + path.string());
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return readMinidump(bytes);
}

}  // namespace engine
