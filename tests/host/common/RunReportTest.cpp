/*
 * Samples are added one at a time and the statistics are read back: a 99th percentile that may be
 * slightly high, and a mean and maximum that must be exact. With no samples they are zero.
 */
#include <gtest/gtest.h>

#include "common/RunReport.h"

namespace {

TEST(FrameTimesTest, ThePercentileComesWithinOnePercentAboveTheExactSample) {
    struct Case {
        const char* name;
        std::vector<double> samples;
        double exactP99;
    } cases[] = {
        {"none", {}, 0.0},
        {"one", {7.5}, 7.5},
        {"1 to 1000 ms", {}, 990.0},
        {"one slow frame in a hundred", {}, 2.0},
        {"beyond the last bucket", {1e9, 2e9}, 2e9},
        {"zero-length frames", {0.0, 0.0, 0.0}, 0.0},
    };
    for (int i = 1; i <= 1000; ++i) cases[2].samples.push_back(i);
    // Of 100 sorted samples the 99th is still 2 ms, so the single 1500 ms frame must show in the
    // maximum only.
    for (int i = 0; i < 99; ++i) cases[3].samples.push_back(2.0);
    cases[3].samples.push_back(1500.0);
    for (const Case& c : cases) {
        FrameTimes times;
        double max = 0.0;
        for (double sample : c.samples) {
            times.add(sample);
            max = std::max(max, sample);
        }
        EXPECT_EQ(times.count(), c.samples.size()) << c.name;
        EXPECT_GE(times.percentile99(), c.exactP99) << c.name;
        // For 1 to 1000 ms the exact value is 990, so results from 990 to 999.9 pass.
        EXPECT_LE(times.percentile99(), c.exactP99 * 1.01) << c.name;
        EXPECT_EQ(times.max(), max) << c.name;
    }
}

TEST(FrameTimesTest, TheMeanIsExact) {
    FrameTimes times;
    for (double sample : {1.0, 2.0, 4.5}) times.add(sample);
    EXPECT_DOUBLE_EQ(times.mean(), 2.5);
}

TEST(FrameCountsTest, MeanAndLargestOfTheDrawnFrames) {
    FrameCounts counts;
    EXPECT_EQ(counts.mean(), 0.0);
    for (std::size_t value : {3u, 9u, 6u}) counts.add(value);
    EXPECT_DOUBLE_EQ(counts.mean(), 6.0);
    EXPECT_EQ(counts.max(), 9u);
}

}  // namespace
