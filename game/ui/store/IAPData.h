#pragma once

#include <cstddef>
#include <string>

// The six packs of the store, coins first, and the price each one is shown with. A pack has two
// product ids the host knows: the store id, which the game buys and credits, and an activity id,
// which only shares the pack's price.
class IAPData {
  public:
    static constexpr int ITEM_COUNT = 6;
    static constexpr int ITEM_TYPE_COIN = 0;
    static constexpr int ITEM_TYPE_CRYSTAL = 1;

    static constexpr const char* ITEM_IDS[ITEM_COUNT] = {"coin1",    "coin2",    "coin3",
                                                         "crystal1", "crystal2", "crystal3"};
    static constexpr const char* ACTIVITY_ITEM_IDS[ITEM_COUNT] = {
        "extracoin1", "extracoin2", "extracoin3", "extracrystal1", "extracrystal2", "extracrystal3"};
    static constexpr int ITEM_TYPES[ITEM_COUNT] = {ITEM_TYPE_COIN,    ITEM_TYPE_COIN,    ITEM_TYPE_COIN,
                                                   ITEM_TYPE_CRYSTAL, ITEM_TYPE_CRYSTAL, ITEM_TYPE_CRYSTAL};
    static constexpr int ITEM_COUNTS[ITEM_COUNT] = {3000, 20000, 50000, 30, 200, 500};
    static constexpr float ITEM_DEFAULT_PRICES[ITEM_COUNT] = {1.99f, 9.99f, 19.99f, 1.99f, 9.99f, 19.99f};
    static constexpr const char* ITEM_PRICES_STRING[ITEM_COUNT] = {"$1.99", "$9.99", "$19.99",
                                                                   "$1.99", "$9.99", "$19.99"};

    // A localized price is a few characters on a button; anything longer is not a price.
    static constexpr std::size_t MAX_PRICE_STRING_LENGTH = 32;

    IAPData();

    // The pack whose store id or activity id this is; -1 for any other id, null included.
    static int getItemIndex(const char* id);

    // A price the host reports. An id of no pack changes nothing; a price that is empty, too long
    // or holds control characters is refused with one log line and the shown price is kept.
    void setPriceString(const char* id, const char* price);
    // Null for an index or id of no pack.
    const char* getPriceString(int index) const;
    const char* getPriceString(const std::string& id) const;
    // 0 for an index of no pack.
    float getDefaultPrice(int index) const;

  private:
    static bool isIndex(int index) { return index >= 0 && index < ITEM_COUNT; }

    float m_defaultPrices[ITEM_COUNT];
    std::string m_priceStrings[ITEM_COUNT];
};
