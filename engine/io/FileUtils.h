#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/AssetManifest.h"
#include "engine/io/FileData.h"

namespace engine {

// Finds assets under an ordered list of search roots and reads whole files. Nothing here throws.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Earlier roots win. Relative roots are taken from the working directory.
    void setSearchPaths(std::vector<std::string> roots) { m_searchPaths = std::move(roots); }
    void addSearchPath(const std::string& root) { m_searchPaths.push_back(root); }
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // An absolute path is taken as it is; a relative name is looked up under each root in turn.
    // Empty when nothing exists there, or when a relative name tries to climb out of its root.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // An asset listed by the asset manifest whose bytes differ from its entry is refused as damaged
    // (the error names it), as if it were missing.
    FileData getFileData(const std::string& name) const;

    // Reads the asset manifest from the roots; every asset read after it is checked against it.
    // False, with why in `error`, when it is missing or not whole: then nothing is checked.
    bool loadAssetManifest(std::string& error);
    // The asset's bytes as read elsewhere, or, when they differ from its entry in the manifest, the
    // error that names it damaged.
    FileData checkedAgainstManifest(const std::string& name, FileData file) const;
    // Whether the manifest lists the asset (a name, or a path under one of the roots): a reader that
    // opens files itself must then read it through getFileData to have it checked.
    bool manifestLists(const std::string& name) const;
    void forgetAssetManifest() { m_manifest.reset(); }

    // Where the application may write; always ends with a slash. The system's temporary directory
    // until a host sets its own.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory) { m_writablePath = directory; }

  private:
    FileUtils() = default;
    FileData readFile(const std::string& name) const;
    // Where `name` (an asset's name, or a path under one of the roots) stands in the manifest.
    std::string manifestPathOf(const std::string& name) const;

    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    std::optional<AssetManifest> m_manifest;
};

}  // namespace engine
