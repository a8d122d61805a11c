/*
 * Builds the desktop host by handing StoreHost a function that makes the SQLite store from the
 * data directory and its lock.
 */
#include "desktop/DesktopHost.h"

#include "audio/EffectPoolAudioPlayer.h"

DesktopHost::DesktopHost(const std::filesystem::path& dataDirectory, Log log)
    : DesktopHost(dataDirectory, DirectoryLock::take(dataDirectory), std::move(log)) {}

DesktopHost::DesktopHost(const std::filesystem::path& dataDirectory, DirectoryLock lock, Log log)
    : StoreHost(std::move(log), [&](const Log& hostLog) {
          // The lock is a parameter captured by reference and moved out, so this may run only
          // once, during construction.
          return SqlitePreferenceStore(dataDirectory, std::move(lock), hostLog);
      }) {}

std::string getDeviceModel() { return "desktop-linux"; }
