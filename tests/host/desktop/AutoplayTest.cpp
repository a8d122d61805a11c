/*
 * Plays the desktop game headless with its autoplay bot and judges the run by the JSON report on
 * its last output line. play() starts one process with a given seed and its own data directory,
 * and figure() picks single numbers out of the report.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/desktop/KorvaloProcess.h"
#include "support/TemporaryDirectory.h"

namespace {

double figure(const std::string& report, const std::string& key) {
    std::smatch match;
    // A missing key gives -1, which fails the lower bounds below. An upper bound alone would let
    // it pass, which is why the memory figure is also checked to be above 0.
    if (!std::regex_search(report, match, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1;
    return std::stod(match[1]);
}

class AutoplayTest : public ::testing::Test {
  protected:
    // A new player's first 50 s of autoplay, from a fresh save.
    std::string play(const std::string& name, int seed) {
        const Outcome run =
            runKorvalo("--headless --autoplay --frames 3000 --report --seed " + std::to_string(seed) +
                           " --data-dir " + (dir.path() / name).string(),
                       dir.path() / (name + ".errors"));
        EXPECT_EQ(run.exitCode, 0) << readAll(dir.path() / (name + ".errors"));
        return run.out.empty() ? std::string() : lastLine(run.out);
    }

    TemporaryDirectory dir;
};

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameRunThroughTitleLaunchAndKills) {
    const std::string first = play("first", 5);
    // A separate save directory keeps the first run's progress from changing the second, so the
    // seed is the shared input.
    const std::string second = play("second", 5);
    ASSERT_NE(first.find("\"autoplay\":{"), std::string::npos) << first;
    EXPECT_EQ(playedFigures(first), playedFigures(second));
    EXPECT_EQ(first.rfind("{\"scene\":\"run\",", 0), 0u) << "the bot left the title screen: " << first;
    EXPECT_GE(figure(first, "speed"), 1.0) << "a launch sets the speed: " << first;
    EXPECT_GT(figure(first, "distance"), 20.0) << first;
    EXPECT_GE(figure(first, "kills"), 5.0) << "the bot aims its dashes: " << first;
    EXPECT_GT(figure(first, "lives"), 0.0) << first;
    // Frames that end keep the driver's queue short; left unfinished, their work piles up to gigabytes.
    EXPECT_GT(figure(first, "peak_rss_kb"), 0.0) << first;
    EXPECT_LT(figure(first, "peak_rss_kb"), 900.0 * 1024) << first;
}

}  // namespace
