/*
 * Resolves asset names to files, reads them whole and holds their bytes against an optional
 * manifest. getFileData runs readFile, which tries the platform's asset store before the search
 * roots where there is one, and passes the result to checkedAgainstManifest. Manifest entries are
 * looked up by root-relative path, so manifestPathOf first brings the caller's name into that
 * form. Failed reads travel as text in FileData::error.
 */
#include "engine/io/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/Platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Compares whole components: "a/../b" is refused although it would stay inside, while "a..b"
// passes.
bool climbsOut(const fs::path& relative) {
    for (const fs::path& part : relative) {
        if (part == "..") return true;
    }
    return false;
}

std::string withTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    fs::path path(name);
    if (path.is_absolute()) return isRegularFile(path) ? name : std::string();
    if (climbsOut(path)) return {};
    for (const std::string& root : m_searchPaths) {
        fs::path candidate = fs::path(root) / path;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

FileData FileUtils::getFileData(const std::string& name) const {
    return checkedAgainstManifest(name, readFile(name));
}

FileData FileUtils::checkedAgainstManifest(const std::string& name, FileData file) const {
    if (!file.ok() || !m_manifest) return file;
    const std::string listedAs = manifestPathOf(name);
    if (const std::string damage = m_manifest->mismatch(listedAs, file.bytes); !damage.empty())
        return {{}, listedAs + " is damaged: " + damage};
    return file;
}

bool FileUtils::loadAssetManifest(std::string& error) {
    // Dropped before the read, so a failed load does not leave an earlier manifest in force.
    m_manifest.reset();
    const FileData file = readFile(AssetManifest::FILE_NAME);
    if (!file.ok()) {
        error = file.error;
        return false;
    }
    m_manifest =
        AssetManifest::parse({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()}, error);
    return m_manifest.has_value();
}

bool FileUtils::manifestLists(const std::string& name) const {
    return m_manifest && m_manifest->entries().count(manifestPathOf(name));
}

// Needs m_manifest set; its callers test that first. A listed relative name is only normalised:
// "./ui//a.png" gives "ui/a.png". Otherwise the absolute path is measured from each root, and the
// first that contains it wins: with the root "assets", "assets/ui/a.png" gives "ui/a.png".
std::string FileUtils::manifestPathOf(const std::string& name) const {
    const fs::path path = fs::path(name).lexically_normal();
    if (path.is_relative() && m_manifest->entries().count(path.generic_string()))
        return path.generic_string();
    std::error_code unresolved;
    const fs::path absolute = fs::absolute(path, unresolved).lexically_normal();
    for (const std::string& root : m_searchPaths) {
        const fs::path relative =
            absolute.lexically_relative(fs::absolute(root, unresolved).lexically_normal());
        if (!relative.empty() && !climbsOut(relative)) return relative.generic_string();
    }
    return path.generic_string();
}

FileData FileUtils::readFile(const std::string& name) const {
    // A name the store cannot deliver falls through to the search roots. One with ".." is refused
    // before the store is asked.
    if (platformStoresAssets() && !name.empty() && fs::path(name).is_relative()) {
        if (climbsOut(fs::path(name))) return {{}, "file not found: " + name};
        FileData asset = readPlatformAsset(name);
        if (asset.ok()) return asset;
    }
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {{}, "file not found: " + name};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "cannot open " + path};
    FileData data;
    // Read in blocks, not a character at a time: start-up reads a few megabytes of pictures.
    std::error_code unknownSize;
    if (const auto size = fs::file_size(path, unknownSize); !unknownSize) data.bytes.reserve(size);
    char block[1 << 16];
    // A short last block makes read fail, yet gcount still counts its bytes: 100000 bytes arrive
    // as 65536 and 34464, then a count of 0 ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        data.bytes.insert(data.bytes.end(), block, block + in.gcount());
    // The normal end of the file sets the fail bit too, so bad() is what tells a real read error.
    if (in.bad()) return {{}, "cannot read " + path};
    return data;
}

std::string FileUtils::getWritablePath() const {
    if (!m_writablePath.empty()) return withTrailingSlash(m_writablePath);
    std::error_code error;
    fs::path temporary = fs::temp_directory_path(error);
    return withTrailingSlash(error ? std::string("/tmp") : temporary.string());
}

}  // namespace engine
