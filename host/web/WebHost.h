#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/StoreHost.h"
#include "common/XmlPreferenceStore.h"

// The host of the game in a browser page: the preferences in an XML file of the page's saves
// directory, which the browser keeps in its own storage; the pages, the advertising and the
// purchases as on the desktop.
class WebHost : public StoreHost<XmlPreferenceStore> {
  public:
    // `written` is called after every write, to hand the file on to the browser's storage. A host
    // whose saves another tab holds reads them and keeps its changes in memory.
    WebHost(const std::filesystem::path& savesDirectory, XmlPreferenceStore::Access access, Log log,
            std::function<void()> written);
};
