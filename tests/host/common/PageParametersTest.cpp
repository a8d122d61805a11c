/*
 * These tests feed query strings to PageParameters::parse and check either the filled fields or
 * the one error text. A query is split at its ampersands, and its names and values are decoded
 * before they are judged. Parsing succeeds or fails as a whole, so callers look at the fields
 * after true and at the error after false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/PageParameters.h"

namespace {

TEST(PageParametersTest, TheQueryGivesWhatTheHeadlessCommandLineGives) {
    PageParameters page;
    std::string error;
    ASSERT_TRUE(
        PageParameters::parse("?autoplay&seed=-7&frames=3600&lang=ko&report&size=1024x614", page, error))
        << error;
    EXPECT_TRUE(page.autoplay);
    EXPECT_EQ(page.seed, -7);
    EXPECT_EQ(page.frames, 3600);
    EXPECT_EQ(page.language, "ko");
    EXPECT_TRUE(page.report);
    EXPECT_EQ(page.width, 1024);
    EXPECT_EQ(page.height, 614);
}

TEST(PageParametersTest, AnEmptyQueryPlaysAsAPlayerWould) {
    for (const std::string query : {"", "?", "?&&"}) {
        PageParameters page;
        std::string error;
        ASSERT_TRUE(PageParameters::parse(query, page, error)) << query;
        EXPECT_FALSE(page.autoplay || page.report || page.seed || page.frames || page.width);
    }
}

TEST(PageParametersTest, NamesAndValuesArePercentDecodedAndTheLastOfTwoWins) {
    PageParameters page;
    std::string error;
    // %73 is the letter s, so the first pair sets seed to 1 and the second, decoded to 23,
    // replaces it. The size decodes to 8x9.
    ASSERT_TRUE(PageParameters::parse("%73eed=1&seed=%32%33&autoplay=1&size=8x%39", page, error)) << error;
    EXPECT_EQ(page.seed, 23);
    EXPECT_TRUE(page.autoplay);
    EXPECT_EQ(page.height, 9);
}

TEST(PageParametersTest, AWrongParameterIsNamedInOneMessage) {
    // A plus sign decodes to a space, so +5 is reported as " 5", while %2B5 keeps its plus and is
    // still refused. In the last case the valid frames=5 does not save the query, and the line
    // feed in the name is shown as \x0a, which keeps the message on one line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"?frames=0", "frames needs a whole number from 1 to 10000000, not \"0\""},
        {"?frames=10000001", "frames needs a whole number from 1 to 10000000, not \"10000001\""},
        {"?frames", "frames needs a whole number from 1 to 10000000, not \"\""},
        {"?frames=+5", "frames needs a whole number from 1 to 10000000, not \" 5\""},
        {"?frames=%2B5", "frames needs a whole number from 1 to 10000000, not \"+5\""},
        {"?seed=7x", "seed needs a whole number, not \"7x\""},
        {"?lang=fr", "lang needs en, ko or zh, not \"fr\""},
        {"?size=1024", "size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not \"1024\""},
        {"?size=0x10", "size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not \"0x10\""},
        {"?size=8193x10", "size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not \"8193x10\""},
        {"?autoplay=no", "autoplay takes no value, not \"no\""},
        {"?data-dir=/etc", "unknown parameter \"data-dir\""},
        {"?frames=5&%0a=1", "unknown parameter \"\\x0a\""},
    };
    for (const auto& [query, message] : cases) {
        PageParameters page;
        std::string error;
        EXPECT_FALSE(PageParameters::parse(query, page, error)) << query;
        EXPECT_EQ(error, message) << query;
    }
}

}  // namespace
