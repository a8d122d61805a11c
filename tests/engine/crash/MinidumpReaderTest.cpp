/*
 * Checks that the reader accepts a dump made by the real writer and throws MinidumpError for
 * damaged ones. The dump is made once per suite and shared through s_valid; the truncation test
 * passes shorter views of it, while the corruption tests copy it and overwrite a few bytes. The
 * helpers find those bytes by going from the header to the stream directory and on to a stream, so
 * the cases don't depend on fixed stream positions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "MinidumpReader.h"
#include "TestDumps.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

// Calling at() on the value's last byte bounds-checks the whole read: four bytes at offset 8 check
// index 11, then step back 3. memcpy allows offsets that are not aligned for T.
template <typename T>
T peek(const Bytes& bytes, size_t at) {
    T value;
    std::memcpy(&value, &bytes.at(at + sizeof(T) - 1) - (sizeof(T) - 1), sizeof value);
    return value;
}

template <typename T>
void poke(Bytes& bytes, size_t at, T value) {
    std::memcpy(&bytes.at(at + sizeof(T) - 1) - (sizeof(T) - 1), &value, sizeof value);
}

// Returns the file offset of the directory entry, not of the stream, so that callers can overwrite
// the entry's own fields.
size_t directoryEntry(const Bytes& bytes, uint32_t type) {
    auto header = peek<minidump::Header>(bytes, 0);
    for (uint32_t i = 0; i < header.streamCount; ++i) {
        size_t at = header.directoryRva + i * sizeof(minidump::DirectoryEntry);
        if (peek<uint32_t>(bytes, at) == type) return at;
    }
    throw std::runtime_error("stream not in the fixture");
}

size_t streamStart(const Bytes& bytes, uint32_t type) {
    return peek<minidump::DirectoryEntry>(bytes, directoryEntry(bytes, type)).location.rva;
}

// The list starts with a 32-bit count, hence the 4; the thread_count case subtracts it again to
// reach the count.
size_t firstThread(const Bytes& bytes) { return streamStart(bytes, minidump::THREAD_LIST_STREAM) + 4; }
size_t firstModule(const Bytes& bytes) { return streamStart(bytes, minidump::MODULE_LIST_STREAM) + 4; }

class MinidumpReaderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { s_valid = new Bytes(dumpThisProcess()); }
    static void TearDownTestSuite() { delete s_valid; }
    static Bytes* s_valid;
};

Bytes* MinidumpReaderTest::s_valid = nullptr;

TEST_F(MinidumpReaderTest, ReadsTheWritersOutput) {
    Minidump dump = readMinidump(*s_valid);
    EXPECT_FALSE(dump.threads.empty());
    EXPECT_FALSE(dump.modules.empty());
    EXPECT_EQ(dump.memory.size(), 1u);
}

// The file ends with a stream, so every shorter prefix misses part of one.
TEST_F(MinidumpReaderTest, RejectsEveryTruncation) {
    // Tries each length up to 512, where the step becomes 61 to keep the test quick. That stride
    // can jump over the last prefix, so size - 1 is tried separately below.
    for (size_t length = 0; length < s_valid->size(); length += length < 512 ? 1 : 61) {
        EXPECT_THROW(readMinidump({s_valid->data(), length}), MinidumpError) << length;
    }
    EXPECT_THROW(readMinidump({s_valid->data(), s_valid->size() - 1}), MinidumpError);
}

struct Corruption {
    const char* name;
    std::function<void(Bytes&)> apply;
};

// GoogleTest finds this overload by argument type and shows the name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }

class MinidumpCorruptionTest : public MinidumpReaderTest, public testing::WithParamInterface<Corruption> {};

TEST_P(MinidumpCorruptionTest, IsRejectedCleanly) {
    // Works on a copy because s_valid is shared by the whole suite.
    Bytes bytes = *s_valid;
    GetParam().apply(bytes);
    EXPECT_THROW(readMinidump(bytes), MinidumpError);
}

using minidump::DirectoryEntry;
using minidump::Module;
using minidump::Thread;

const Corruption CORRUPTIONS[] = {
    {"signature", [](Bytes& b) { poke<uint32_t>(b, 0, 0x504d444e); }},
    {"version", [](Bytes& b) { poke<uint32_t>(b, 4, 0x1234); }},
    {"directory_outside", [](Bytes& b) { poke<uint32_t>(b, 12, static_cast<uint32_t>(b.size())); }},
    {"stream_count", [](Bytes& b) { poke<uint32_t>(b, 8, 0xffffffff); }},
    {"stream_outside",
     [](Bytes& b) {
         size_t at = directoryEntry(b, minidump::THREAD_LIST_STREAM) + offsetof(DirectoryEntry, location.rva);
         // The start is still inside the file, but just two bytes remain for the stream.
         poke<uint32_t>(b, at, static_cast<uint32_t>(b.size() - 2));
     }},
    {"stream_size_wraps",
     [](Bytes& b) {
         size_t at =
             directoryEntry(b, minidump::MODULE_LIST_STREAM) + offsetof(DirectoryEntry, location.dataSize);
         // Added to an rva of 16 or more in 32 bits, this size wraps to a small number, so a check
         // on the wrapped sum would pass.
         poke<uint32_t>(b, at, 0xfffffff0);
     }},
    {"thread_count", [](Bytes& b) { poke<uint32_t>(b, firstThread(b) - 4, 0x10000000); }},
    {"thread_context_size",
     [](Bytes& b) { poke<uint32_t>(b, firstThread(b) + offsetof(Thread, context.dataSize), 16); }},
    {"thread_stack_outside",
     [](Bytes& b) { poke<uint32_t>(b, firstThread(b) + offsetof(Thread, stack.memory.rva), 0xfffffff0); }},
    {"module_name_outside",
     [](Bytes& b) {
         poke<uint32_t>(b, firstModule(b) + offsetof(Module, nameRva), static_cast<uint32_t>(b.size() + 64));
     }},
    {"module_name_odd_length",
     [](Bytes& b) {
         size_t name = peek<uint32_t>(b, firstModule(b) + offsetof(Module, nameRva));
         // The name is preceded by its length in bytes. UTF-16 units take two bytes each, so an
         // even length plus one cuts a unit in half.
         poke<uint32_t>(b, name, peek<uint32_t>(b, name) + 1);
     }},
    {"build_id_format",
     [](Bytes& b) {
         auto module = peek<Module>(b, firstModule(b));
         poke<uint32_t>(b, module.codeViewRecord.rva, 0x53445352);
     }},
    {"duplicate_stream",
     [](Bytes& b) {
         auto header = peek<minidump::Header>(b, 0);
         // Gives the second directory entry the type of the first.
         poke<uint32_t>(b, header.directoryRva + sizeof(DirectoryEntry),
                        peek<uint32_t>(b, header.directoryRva));
     }},
    {"system_info_missing",
     [](Bytes& b) { poke<uint32_t>(b, directoryEntry(b, minidump::SYSTEM_INFO_STREAM), 0x4767ffff); }},
};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Corruptions, MinidumpCorruptionTest, testing::ValuesIn(CORRUPTIONS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
