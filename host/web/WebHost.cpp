/*
 * Hands the base host a callback that builds the XML preference store; it borrows the
 * constructor's parameters and moves `written` out, so it can serve one call, during construction.
 */
#include "web/WebHost.h"

#include "audio/EffectPoolAudioPlayer.h"

WebHost::WebHost(const std::filesystem::path& savesDirectory, XmlPreferenceStore::Access access, Log log,
                 std::function<void()> written)
    : StoreHost(std::move(log), [&](const Log& hostLog) {
          return XmlPreferenceStore(savesDirectory, access, hostLog, std::move(written));
      }) {}

std::string getDeviceModel() { return "web-browser"; }
