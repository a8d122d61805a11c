/*
 * Plain structs and constants that mirror the minidump file byte for byte, so a record is written
 * or read as raw memory with no conversion step. A header gives the file offset of the directory,
 * whose entries give the type, size and offset of the streams. Streams in turn refer to further
 * data by offsets from the start of the file rather than by pointers. The size assertions at the
 * end guard the layout.
 */
#pragma once

#include <cstdint>

// On-disk layout of the minidump records the crash reporter writes and the tests read back.
// Little-endian; natural alignment except for the module record.
namespace engine::minidump {

constexpr uint32_t SIGNATURE = 0x504d444d;  // "MDMP"
constexpr uint32_t VERSION = 0xa793;

enum StreamType : uint32_t {
    THREAD_LIST_STREAM = 3,
    MODULE_LIST_STREAM = 4,
    MEMORY_LIST_STREAM = 5,
    EXCEPTION_STREAM = 6,
    SYSTEM_INFO_STREAM = 7,
    MISC_INFO_STREAM = 15,
};

constexpr uint16_t ARCHITECTURE_AMD64 = 9;
constexpr uint16_t ARCHITECTURE_ARM64 = 12;
constexpr uint32_t PLATFORM_LINUX = 0x8201;
constexpr uint32_t CODEVIEW_ELF_BUILD_ID = 0x4270454c;  // "BpEL" read as a big-endian word

constexpr uint32_t MISC_PROCESS_ID = 0x1;

// The architecture bit is part of each flag below, so a reader can tell from contextFlags alone
// which context layout follows. CONTEXT_FULL works out to 0x0010000f and CONTEXT_ARM64_FULL to
// 0x00400007.
constexpr uint32_t CONTEXT_AMD64 = 0x00100000;
constexpr uint32_t CONTEXT_CONTROL = CONTEXT_AMD64 | 0x1;
constexpr uint32_t CONTEXT_INTEGER = CONTEXT_AMD64 | 0x2;
constexpr uint32_t CONTEXT_SEGMENTS = CONTEXT_AMD64 | 0x4;
constexpr uint32_t CONTEXT_FLOATING_POINT = CONTEXT_AMD64 | 0x8;
constexpr uint32_t CONTEXT_FULL =
    CONTEXT_CONTROL | CONTEXT_INTEGER | CONTEXT_SEGMENTS | CONTEXT_FLOATING_POINT;

constexpr uint32_t CONTEXT_ARM64 = 0x00400000;
constexpr uint32_t CONTEXT_ARM64_CONTROL = CONTEXT_ARM64 | 0x1;
constexpr uint32_t CONTEXT_ARM64_INTEGER = CONTEXT_ARM64 | 0x2;
constexpr uint32_t CONTEXT_ARM64_FLOATING_POINT = CONTEXT_ARM64 | 0x4;
constexpr uint32_t CONTEXT_ARM64_FULL =
    CONTEXT_ARM64_CONTROL | CONTEXT_ARM64_INTEGER | CONTEXT_ARM64_FLOATING_POINT;

struct Header {
    uint32_t signature;
    uint32_t version;
    uint32_t streamCount;
    uint32_t directoryRva;
    uint32_t checksum;
    uint32_t timeDateStamp;
    uint64_t flags;
};

// A block of bytes elsewhere in the file, with rva counted from the file's first byte. An all-zero
// Location stands for data that was not recorded.
struct Location {
    uint32_t dataSize;
    uint32_t rva;
};

struct DirectoryEntry {
    uint32_t streamType;
    Location location;
};

struct MemoryDescriptor {
    uint64_t startAddress;
    Location memory;
};

struct Thread {
    uint32_t threadId;
    uint32_t suspendCount;
    uint32_t priorityClass;
    uint32_t priority;
    uint64_t teb;
    MemoryDescriptor stack;
    Location context;
};

struct FixedFileInfo {
    uint32_t words[13];
};

// 64-bit fields at offsets that are not multiples of eight.
#pragma pack(push, 4)
struct Module {
    uint64_t baseOfImage;
    uint32_t sizeOfImage;
    uint32_t checksum;
    uint32_t timeDateStamp;
    // An offset without a size, because the string it leads to begins with its own 32-bit byte
    // length.
    uint32_t nameRva;
    FixedFileInfo versionInfo;
    Location codeViewRecord;
    Location miscRecord;
    // Falls at offset 92. Natural alignment would move it to 96 and grow the record to 112 bytes,
    // hence the packing.
    uint64_t reserved[2];
};
#pragma pack(pop)

struct ExceptionRecord {
    uint32_t code;
    uint32_t flags;
    uint64_t nestedRecord;
    uint64_t address;
    uint32_t parameterCount;
    // Spells out the padding at offset 28 that puts the 64-bit parameters at offset 32.
    uint32_t unusedAlignment;
    uint64_t parameters[15];
};

struct ExceptionStream {
    uint32_t threadId;
    uint32_t alignment;
    ExceptionRecord record;
    Location threadContext;
};

struct SystemInfo {
    uint16_t processorArchitecture;
    uint16_t processorLevel;
    uint16_t processorRevision;
    uint8_t processorCount;
    uint8_t productType;
    uint32_t majorVersion;
    uint32_t minorVersion;
    uint32_t buildNumber;
    uint32_t platformId;
    uint32_t csdVersionRva;
    uint16_t suiteMask;
    uint16_t reserved;
    uint32_t cpuInformation[6];
};

struct MiscInfo {
    uint32_t sizeOfInfo;
    // Says which of the fields below hold real values; a field whose bit is clear is to be
    // ignored.
    uint32_t flags;
    uint32_t processId;
    uint32_t processCreateTime;
    uint32_t processUserTime;
    uint32_t processKernelTime;
};

// Two 64-bit halves, low half first to match little-endian order. The struct needs only 8-byte
// alignment, so it adds no padding to the contexts.
struct Uint128 {
    uint64_t low;
    uint64_t high;
};

struct ContextAmd64 {
    uint64_t homeRegisters[6];
    uint32_t contextFlags;
    uint32_t mxcsr;
    uint16_t cs, ds, es, fs, gs, ss;
    uint32_t eflags;
    uint64_t dr0, dr1, dr2, dr3, dr6, dr7;
    uint64_t rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
    uint64_t rip;
    // Starts at offset 256.
    uint8_t fxsave[512];  // the FXSAVE image: x87, MXCSR and XMM0-15
    Uint128 vectorRegisters[26];
    uint64_t vectorControl;
    uint64_t debugControl;
    uint64_t lastBranchToRip, lastBranchFromRip, lastExceptionToRip, lastExceptionFromRip;
};

struct ContextArm64 {
    uint32_t contextFlags;
    uint32_t cpsr;
    uint64_t x[31];  // x0-x28, then the frame pointer (x29) and the link register (x30)
    uint64_t sp;
    uint64_t pc;
    Uint128 v[32];
    uint32_t fpcr;
    uint32_t fpsr;
    uint32_t bcr[8];
    uint64_t bvr[8];
    uint32_t wcr[2];
    uint64_t wvr[2];
};

// These records go to disk as they lie in memory, so padding or a resized field would shift what
// follows it. A size check does not notice two fields of equal size being swapped; their order has
// to be kept by hand.
static_assert(sizeof(Header) == 32);
static_assert(sizeof(DirectoryEntry) == 12);
static_assert(sizeof(MemoryDescriptor) == 16);
static_assert(sizeof(Thread) == 48);
static_assert(sizeof(Module) == 108);
static_assert(sizeof(ExceptionStream) == 168);
static_assert(sizeof(SystemInfo) == 56);
static_assert(sizeof(MiscInfo) == 24);
static_assert(sizeof(ContextAmd64) == 1232);
static_assert(sizeof(ContextArm64) == 912);

}  // namespace engine::minidump
