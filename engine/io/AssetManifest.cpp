/*
 * Writes and reads a checksummed list of files, and compares a file's bytes with its entry. format
 * and parse mirror each other: one line per file with its decimal size, hex CRC-32 and path, then
 * a seal line with the CRC-32 of the lines above. parse checks the seal before it reads an entry,
 * so its loop works on text that matches its checksum.
 */
#include "engine/io/AssetManifest.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

constexpr std::string_view SEAL = "manifest ";

std::uint32_t crcOf(std::span<const unsigned char> bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::uint32_t crcOf(std::string_view text) {
    return crcOf({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

// Eight digits and the terminator fill the nine bytes: 255 gives "000000ff".
std::string hex32(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Reads a number of the base from the front of `text` up to `after`, and drops both.
template <typename Number>
bool takeNumber(std::string_view& text, int base, Number& value, char after) {
    const std::size_t stop = text.find(after);
    if (stop == std::string_view::npos || stop == 0) return false;
    // The number must end exactly at the separator, so a stray letter or a value too large for
    // Number fails and leaves `text` as it was. "12 a.png" with ' ' gives 12 and leaves "a.png".
    const auto [end, error] = std::from_chars(text.data(), text.data() + stop, value, base);
    if (error != std::errc() || end != text.data() + stop) return false;
    text.remove_prefix(stop + 1);
    return true;
}

}  // namespace

AssetManifest::Entry AssetManifest::describe(std::span<const unsigned char> bytes) {
    return {bytes.size(), crcOf(bytes)};
}

std::string AssetManifest::format(const std::map<std::string, Entry>& entries) {
    std::string text;
    for (const auto& [path, entry] : entries)
        text += std::to_string(entry.size) + ' ' + hex32(entry.crc) + ' ' + path + '\n';
    return text + std::string(SEAL) + hex32(crcOf(text)) + '\n';
}

std::optional<AssetManifest> AssetManifest::parse(std::string_view text, std::string& error) {
    // The search skips the final newline to find the one before the last line. With none, npos + 1
    // wraps to 0 and the seal is the whole text, as in a manifest of no files.
    const std::size_t lastLine = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1;
    std::string_view seal = text.substr(lastLine);
    std::uint32_t sealed = 0;
    if (!seal.starts_with(SEAL) || !seal.ends_with('\n') ||
        !takeNumber(seal = seal.substr(SEAL.size()), 16, sealed, '\n') || !seal.empty() ||
        crcOf(text.substr(0, lastLine)) != sealed) {
        error = "it is not whole (its last line is not the checksum of the lines before it)";
        return std::nullopt;
    }
    AssetManifest manifest;
    for (std::string_view rest = text.substr(0, lastLine); !rest.empty();) {
        // A newline is always found here: the text before the seal is empty or ends with one.
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        Entry entry;
        // What follows the two numbers is the path, spaces included. A path listed twice fails at
        // emplace.
        if (!takeNumber(line, 10, entry.size, ' ') || !takeNumber(line, 16, entry.crc, ' ') || line.empty() ||
            !manifest.m_entries.emplace(line, entry).second) {
            error = "a line does not list one file by its size, checksum and path";
            return std::nullopt;
        }
    }
    return manifest;
}

std::string AssetManifest::mismatch(const std::string& path, std::span<const unsigned char> bytes) const {
    const auto listed = m_entries.find(path);
    if (listed == m_entries.end()) return {};
    const Entry found = describe(bytes);
    if (found.size != listed->second.size)
        return std::to_string(found.size) + " bytes where the asset manifest lists " +
               std::to_string(listed->second.size);
    if (found.crc != listed->second.crc) return "its bytes differ from those the asset manifest lists";
    return {};
}

}  // namespace engine
