#pragma once

#include <filesystem>
#include <fstream>

// The generated assets under `into` as links, so that a test can damage one of them (after
// ownCopy) without touching the build's.
inline void linkAssetTree(const std::filesystem::path& assets, const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path relative = fs::relative(entry.path(), assets);
        if (entry.is_directory()) {
            fs::create_directories(into / relative);
        } else {
            fs::create_symlink(entry.path(), into / relative);
        }
    }
}

// Puts a copy of the linked file in the link's place.
inline void ownCopy(const std::filesystem::path& link) {
    namespace fs = std::filesystem;
    const fs::path original = fs::read_symlink(link);
    fs::remove(link);
    fs::copy_file(original, link);
}

inline void truncateHalfway(const std::filesystem::path& file) {
    ownCopy(file);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// One bit flipped halfway: the file is whole in size, only a checksum can tell.
inline void flipABitHalfway(const std::filesystem::path& file) {
    ownCopy(file);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(file) / 2);
    char byte = 0;
    bytes.seekg(middle).get(byte);
    bytes.seekp(middle).put(static_cast<char>(byte ^ 0x10));
}
