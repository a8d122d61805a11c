/*
 * Checks how clips play: tracks of movement keys, tracks of sprite frames, and a driver that loops
 * a clip. The tests build flat arrays of keys, hand them to a clip, seek or advance to chosen
 * times, and read the resulting pose back from the node. One base fixture owns the clip; the
 * others extend it with a sprite and four distinguishable frames, or with a ready half-second
 * move. Some tests overwrite the pose by hand with a value the track would not give, so that an
 * unwanted later write shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animation/Action.h"
#include "animation/ActionControler.h"
#include "animation/EnhanciveFrameAnima.h"
#include "animation/FrameAnima.h"
#include "animation/Transform.h"
#include "engine/actions/Animate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Node;

// time, x, y, rotation, scale x, scale y, registration x, y, visibility
std::vector<float> key(float time, float x, float y = 0, float rotation = 0, float scale = 1, float regX = 0,
                       float regY = 0, float visible = 1) {
    return {time, x, y, rotation, scale, scale, regX, regY, visible};
}

// Joins the keys end to end in the order given, nine floats each, so the key with index 2 starts
// at offset 18.
std::vector<float> keys(std::initializer_list<std::vector<float>> list) {
    std::vector<float> all;
    for (const auto& k : list) all.insert(all.end(), k.begin(), k.end());
    return all;
}

// GoogleTest calls TearDown before the destructor, so the autorelease pool is drained while the
// clip still exists, and the clip's own reference goes last.
class ClipPlaybackTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }

    // A symbol of 100 x 50 inside a new clip, moved by one track.
    Transform* track(const std::vector<float>& values, float duration) {
        // Each call replaces symbol. A test with two tracks has to save the first node before
        // asking for the second.
        symbol = Node::create();
        symbol->setContentSize({100, 50});
        // The size is passed as a count of floats, not of keys.
        auto* transform = new Transform(symbol, values.data(), static_cast<int>(values.size()), duration);
        clip->addAnima(transform);
        return transform;
    }

    ~ClipPlaybackTest() override { clip->release(); }

    Action* clip = new Action();
    Node* symbol = nullptr;
};

// Keys at 0, 1, 1 and 2: a zero-length interval at 1.
const std::vector<float> ZERO_LENGTH_KEYS =
    keys({key(0, 0, 0, 0), key(1, 100, 10, 90), key(1, 200, 20, 180), key(2, 400, 40, 360)});

// Between keys the values blend linearly: t = 0.5 lies halfway from 0 to 100, giving x = 50. At t
// = 1 two keys compete and the later one wins, so x is 200, and t = 1.5 blends on from there to
// 300. Past the end, t = 2.5 holds the last key.
TEST_F(ClipPlaybackTest, BlendsKeysAndAppliesTheLaterKeyOfAZeroLengthInterval) {
    Transform* t = track(ZERO_LENGTH_KEYS, 2);
    struct Case {
        float time, x, y, rotation;
    } cases[] = {
        {0.f, 0, 0, 0}, {0.5f, 50, 5, 45}, {1.f, 200, 20, 180}, {1.5f, 300, 30, 270}, {2.5f, 400, 40, 360},
    };
    for (const Case& c : cases) {
        t->updateToTime(c.time);
        EXPECT_FLOAT_EQ(symbol->getPositionX(), c.x) << "t = " << c.time;
        EXPECT_FLOAT_EQ(symbol->getPositionY(), c.y) << "t = " << c.time;
        EXPECT_FLOAT_EQ(symbol->getRotation(), c.rotation) << "t = " << c.time;
    }
}

// Halfway, the registration is (50, 25) on a symbol of 100 x 50. Divided by the size that is (0.5,
// 0.5), and y changes sign because it is measured downwards, so the anchor is (0.5, -0.5). The
// scale blends from 0.5 to 1, giving 0.75.
TEST_F(ClipPlaybackTest, RegistrationBecomesAnAnchorBelowTheOrigin) {
    Transform* t = track(keys({key(0, 0, 0, 0, 0.5f, 25, 10), key(1, 0, 0, 0, 1, 75, 40)}), 1);
    t->updateToTime(0.5f);
    EXPECT_FLOAT_EQ(symbol->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(symbol->getAnchorPoint().y, -0.5f);
    EXPECT_FLOAT_EQ(symbol->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(symbol->getScaleY(), 0.75f);
}

// Visibility is not blended: the 0 of the first key holds up to 0.99, and the switch comes exactly
// at the second key's time.
TEST_F(ClipPlaybackTest, VisibilityIsTakenFromTheKeyThatStartsTheInterval) {
    Transform* t = track(keys({key(0, 0, 0, 0, 1, 0, 0, 0), key(1, 10, 0, 0, 1, 0, 0, 1), key(2, 20)}), 2);
    for (float time : {0.f, 0.5f, 0.99f}) {
        t->updateToTime(time);
        EXPECT_FALSE(symbol->isVisible()) << "t = " << time;
    }
    t->updateToTime(1.f);
    EXPECT_TRUE(symbol->isVisible());
}

TEST_F(ClipPlaybackTest, TheLastKeyIsAppliedOnlyTheFirstTimeTheEndIsReached) {
    Transform* t = track(ZERO_LENGTH_KEYS, 2);
    t->updateToTime(2);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 400);
    // No key holds -1, so this value survives only if the track leaves the node alone.
    symbol->setPositionX(-1);
    t->updateToTime(3);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), -1) << "a second pass at the end re-applied the last key";
    // Going back does not re-arm the end. This seek sets x to 50, and the following seek to 2
    // writes nothing, so x stays 50 instead of becoming 400.
    t->updateToTime(0.5f);
    t->updateToTime(2);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 50) << "the last in-between pose remains";
}

// A forward search resumes from the key it last reached, so an earlier time must send it back to
// the start. Comparing with a track that never went forward shows that no state from the later
// times leaks into the pose.
TEST_F(ClipPlaybackTest, SeekingBackwardsRestartsTheSearchAndMatchesAFreshTrack) {
    Transform* played = track(ZERO_LENGTH_KEYS, 2);
    Node* playedSymbol = symbol;
    Transform* fresh = track(ZERO_LENGTH_KEYS, 2);
    for (float time : {0.2f, 1.2f, 1.9f}) played->updateToTime(time);
    // The position is an offset in floats: 18 is the third key, the later one at time 1, which
    // starts the interval holding 1.9.
    EXPECT_EQ(played->getCurrentKey(), 18);
    played->updateToTime(0.3f);
    fresh->updateToTime(0.3f);
    EXPECT_EQ(played->getCurrentKey(), 0);
    EXPECT_FLOAT_EQ(playedSymbol->getPositionX(), symbol->getPositionX());
    EXPECT_FLOAT_EQ(playedSymbol->getRotation(), symbol->getRotation());
}

// Three floats are less than one key of nine, so there is nothing to apply, either inside the
// duration or past it.
TEST_F(ClipPlaybackTest, ATrackWithoutWholeKeysMovesNothing) {
    const float partial[] = {0, 5, 5};
    symbol = Node::create();
    Transform t(symbol, partial, 3, 1);
    t.updateToTime(0.5f);
    t.updateToTime(2);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 0);
}

// Three steps of 0.1 would reach 0.3, but the used time stops at the duration of 0.208333. Once
// finished, a further update changes neither the time nor the symbol.
TEST_F(ClipPlaybackTest, AClipPlaysForwardOnceAndHoldsItsEnd) {
    track(keys({key(0, 0), key(0.208333f, 100)}), 0.208333f);
    clip->setDuration(0.208333f);
    const float expected[] = {0.1f, 0.2f, 0.208333f};
    for (float used : expected) {
        clip->update(0.1f);
        EXPECT_NEAR(clip->getUsedTime(), used, 1e-6);
    }
    EXPECT_TRUE(clip->isFinish());
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 100);
    symbol->setPositionX(-1);
    clip->update(0.1f);
    EXPECT_FLOAT_EQ(clip->getUsedTime(), 0.208333f);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), -1);

    clip->reset();
    EXPECT_FALSE(clip->isFinish());
    EXPECT_FLOAT_EQ(clip->getUsedTime(), 0);
}

// With no duration set, the step of 0.016 is cut to zero, yet it still marks the clip as finished.
TEST_F(ClipPlaybackTest, AClipOfNoDurationFinishesOnItsFirstAdvance) {
    clip->update(0.016f);
    EXPECT_TRUE(clip->isFinish());
    EXPECT_FLOAT_EQ(clip->getUsedTime(), 0);
}

// A target without a parent becomes a child of the clip, while one already placed under another
// node keeps its parent.
TEST_F(ClipPlaybackTest, TracksAdoptParentlessTargetsOnly) {
    Transform* t = track(keys({key(0, 0)}), 0);
    EXPECT_EQ(t->getTarget()->getParent(), clip);
    Node* holder = Node::create();
    Node* placed = Node::create();
    holder->addChild(placed);
    const std::vector<float> one = key(0, 0);
    clip->addAnima(new Transform(placed, one.data(), 9, 0));
    EXPECT_EQ(placed->getParent(), holder);
}

// The copy runs from the argument to the receiver: mine, in clip, takes over the values set on
// theirs.
TEST_F(ClipPlaybackTest, TakeSnapCopiesEachSymbolsStatus) {
    auto* other = new Action();
    engine::Sprite* mine = engine::Sprite::create();
    engine::Sprite* theirs = engine::Sprite::create();
    clip->spriteCreate(mine);
    other->spriteCreate(theirs);
    theirs->setPosition(3, 4);
    theirs->setRotation(30);
    theirs->setScaleX(2);
    theirs->setAnchorPoint({0.25f, -1});
    theirs->setVisible(false);
    clip->takeSnap(other);
    EXPECT_EQ(mine->getPosition(), theirs->getPosition());
    EXPECT_FLOAT_EQ(mine->getRotation(), 30);
    EXPECT_FLOAT_EQ(mine->getScaleX(), 2);
    EXPECT_EQ(mine->getAnchorPoint(), theirs->getAnchorPoint());
    EXPECT_FALSE(mine->isVisible());
    other->release();
}

TEST_F(ClipPlaybackTest, ColourAndAlphaReachEverySymbol) {
    engine::Sprite* a = engine::Sprite::create();
    engine::Sprite* b = engine::Sprite::create();
    clip->spriteCreate(a);
    clip->spriteCreate(b);
    clip->setColor({10, 20, 30});
    // 0.5 of 255 is 127.5, which is cut to 127, not rounded up. A factor above 1 is limited to
    // full opacity.
    clip->setAlpha(0.5f);
    for (engine::Sprite* s : {a, b}) {
        EXPECT_EQ(s->getColor(), (engine::Color3B{10, 20, 30}));
        EXPECT_EQ(s->getOpacity(), 127);
    }
    clip->setAlpha(7.f);
    EXPECT_EQ(a->getOpacity(), 255);
}

class FrameTrackTest : public ClipPlaybackTest {
  protected:
    void SetUp() override {
        texture = new engine::Texture2D();
        for (int i = 0; i < 4; ++i)
            frames.push_back(engine::SpriteFrame::create(texture, {float(i) * 10, 0, 10, 10}));
        sprite = engine::Sprite::create();
    }
    void TearDown() override {
        texture->release();
        // The override replaces the base version, so it must call it for the pool to be drained.
        ClipPlaybackTest::TearDown();
    }
    // Compares frame pointers and gives the index of the match, or -1 when the sprite shows none
    // of the four.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->displayFrame() == frames[i]) return static_cast<int>(i);
        return -1;
    }

    engine::Texture2D* texture = nullptr;
    std::vector<engine::SpriteFrame*> frames;
    engine::Sprite* sprite = nullptr;
};

// Four frames over one second last 0.25 each, so 0.26 falls in slice 1 and 0.74 in slice 2. Times
// outside the track hold the first or the last frame.
TEST_F(FrameTrackTest, FramesShareTheDurationAndAreNotSetAgainWithinOneSlice) {
    auto* anima = new FrameAnima(sprite, 1);
    for (auto* f : frames) anima->addFrame(f);
    clip->addFrameAnima(anima);
    struct Case {
        float time;
        int frame;
    } cases[] = {{0.f, 0}, {0.26f, 1}, {0.74f, 2}, {1.f, 3}, {2.f, 3}, {-1.f, 0}};
    for (const Case& c : cases) {
        clip->updateFrameAnimaToTime(c.time);
        EXPECT_EQ(shownFrame(), c.frame) << "t = " << c.time;
    }
    clip->updateFrameAnimaToTime(0.3f);
    // The wrong frame is put in by hand. As 0.3 and 0.4 both lie in slice 1, the track sees no
    // change and leaves it there.
    sprite->setDisplayFrame(frames[3]);
    clip->updateFrameAnimaToTime(0.4f);
    EXPECT_EQ(shownFrame(), 3) << "a time within the same slice set the frame again";
}

TEST_F(FrameTrackTest, AFrameTrackOfNoDurationShowsItsLastFrame) {
    FrameAnima anima(sprite, 0);
    for (auto* f : frames) anima.addFrame(f);
    anima.updateToTime(0);
    EXPECT_EQ(shownFrame(), 3);
}

TEST_F(FrameTrackTest, TheEngineAnimationRunsTheFramesOverTheTracksDuration) {
    auto* anima = new FrameAnima(sprite, 2);
    for (auto* f : frames) anima->addFrame(f);
    clip->addFrameAnima(anima);
    // The clip has one frame track, at index 0, so index 1 yields null.
    EXPECT_EQ(clip->createFrameAnima(1), nullptr);
    engine::Animate* animate = clip->createFrameAnima(0);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 4u);
}

// The lengths 0.5, 0.25 and 0.25 end at 0.5, 0.75 and 1. A time exactly on an end still belongs to
// the frame that is ending, so 0.5 shows frame 0 and 0.6 shows frame 1.
TEST_F(FrameTrackTest, EnhancedFramesHaveTheirOwnLengthsScalesAndPositions) {
    auto* anima = new EnhanciveFrameAnima(sprite, 1);
    // Constructing the track already changes the sprite's anchor, before any frame is added.
    EXPECT_EQ(sprite->getAnchorPoint(), (engine::Vec2{0, 1}));
    anima->addFrame(frames[0], 0.5f, 1, 1, 0, 0);
    anima->addFrame(frames[1], 0.25f, 2, 3, 10, 20);
    anima->addFrame(frames[2], 0.25f, 4, 5, 30, 40);
    clip->addFrameAnima(anima);
    struct Case {
        float time;
        int frame;
        float scaleY, x;
    } cases[] = {{0.5f, 0, 1, 0}, {0.6f, 1, 3, 10}, {0.9f, 2, 5, 30}, {5.f, 2, 5, 30}};
    for (const Case& c : cases) {
        clip->updateFrameAnimaToTime(c.time);
        EXPECT_EQ(shownFrame(), c.frame) << "t = " << c.time;
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), c.x);
    }
}

// The move covers 50 units in 0.5 seconds, so x is 100 times the clip time in the tests below.
class LoopingDriverTest : public ClipPlaybackTest {
  protected:
    void SetUp() override {
        track(keys({key(0, 0), key(0.5f, 50)}), 0.5f);
        clip->setDuration(0.5f);
    }
};

// 0.3 + 0.3 passes the end at 0.5. The excess of 0.1 is dropped, not carried into the next round,
// so both time and x return to 0.
TEST_F(LoopingDriverTest, OvershootRestartsTheClipAtItsStart) {
    ActionControler driver(7, clip);
    driver.update(0.3f);
    EXPECT_FLOAT_EQ(driver.getRemain(), 0.3f);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 30);
    driver.update(0.3f);
    EXPECT_FLOAT_EQ(driver.getRemain(), 0);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 0);
}

TEST_F(LoopingDriverTest, PercentOutsideTheClipChangesNothing) {
    ActionControler driver(0, clip);
    driver.updateToPercent(0.5f);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 25);
    // Out-of-range values are ignored, not clamped: clamping would have moved x to 50 here and to
    // 0 on the next line. Exactly 1 is still accepted.
    driver.updateToPercent(1.2f);
    driver.updateToPercent(-0.1f);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 25);
    driver.updateToPercent(1);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 50);
}

// With the second flag false the movement track is left alone, but the driver's time still
// advances. The next call therefore reaches 0.4 and x = 40, not 20.
TEST_F(LoopingDriverTest, TheFlagsSelectTheTrackKinds) {
    ActionControler driver(0, clip);
    driver.update(0.2f, true, false);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 0);
    driver.update(0.2f, false, true);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 40);
}

// Here the caller holds the time. 0.7 is beyond the clip's 0.5, so the driver sets the holder to
// zero. The last charge of 0.1 gives x = 10, which shows that nothing was left over from the
// earlier calls.
TEST_F(LoopingDriverTest, AHolderOutsideTheClipIsClearedAndNothingApplied) {
    ActionControler driver(0, clip);
    UpdateTime time;
    time.charge(0.7f);
    driver.update(&time);
    EXPECT_FLOAT_EQ(time.getRemain(), 0);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 0);
    time.cost(0.1f);
    driver.update(&time, true, true);
    EXPECT_FLOAT_EQ(time.getRemain(), 0);
    time.charge(0.1f);
    driver.update(&time);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 10);
}

}  // namespace
