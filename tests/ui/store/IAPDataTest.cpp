/*
 * Exercises the price table of the store's packs, with a new IAPData in each test so that no price
 * carries over. Prices are written by pack id and read back by index or by id. The coin packs take
 * slots 0 to 2 and the crystal packs 3 to 5, and an id with "extra" in front shares the slot of
 * the id without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/store/IAPData.h"

namespace {

using Strings = std::vector<std::string>;

TEST(IAPDataTest, PacksShowTheirDefaultPricesUntilTheHostReportsOthers) {
    IAPData data;
    const Strings defaults = {"$1.99", "$9.99", "$19.99", "$1.99", "$9.99", "$19.99"};
    for (int i = 0; i < IAPData::ITEM_COUNT; ++i) EXPECT_EQ(data.getPriceString(i), defaults[i]) << i;
    EXPECT_FLOAT_EQ(data.getDefaultPrice(2), 19.99f);

    data.setPriceString("coin1", "₩2,500");
    data.setPriceString("extracrystal2", "12,99 €");
    EXPECT_STREQ(data.getPriceString(0), "₩2,500");
    EXPECT_STREQ(data.getPriceString(4), "12,99 €");
    EXPECT_STREQ(data.getPriceString(std::string("crystal2")), "12,99 €");
    EXPECT_STREQ(data.getPriceString(std::string("extracoin1")), "₩2,500");
    EXPECT_STREQ(data.getPriceString(1), "$9.99");
}

TEST(IAPDataTest, BothIdsOfAPackWriteOneSlotAndTheLastPriceWins) {
    IAPData data;
    data.setPriceString("crystal3", "A");
    data.setPriceString("extracrystal3", "B");
    EXPECT_STREQ(data.getPriceString(5), "B");
    data.setPriceString("crystal3", "C");
    EXPECT_STREQ(data.getPriceString(std::string("extracrystal3")), "C");
}

TEST(IAPDataTest, AnIdOfNoPackChangesNothingAndHasNoPrice) {
    IAPData data;
    // Near misses: a wrong case, a trailing space or the bare prefix must not match, so an id
    // counts only when it is exact.
    for (const char* id : {"coin4", "Coin1", "coin1 ", "", "extra", static_cast<const char*>(nullptr)}) {
        data.setPriceString(id, "$0.01");
        EXPECT_EQ(IAPData::getItemIndex(id), -1) << (id ? id : "null");
    }
    for (int i = 0; i < IAPData::ITEM_COUNT; ++i) EXPECT_STRNE(data.getPriceString(i), "$0.01");
    EXPECT_EQ(data.getPriceString(-1), nullptr);
    EXPECT_EQ(data.getPriceString(IAPData::ITEM_COUNT), nullptr);
    EXPECT_EQ(data.getPriceString(std::string("coin4")), nullptr);
    EXPECT_EQ(data.getDefaultPrice(6), 0.f);
}

TEST(IAPDataTest, APriceThatCannotBeShownIsRefusedWithOneLineAndTheOldOneKept) {
    IAPData data;
    data.setPriceString("coin2", "US$9.99");
    // The limit is inclusive: a price of exactly the maximum length is kept, while one byte more
    // is refused below.
    const std::string longest(IAPData::MAX_PRICE_STRING_LENGTH, '9');
    data.setPriceString("coin3", longest.c_str());
    EXPECT_EQ(data.getPriceString(2), longest);

    const std::string tooLong(IAPData::MAX_PRICE_STRING_LENGTH + 1, '9');
    for (const char* price : {static_cast<const char*>(nullptr), "", tooLong.c_str(), "$9\n.99", "\x1b[2J"}) {
        testing::internal::CaptureStderr();
        data.setPriceString("extracoin2", price);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log,
                  "D/Marelune: price of \"extracoin2\" refused: empty, over 32 bytes or with control "
                  "characters\n");
        // Still the price set before the loop, so a refusal neither clears the slot nor restores
        // the default of $9.99.
        EXPECT_STREQ(data.getPriceString(1), "US$9.99");
    }
}

}  // namespace
