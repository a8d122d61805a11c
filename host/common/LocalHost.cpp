/*
 * Stands in for a phone's services on a machine that has none: a request becomes a line for the
 * log function, except that a purchase goes to the installed handler when there is one.
 */
#include "common/LocalHost.h"

#include <cstdio>

#include "app/top/NativeEntries.h"

void LocalHost::logToStandardError(const std::string& message) {
    std::fprintf(stderr, "korvalo: %s\n", message.c_str());
}

void LocalHost::rateGame() { m_log("rate the game: would open the game's page in the store"); }

void LocalHost::moreGame() { m_log("more games: would open the publisher's page in the store"); }

void LocalHost::setAdViewVisibility(bool visible, int position) {
    m_log(std::string("advertising: banner ") + (visible ? "shown" : "hidden") + " at position " +
          std::to_string(position));
}

// As a phone's host does: a purchase that switched advertising off leaves the result panel alone.
void LocalHost::showAd() {
    if (NativeEntries::shouldShowAd()) m_log("advertising: would show a full-screen advertisement");
}

void LocalHost::purchaseItem(const std::string& productId) {
    // An empty std::function tests false, and calling it would throw std::bad_function_call, so
    // the test has to come before the call.
    if (m_purchaseHandler) {
        m_purchaseHandler(productId);
    } else {
        m_log("purchase of \"" + productId + "\": no store on this host, nothing bought");
    }
}
