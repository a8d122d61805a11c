#pragma once

#include <string>
#include <vector>

// What a host's billing calls, on the rendering thread: the desktop's sandbox store directly, a Java
// host through the native methods of its activity. A null string is one the host could not give.
class IAPEntries {
  public:
    // The products to ask the billing service about: the six store ids, then the six activity ids.
    static std::vector<std::string> getSkuList();
    static void queryInventoryStarted();
    static void setSkuPrice(const char* id, const char* price);
    static void queryInventoryFinished(bool success);
    // Once for each purchase that has gone through, and never for one that has not. False when the
    // credit could not be saved: the host leaves that purchase unconfirmed.
    static bool onBuy(const char* id);
};
