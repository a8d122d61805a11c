#pragma once

#include <string>
#include <vector>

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
    FileData getFileData(const std::string& name) const;

    // Where the application may write; always ends with a slash. The system's temporary directory
    // until a host sets its own.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory) { m_writablePath = directory; }

  private:
    FileUtils() = default;

    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

}  // namespace engine
