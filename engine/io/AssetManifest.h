#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The size and CRC-32 of every asset file, written beside the assets when they are made, so that
// a damaged file is found in one pass over its bytes before anything parses or decodes it. The
// text ends with a line holding the CRC-32 of all that comes before it: a damaged manifest is
// found as such rather than blaming the file whose entry it garbled.
class AssetManifest {
  public:
    static constexpr const char* FILE_NAME = "assets.manifest";

    struct Entry {
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        bool operator==(const Entry&) const = default;
    };

    static Entry describe(std::span<const unsigned char> bytes);
    // The manifest's text for these files, by path relative to the assets' root.
    static std::string format(const std::map<std::string, Entry>& entries);
    // Nothing (with why in `error`) unless the text is a whole manifest.
    static std::optional<AssetManifest> parse(std::string_view text, std::string& error);

    const std::map<std::string, Entry>& entries() const { return m_entries; }
    // Empty when the bytes are those listed for the path, or when the path is not listed;
    // otherwise what differs.
    std::string mismatch(const std::string& path, std::span<const unsigned char> bytes) const;

  private:
    std::map<std::string, Entry> m_entries;
};

}  // namespace engine
