/*
 * Drives actions by hand on a node that records what they do to it, and checks where they end, how
 * often callbacks fire and what happens when actions are stopped, paused or started in mid-frame.
 * A test starts an action with runAction and moves time with frame(), which calls the shared
 * action manager directly, without scheduler or drawing. A table of cases goes through two tests,
 * in uneven steps and in one long step, and must reach the same end states.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/PercentageTarget.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/RecordingNode.h"

using namespace engine;

namespace {

// A node that shows frames and has a fill level, like the drawables that build on the core.
class ProbeNode : public Node, public PercentageTarget {
  public:
    static ProbeNode* create(bool* destroyed = nullptr) {
        auto* node = new ProbeNode(destroyed);
        node->autorelease();
        return node;
    }
    void setDisplayFrameFromAnimation(Ref* frame) override { shownFrames.push_back(frame); }
    float getPercentage() const override { return percentage; }
    void setPercentage(float value) override { percentage = value; }
    void count() { ++calls; }
    void countSender(Node* sender) { senders.push_back(sender); }

    std::vector<Ref*> shownFrames;
    float percentage = 0.f;
    int calls = 0;
    std::vector<Node*> senders;

  private:
    explicit ProbeNode(bool* destroyed) : m_destroyed(destroyed) {}
    // Lets a test see the moment of destruction; the flag has to outlive the node.
    ~ProbeNode() override {
        if (m_destroyed) *m_destroyed = true;
    }
    bool* m_destroyed;
};

class ActionTest : public enginetest::EngineTest {
  protected:
    // The node enters at once because actions on a node that has not entered stay paused. The
    // retain keeps it alive through a drain of the autorelease pool and is balanced in TearDown.
    ActionTest() : node(ProbeNode::create()) {
        node->retain();
        node->onEnter();
    }
    void TearDown() override {
        node->onExit();
        node->cleanup();
        node->release();
        EngineTest::TearDown();
    }

    static void frame(float dt) { Director::getInstance().getActionManager().update(dt); }

    ProbeNode* node;
};

// A row holds a function that makes the action, not the action itself: the table is built before
// the tests run, and both tests need a fresh action.
struct EndStateCase {
    const char* name;
    std::function<NodeAction*()> make;
    float duration;
    std::function<void(ProbeNode*)> expectEnd;
};

// GoogleTest finds this by argument lookup, so failures show the row's name instead of raw bytes.
void PrintTo(const EndStateCase& c, std::ostream* os) { *os << c.name; }

// The check functions in the table capture nothing, so this is how the Animate row learns which
// frame should come last. threeFrames() overwrites it on each call.
Ref* g_lastFrameMade = nullptr;

Animation* threeFrames() {
    Animation* animation = Animation::create({Node::create(), Node::create(), Node::create()}, 0.1f);
    g_lastFrameMade = animation->getFrames().back();
    return animation;
}

void expectPosition(ProbeNode* n, float x, float y) {
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    EXPECT_FLOAT_EQ(n->getPositionY(), y);
}

// Expected values start from prepare(): position (10, 20), rotation 30, scale 5, opacity 40,
// colour 200 and percentage 20. MoveBy thus ends at (10 + 30, 20 - 12) = (40, 8), and three
// repeats of (5, 5) end at (25, 35). RotateTo keeps 400 and does not wrap it to 40.
const EndStateCase END_STATE_CASES[] = {
    {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30.f, -12.f)); }, 0.5f,
     [](ProbeNode* n) { expectPosition(n, 40.f, 8.f); }},
    {"MoveTo", [] { return MoveTo::create(0.25f, Vec2(-3.f, 7.f)); }, 0.25f,
     [](ProbeNode* n) { expectPosition(n, -3.f, 7.f); }},
    {"FadeIn", [] { return FadeIn::create(1.f); }, 1.f,
     [](ProbeNode* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"FadeOut", [] { return FadeOut::create(1.f); }, 1.f,
     [](ProbeNode* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"FadeTo", [] { return FadeTo::create(0.25f, 100); }, 0.25f,
     [](ProbeNode* n) { EXPECT_EQ(n->getOpacity(), 100); }},
    {"TintTo", [] { return TintTo::create(0.4f, 255, 76, 76); }, 0.4f,
     [](ProbeNode* n) {
         // The extra parentheses keep the macro from splitting the braces at their commas.
         EXPECT_EQ(n->getColor(), (Color3B{255, 76, 76}));
     }},
    {"TintBy", [] { return TintBy::create(0.4f, -55, -100, 10); }, 0.4f,
     [](ProbeNode* n) {
         EXPECT_EQ(n->getColor(), (Color3B{145, 100, 210}));
     }},
    {"RotateBy", [] { return RotateBy::create(0.1f, -5.f); }, 0.1f,
     [](ProbeNode* n) { EXPECT_FLOAT_EQ(n->getRotation(), 25.f); }},
    {"RotateTo", [] { return RotateTo::create(0.1f, 400.f); }, 0.1f,
     [](ProbeNode* n) { EXPECT_FLOAT_EQ(n->getRotation(), 400.f); }},
    {"ScaleTo", [] { return ScaleTo::create(1.f, 1.f); }, 1.f,
     [](ProbeNode* n) { EXPECT_FLOAT_EQ(n->getScale(), 1.f); }},
    {"ScaleBy", [] { return ScaleBy::create(1.f, 3.f, 0.5f); }, 1.f,
     [](ProbeNode* n) {
         EXPECT_FLOAT_EQ(n->getScaleX(), 15.f);
         EXPECT_FLOAT_EQ(n->getScaleY(), 2.5f);
     }},
    {"Sequence",
     [] {
         // The last move must take its start when its turn comes: Place has by then put the node
         // at (1, 2), so it ends at (1, 6). Durations add up, with Place counting as zero: 0.25 +
         // 0.25 + 0 + 0.5 = 1.
         return Sequence::create({MoveBy::create(0.25f, Vec2(10.f, 0.f)), DelayTime::create(0.25f),
                                  Place::create(Vec2(1.f, 2.f)), MoveBy::create(0.5f, Vec2(0.f, 4.f))});
     },
     1.f, [](ProbeNode* n) { expectPosition(n, 1.f, 6.f); }},
    {"Spawn",
     [] {
         // Lasts as long as its longest child. The rotation is done after 0.3 and has to hold 30 +
         // 90 = 120 for the rest.
         return Spawn::create({ScaleTo::create(1.f, 1.f), FadeIn::create(1.f), RotateBy::create(0.3f, 90.f)});
     },
     1.f,
     [](ProbeNode* n) {
         EXPECT_FLOAT_EQ(n->getScale(), 1.f);
         EXPECT_EQ(n->getOpacity(), 255);
         EXPECT_FLOAT_EQ(n->getRotation(), 120.f);
     }},
    {"Repeat", [] { return Repeat::create(MoveBy::create(0.2f, Vec2(5.f, 5.f)), 3); }, 0.6f,
     [](ProbeNode* n) { expectPosition(n, 25.f, 35.f); }},
    {"EaseOut", [] { return EaseOut::create(MoveBy::create(0.25f, Vec2(0.f, -614.f)), 2.f); }, 0.25f,
     [](ProbeNode* n) { expectPosition(n, 10.f, -594.f); }},
    {"EaseSineInOut", [] { return EaseSineInOut::create(MoveTo::create(0.5f, Vec2(100.f, 0.f))); }, 0.5f,
     [](ProbeNode* n) { expectPosition(n, 100.f, 0.f); }},
    {"EaseExponentialIn", [] { return EaseExponentialIn::create(MoveTo::create(0.5f, Vec2(100.f, 0.f))); },
     0.5f, [](ProbeNode* n) { expectPosition(n, 100.f, 0.f); }},
    {"ProgressTo", [] { return ProgressTo::create(0.25f, 100.f); }, 0.25f,
     [](ProbeNode* n) { EXPECT_FLOAT_EQ(n->getPercentage(), 100.f); }},
    {"ProgressFromTo", [] { return ProgressFromTo::create(5.f, 100.f, 0.f); }, 5.f,
     [](ProbeNode* n) { EXPECT_FLOAT_EQ(n->getPercentage(), 0.f); }},
    {"Animate", [] { return Animate::create(threeFrames()); }, 0.3f,
     [](ProbeNode* n) {
         ASSERT_FALSE(n->shownFrames.empty());
         EXPECT_EQ(n->shownFrames.back(), g_lastFrameMade);
     }},
    {"Hide", [] { return Hide::create(); }, 0.f, [](ProbeNode* n) { EXPECT_FALSE(n->isVisible()); }},
};

class ActionEndStateTest : public ActionTest, public ::testing::WithParamInterface<EndStateCase> {
  protected:
    // These start values differ from the end values in the table, so an action that left its
    // property alone would fail its row.
    void prepare() {
        node->setPosition(10.f, 20.f);
        node->setRotation(30.f);
        node->setScale(5.f);
        node->setOpacity(40);
        node->setColor(Color3B{200, 200, 200});
        node->setPercentage(20.f);
    }
};

TEST_P(ActionEndStateTest, ReachesItsEndStateExactlyAtItsDurationInFrames) {
    const EndStateCase& c = GetParam();
    prepare();
    node->runAction(c.make());
    // Seven uneven frames whose float sum need not equal the duration exactly.
    const float weights[7] = {0.1f, 0.2f, 0.05f, 0.15f, 0.2f, 0.1f, 0.2f};
    // The weights add up to 1. For MoveBy the first six frames reach 0.4 of its 0.5 seconds, and
    // the seventh has to finish it despite rounding.
    for (float w : weights) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early";
        frame(c.duration * w);
        // A zero-length action is over after its first frame, so a second pass would wrongly
        // report an early end.
        if (c.duration == 0.f) break;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not ended at its duration";
    c.expectEnd(node);
}

TEST_P(ActionEndStateTest, OneHugeFrameLandsOnTheSameEndState) {
    const EndStateCase& c = GetParam();
    prepare();
    node->runAction(c.make());
    // Beyond the end for every row: a duration of 0.5 gives 2.5 and 0 gives 1. Progress has to be
    // clamped, and a sequence must run through its remaining children in this one step.
    frame(c.duration * 3.f + 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    c.expectEnd(node);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActionEndStateTest, ::testing::ValuesIn(END_STATE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, AnimateShowsEachFrameOnceInItsSlice) {
    Animation* animation = threeFrames();
    auto* animate = Animate::create(animation);
    // Stretches the slices from 0.1 to 0.2 seconds. Times 0.1 and 0.15 stay in the first slice,
    // 0.25 is in the second and 0.6 is the end, so four steps show three frames.
    animate->setDuration(0.6f);
    node->runAction(animate);
    frame(0.1f);
    frame(0.05f);
    EXPECT_EQ(node->shownFrames, std::vector<Ref*>{animation->getFrames()[0]});
    frame(0.1f);
    frame(0.35f);
    EXPECT_EQ(node->shownFrames, animation->getFrames());
}

TEST_F(ActionTest, CallbacksInsideSequencesAndRepeatsFireOncePerPass) {
    int plain = 0;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++plain; }),
                                      CallFunc::create(node, &ProbeNode::count), DelayTime::create(0.5f),
                                      CallFunc::create(node, &ProbeNode::countSender)}));
    node->runAction(Repeat::create(CallFunc::create([&] { plain += 10; }), 3));
    // The sequence has used 0.25 of its 0.5 delay after this, so the 30 comes from the repeat
    // alone: three passes of 10.
    frame(0.25f);
    EXPECT_EQ(plain, 30) << "an instant repeat runs all its passes at once";
    frame(5.f);
    frame(5.f);
    EXPECT_EQ(plain, 31);
    EXPECT_EQ(node->calls, 1);
    EXPECT_EQ(node->senders, std::vector<Node*>{node});
}

TEST_F(ActionTest, RepeatForeverCarriesOvershootIntoTheNextRound) {
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create(node, &ProbeNode::count)})));
    // Four rounds of 0.5 use up 2.0 and leave 0.25 in the fifth. The next 0.25 completes it; if
    // the remainder were dropped, the count would stay at 4.
    frame(2.25f);
    EXPECT_EQ(node->calls, 4);
    frame(0.25f);
    EXPECT_EQ(node->calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ReverseUndoesAndCopiesRunIndependently) {
    node->setPosition(0.f, 0.f);
    auto* there =
        Sequence::create({MoveBy::create(0.5f, Vec2(10.f, 0.f)), MoveBy::create(0.5f, Vec2(0.f, 5.f))});
    // Reversing a sequence has to reverse its order too. By 1.5 seconds the node has been to (10,
    // 5) and the upward move is undone first, giving (10, 0).
    node->runAction(Sequence::create({there, static_cast<FiniteTimeAction*>(there->reverse())}));
    frame(1.5f);
    expectPosition(node, 10.f, 0.f);
    frame(0.5f);
    expectPosition(node, 0.f, 0.f);

    ProbeNode* other = ProbeNode::create();
    other->onEnter();
    auto* fade = FadeIn::create(1.f);
    node->runAction(fade);
    other->runAction(fade->copy());
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(other->getOpacity(), 255);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.f)->reverse()), nullptr);
    // A move to a fixed point does not know where it came from, so it has no reverse and callers
    // must expect null.
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
    other->onExit();
}

TEST_F(ActionTest, ManagerStopsByTagOneOrAllAndCountsRunning) {
    auto* tagged = MoveBy::create(1.f, Vec2(1.f, 0.f));
    tagged->setTag(7);
    auto* single = FadeIn::create(1.f);
    node->runAction(tagged);
    node->runAction(single);
    node->runAction(RotateBy::create(1.f, 10.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7), tagged);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(single);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedTargetsAndNodesOutsideARunningSceneDoNotMove) {
    ProbeNode* outside = ProbeNode::create();
    outside->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    node->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    node->pauseSchedulerAndActions();
    frame(0.5f);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);

    outside->onEnter();
    node->resumeSchedulerAndActions();
    // Both reach 5 of 10 after this half second: the time spent paused is not made up.
    frame(0.5f);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 5.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
    outside->onExit();
    // The move is only half done, and the fixture cleans up its own node alone.
    outside->stopAllActions();
}

TEST_F(ActionTest, CallbackThatStopsItsOwnSequenceEndsItThere) {
    // The callback runs while the manager is stepping this very sequence, so stopping must take
    // effect at once: the second callback may not run, and the fade has to go as well.
    node->runAction(Sequence::create(
        {CallFunc::create([this] { node->stopAllActions(); }), CallFunc::create(node, &ProbeNode::count)}));
    node->runAction(FadeOut::create(1.f));
    frame(0.1f);
    EXPECT_EQ(node->calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfReleasesTheNodeSafely) {
    bool destroyed = false;
    Node* parent = Node::create();
    parent->retain();
    parent->onEnter();
    ProbeNode* child = ProbeNode::create(&destroyed);
    parent->addChild(child);
    // Drops the reference left by autorelease(), so that ownership rests with the parent and the
    // removal can destroy the child within the frame. The parent survives because of its own
    // retain.
    engine::AutoreleasePool::getInstance().drain();
    child->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create(child, &ProbeNode::count)}));
    frame(0.2f);
    EXPECT_TRUE(destroyed) << "removed with cleanup, nothing else owned it";
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->onExit();
    parent->release();
}

TEST_F(ActionTest, RetainedActionCanBeRunAgainAfterStopping) {
    auto* hurt = Sequence::create({TintTo::create(0.f, 255, 76, 76), TintTo::create(0.4f, 255, 255, 255)});
    // Without this reference stopAction() could free the sequence before it is run again.
    hurt->retain();
    node->runAction(hurt);
    frame(0.2f);
    EXPECT_NE(node->getColor(), colors::WHITE);
    node->stopAction(hurt);
    node->runAction(hurt);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // A frame of no length is enough to apply the zero-length tint, which shows that the second
    // run begins from the start and not at 0.2.
    frame(0.f);
    EXPECT_EQ(node->getColor(), (Color3B{255, 76, 76}));
    frame(0.4f);
    EXPECT_EQ(node->getColor(), colors::WHITE);
    hurt->release();
}

TEST_F(ActionTest, ActionStartedDuringAFrameFirstStepsInTheNext) {
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f))); }));
    // If the new move were stepped in the frame that starts it, the node would stand at 5 now and
    // at 10 after the next.
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBendTheRightWay) {
    const EaseCurve curves[] = {EaseCurve::In,
                                EaseCurve::Out,
                                EaseCurve::InOut,
                                EaseCurve::SineIn,
                                EaseCurve::SineOut,
                                EaseCurve::SineInOut,
                                EaseCurve::ExponentialIn,
                                EaseCurve::ExponentialOut,
                                EaseCurve::ExponentialInOut};
    for (EaseCurve curve : curves) {
        // Compared exactly, because an eased action lands on its target only if the curve gives
        // exactly 0 and 1. The usual exponential formula 2^(10(t - 1)) gives about 0.001 at zero,
        // so such ends need separate treatment.
        EXPECT_EQ(ActionEase::ease(curve, 2.f, 0.f), 0.f);
        EXPECT_EQ(ActionEase::ease(curve, 2.f, 1.f), 1.f);
    }
    EXPECT_LT(ActionEase::ease(EaseCurve::In, 2.f, 0.5f), 0.5f);
    EXPECT_GT(ActionEase::ease(EaseCurve::Out, 2.f, 0.5f), 0.5f);
    EXPECT_NEAR(ActionEase::ease(EaseCurve::InOut, 3.f, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ActionEase::ease(EaseCurve::SineOut, 2.f, 0.5f), 0.70710678f, 1e-6f);
}

}  // namespace
