#include "engine/base/Log.h"
#include "engine/crash/CrashHandler.h"

// A browser page has no signals to catch and no minidump to write: a crash of the page stops its
// module, and the browser's console shows where. The handler keeps the directory all the same, so
// the game's start-up is the same on every platform.

namespace engine {

namespace {

CrashHandler* g_installed = nullptr;

}  // namespace

CrashHandler& CrashHandler::install(const std::string& directory) {
    if (!g_installed) {
        g_installed = new CrashHandler(directory);
        log(LogPriority::INFO, LogTag::PLATFORM, "no minidumps in a browser: its console reports a crash");
    }
    return *g_installed;
}

CrashHandler* CrashHandler::installed() { return g_installed; }

CrashHandler::CrashHandler(const std::string& directory) : m_directory(directory) {}

}  // namespace engine
