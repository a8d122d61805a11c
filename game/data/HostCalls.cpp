/*
 * Passes the screens' requests on to the installed Host; only the banner call adds a condition,
 * the advertising switch read from the save.
 */
#include "data/HostCalls.h"

#include "app/Host.h"
#include "data/GameSave.h"

void HostCalls::RateGame() { Host::getInstance().rateGame(); }

void HostCalls::MoreGame() { Host::getInstance().moreGame(); }

void HostCalls::ShowAd() { Host::getInstance().showAd(); }

void HostCalls::AdMobSetAdViewVisibility(bool visible, AdPositionType position) {
    const bool shown = visible && GameSave::getInstance()->isAdStatusEnabled();
    Host::getInstance().setAdViewVisibility(shown, position);
}
