/*
 * Checks that contextLossFrames() picks sorted, distinct frames that depend on the seed and leave
 * out frame 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/ContextLoss.h"

namespace {

TEST(ContextLossTest, FramesAreDistinctAfterTheFirstInOrderAndTheSameForTheSameSeed) {
    const std::vector<long> frames = contextLossFrames(50, 10, 7);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    // In a sorted list equal values are neighbours, so this finds any duplicate.
    EXPECT_EQ(std::adjacent_find(frames.begin(), frames.end()), frames.end());
    EXPECT_GE(frames.front(), 1);
    EXPECT_LE(frames.back(), 49);
    EXPECT_EQ(contextLossFrames(50, 10, 7), frames);
    EXPECT_NE(contextLossFrames(50, 10, 8), frames);
}

TEST(ContextLossTest, NoMoreLossesThanFramesAfterTheFirst) {
    // Four frames are numbered 0 to 3, so ten requested losses shrink to the three candidates.
    EXPECT_EQ(contextLossFrames(4, 10, 1), (std::vector<long>{1, 2, 3}));
    EXPECT_TRUE(contextLossFrames(1, 3, 1).empty());
}

}  // namespace
