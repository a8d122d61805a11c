/*
 * Maps product ids to pack indexes and holds the price text shown for each pack. The texts start
 * as the built-in defaults, and setPriceString overwrites one once its id and text pass the
 * checks.
 */
#include "ui/store/IAPData.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "audio/AndroidLog.h"
#include "ui/store/IAPManager.h"

namespace {

bool isControlCharacter(char c) {
    // Where char is signed, the bytes of a euro sign are negative and would count as below 0x20
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isShowablePrice(const char* price) {
    if (!price) return false;
    // Looks at 33 bytes at most, enough to tell a 32-byte price, which passes, from a longer one.
    const std::string_view text(price, strnlen(price, IAPData::MAX_PRICE_STRING_LENGTH + 1));
    return !text.empty() && text.size() <= IAPData::MAX_PRICE_STRING_LENGTH &&
           std::none_of(text.begin(), text.end(), isControlCharacter);
}

}  // namespace

IAPData::IAPData() {
    for (int i = 0; i < ITEM_COUNT; ++i) {
        m_defaultPrices[i] = ITEM_DEFAULT_PRICES[i];
        m_priceStrings[i] = ITEM_PRICES_STRING[i];
    }
}

int IAPData::getItemIndex(const char* id) {
    if (!id) return -1;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        // The two id tables run in parallel: "coin2" and "extracoin2" both give 1.
        if (std::strcmp(id, ITEM_IDS[i]) == 0 || std::strcmp(id, ACTIVITY_ITEM_IDS[i]) == 0) return i;
    }
    return -1;
}

void IAPData::setPriceString(const char* id, const char* price) {
    const int index = getItemIndex(id);
    if (!isIndex(index)) return;
    if (!isShowablePrice(price)) {
        androidLog(ANDROID_LOG_DEBUG, IAPManager::LOG_TAG,
                   "price of \"%s\" refused: empty, over %zu bytes or with control characters", id,
                   MAX_PRICE_STRING_LENGTH);
        return;
    }
    m_priceStrings[index] = price;
}

const char* IAPData::getPriceString(int index) const {
    return isIndex(index) ? m_priceStrings[index].c_str() : nullptr;
}

const char* IAPData::getPriceString(const std::string& id) const {
    return getPriceString(getItemIndex(id.c_str()));
}

float IAPData::getDefaultPrice(int index) const { return isIndex(index) ? m_defaultPrices[index] : 0.f; }
