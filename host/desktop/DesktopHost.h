#pragma once

#include <filesystem>
#include <string>

#include "common/StoreHost.h"
#include "desktop/SqlitePreferenceStore.h"

// The host of the desktop game: preferences in SQLite under the data directory.
class DesktopHost : public StoreHost<SqlitePreferenceStore> {
  public:
    explicit DesktopHost(const std::filesystem::path& dataDirectory, Log log = logToStandardError);
    // With the directory's lock the caller took, held or not.
    DesktopHost(const std::filesystem::path& dataDirectory, DirectoryLock lock, Log log = logToStandardError);
};
