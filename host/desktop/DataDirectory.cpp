/*
 * Works out the path from the environment, then from the user database, without creating anything
 * on disk.
 */
#include "desktop/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// An unset variable and a relative path both give an empty path, so callers need one test for
// either case.
fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path homeDirectory() {
    fs::path home = absoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // Used when HOME gives no absolute path; getpwuid returns null if the user has no entry.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path();
}

}  // namespace

fs::path defaultDataDirectory() {
    const fs::path dataHome = absoluteFromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome / "korvalo";
    const fs::path home = homeDirectory();
    return home.empty() ? fs::path() : home / ".local" / "share" / "korvalo";
}
