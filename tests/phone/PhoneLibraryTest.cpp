/*
 * Reads a shared library as plain bytes and checks what it asks of the loader and offers to it.
 * summarize loads the file, walks its section headers and collects the needed libraries and
 * exported symbols, using two bounds-checked readers. notAllowed then compares the needed names
 * with a fixed list. The phone library must pass that check, while the desktop one must fail it.
 */
#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// What a 64-bit little-endian shared library declares to the loader: its machine, the libraries
// it needs and the symbols it exports. None when the file is no such ELF.
struct ElfSummary {
    uint16_t machine = 0;
    std::vector<std::string> needed;
    std::set<std::string> exported;
};

template <typename T>
std::optional<T> readAt(const std::vector<char>& file, uint64_t offset) {
    T value;
    // The offset is checked first so that the subtraction cannot wrap. In a 100-byte file, an
    // 8-byte value at offset 96 has 4 bytes left and is refused.
    if (offset > file.size() || file.size() - offset < sizeof value) return std::nullopt;
    // Copied rather than cast, since an offset in the file need not be aligned for T.
    std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

std::string stringAt(const std::vector<char>& file, const Elf64_Shdr& table, uint64_t index) {
    if (index >= table.sh_size || table.sh_offset + table.sh_size > file.size()) return {};
    const char* start = file.data() + table.sh_offset + index;
    // The length is capped at the table's end, so a string without a terminator cannot run past
    // it.
    return std::string(start, strnlen(start, table.sh_size - index));
}

std::optional<ElfSummary> summarize(const std::string& path) {
    // Opened at its end so that tellg gives the size; the read then starts again from 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::vector<char> file(static_cast<std::size_t>(in.tellg()));
    in.seekg(0).read(file.data(), static_cast<std::streamsize>(file.size()));
    auto header = readAt<Elf64_Ehdr>(file, 0);
    // Class and byte order matter because the fields are later used just as they lie in the file,
    // without conversion.
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    std::vector<Elf64_Shdr> sections;
    for (uint16_t i = 0; i < header->e_shnum; ++i) {
        auto section = readAt<Elf64_Shdr>(file, header->e_shoff + uint64_t{i} * sizeof(Elf64_Shdr));
        // One header outside the file makes the whole file refused, not just that section.
        if (!section) return std::nullopt;
        sections.push_back(*section);
    }
    ElfSummary summary{header->e_machine, {}, {}};
    for (const Elf64_Shdr& section : sections) {
        // For the two section types read here, sh_link is the index of their string table, so it
        // is checked before use.
        if (section.sh_link >= sections.size()) continue;
        const Elf64_Shdr& strings = sections[section.sh_link];
        if (section.sh_type == SHT_DYNAMIC) {
            for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
                auto entry = readAt<Elf64_Dyn>(file, section.sh_offset + at);
                // A DT_NEEDED value is an offset into the string table, not a name.
                if (entry && entry->d_tag == DT_NEEDED)
                    summary.needed.push_back(stringAt(file, strings, entry->d_un.d_val));
            }
        } else if (section.sh_type == SHT_DYNSYM) {
            for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym)) {
                auto symbol = readAt<Elf64_Sym>(file, section.sh_offset + at);
                // Undefined symbols are imports, so they are left out, as are weak and local ones.
                if (symbol && symbol->st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbol->st_info) == STB_GLOBAL)
                    summary.exported.insert(stringAt(file, strings, symbol->st_name));
            }
        }
    }
    return summary;
}

// "libpng16.so.16" → "libpng16".
std::string baseName(const std::string& soname) { return soname.substr(0, soname.find(".so")); }

// What an NDK app may link, the libraries the app ships, and the C++ runtime.
const std::set<std::string> ALLOWED = {
    "libc",          "libm",      "libdl",    "liblog",    "libandroid", "libEGL",       "libGLESv2",
    "libOpenSLES",   "libz",      "libpng16", "libpng",    "libjpeg",    "libfreetype",  "libtinyxml2",
    "libvorbisfile", "libvorbis", "libogg",   "libstdc++", "libgcc_s",   "libc++_shared"};

std::vector<std::string> notAllowed(const ElfSummary& library) {
    std::vector<std::string> refused;
    for (const std::string& name : library.needed)
        if (!ALLOWED.count(baseName(name))) refused.push_back(name);
    // Full names are returned for the failure message, though the comparison ignores versions:
    // "libfontconfig.so.1" is looked up as "libfontconfig".
    return refused;
}

TEST(PhoneLibraryTest, TheArm64LibraryNeedsOnlyWhatAPhoneAppMayLinkOrShips) {
    if (!std::filesystem::exists(PHONE_LIBRARY))
        GTEST_SKIP() << PHONE_LIBRARY << " is not built; `make phone-arm64` builds it";
    const std::optional<ElfSummary> library = summarize(PHONE_LIBRARY);
    ASSERT_TRUE(library.has_value()) << "not a 64-bit ELF";
    EXPECT_EQ(library->machine, EM_AARCH64);
    // An empty list would pass the next check without proving anything.
    EXPECT_THAT(library->needed, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(notAllowed(*library), testing::IsEmpty()) << testing::PrintToString(library->needed);
    // Java's native methods are found by these exact names, so each must be exported.
    for (const char* entry : {"JNI_OnLoad", "Java_org_korvalo_engine_EngineRenderer_nativeInit",
                              "Java_com_tessel_game_korvalo_Korvalo_nativeSetAssetManager"})
        EXPECT_TRUE(library->exported.count(entry)) << entry;
}

// The same reading of the desktop's library finds what a phone has not.
TEST(PhoneLibraryTest, TheDesktopLibraryNeedsWhatNoPhoneHas) {
    const std::optional<ElfSummary> library = summarize(DESKTOP_LIBRARY);
    ASSERT_TRUE(library.has_value());
    // Shows that notAllowed can fail a real library, which gives the phone check its meaning.
    EXPECT_THAT(notAllowed(*library), testing::Contains(testing::StartsWith("libfontconfig")));
    EXPECT_TRUE(library->exported.count("JNI_OnLoad"));
}

TEST(PhoneLibraryTest, AFileThatIsNoElfIsRefused) {
    // This source file exists but lacks the ELF magic; the other path cannot be opened at all.
    EXPECT_FALSE(summarize(__FILE__).has_value());
    EXPECT_FALSE(summarize("/nonexistent/libkorvalo.so").has_value());
}

}  // namespace
