/*
 * Thins out old minidumps, then installs the crash reporter on the same directory. File-system
 * failures arrive as error codes instead of exceptions, so an unreadable directory or an
 * undeletable file does not stop the launch.
 */
#include "app/ExceptionHandler.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/crash/CrashHandler.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;

void initExceptionHandler() {
    const std::string directory = engine::FileUtils::getInstance().getWritablePath();
    removeOldMinidumps(directory, KEPT_MINIDUMPS - 1);
    // A reporter that cannot be installed must not keep the game from starting.
    try {
        engine::CrashHandler::install(directory);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crash reporter not installed: %s\n", error.what());
    }
}

void removeOldMinidumps(const std::string& directory, std::size_t keep) {
    struct Dump {
        fs::file_time_type written;
        fs::path path;
    };
    std::vector<Dump> dumps;
    // Two codes, because the loop ends on `error`: a failure on one entry goes to `entryError` and
    // skips just that file.
    std::error_code error, entryError;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".dmp" || !it->is_regular_file(entryError)) continue;
        const fs::file_time_type written = it->last_write_time(entryError);
        if (!entryError) dumps.push_back({written, it->path()});
    }
    if (dumps.size() <= keep) return;
    // Newest first, so everything from index `keep` on is surplus: with 7 dumps and keep 4, those
    // at 4, 5 and 6 are removed.
    std::sort(dumps.begin(), dumps.end(), [](const Dump& a, const Dump& b) { return a.written > b.written; });
    for (auto it = dumps.begin() + static_cast<std::ptrdiff_t>(keep); it != dumps.end(); ++it)
        fs::remove(it->path, error);
}
