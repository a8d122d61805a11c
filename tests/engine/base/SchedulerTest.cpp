/*
 * Drives a scheduler by hand, frame by frame, and compares the calls it makes with an expected
 * list. Nodes are bound to the fixture's own scheduler and append to one shared log, so the order
 * across nodes can be checked as well as the number of calls. Hooks inside the nodes let a
 * callback unschedule, schedule or destroy targets while a frame is running. Nodes have to be
 * entered before their schedules are expected to run, and the fixture exits and releases those it
 * made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using engine::Node;
using engine::Scheduler;

namespace {

// Writes every call into a shared log; the scheduler under test is its own, not the director's.
class LoggingNode : public Node {
  public:
    // The returned node belongs to the autorelease pool, so a caller that needs it beyond the next
    // drain must retain it or give it to a parent.
    static LoggingNode* create(Scheduler* scheduler, std::vector<std::string>* log, std::string name) {
        auto* node = new LoggingNode(log, std::move(name));
        node->setScheduler(scheduler);
        node->autorelease();
        return node;
    }
    void update(float) override {
        m_log->push_back(m_name + ".update");
        // The hook runs after the log entry, so the call is recorded even when the hook removes
        // this node.
        if (onUpdate) onUpdate();
    }
    void tick(float dt) {
        m_log->push_back(m_name + ".tick");
        // Keeps the time handed to each call, which lets the timing tests check delays and
        // intervals without a clock.
        ticks.push_back(dt);
        if (onTick) onTick();
    }
    void tock(float) { m_log->push_back(m_name + ".tock"); }

    std::function<void()> onUpdate;
    std::function<void()> onTick;
    std::vector<float> ticks;

  private:
    LoggingNode(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    std::vector<std::string>* m_log;
    std::string m_name;
};

class SchedulerTest : public enginetest::EngineTest {
  protected:
    // Retains the node for the fixture, so tests can use the plain pointer until TearDown.
    LoggingNode* make(const std::string& name) {
        LoggingNode* node = LoggingNode::create(&scheduler, &log, name);
        node->onEnter();
        nodes.push_back(node);
        node->retain();
        return node;
    }
    // Runs before the fixture's members are destroyed, so the scheduler and the log still exist
    // while the nodes exit and are released.
    void TearDown() override {
        for (LoggingNode* node : nodes) {
            node->onExit();
            node->release();
        }
        EngineTest::TearDown();
    }

    Scheduler scheduler;
    std::vector<std::string> log;
    std::vector<LoggingNode*> nodes;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfSchedulingThenSelectors) {
    LoggingNode* late = make("late");
    LoggingNode* first = make("first");
    LoggingNode* second = make("second");
    LoggingNode* urgent = make("urgent");
    late->schedule(&LoggingNode::tick);
    late->scheduleUpdateWithPriority(5);
    first->scheduleUpdate();
    second->scheduleUpdate();
    urgent->scheduleUpdateWithPriority(-1);
    first->schedule(&LoggingNode::tock);

    scheduler.update(0.016f);
    // Priorities -1, 0 and 5 set the order of the updates, and the two equal ones keep the order
    // in which they were scheduled. The selectors follow, although late's tick was scheduled
    // before any update.
    EXPECT_EQ(log, (std::vector<std::string>{"urgent.update", "first.update", "second.update", "late.update",
                                             "late.tick", "first.tock"}));
}

TEST_F(SchedulerTest, SelectorHonoursDelayIntervalAndRepeat) {
    LoggingNode* node = make("n");
    node->schedule(&LoggingNode::tick, 0.5f, 2, 1.f);
    // Sixteen steps of 0.25 make 4 seconds. The calls fall at 1.0, 1.5 and 2.0, which leaves 2
    // seconds in which a fourth would show. Quarters are exact in binary, so the floats can be
    // compared for equality.
    for (int i = 0; i < 16; ++i) scheduler.update(0.25f);
    EXPECT_EQ(node->ticks, (std::vector<float>{1.f, 0.5f, 0.5f})) << "once after the delay, then twice more";
    EXPECT_FALSE(node->isScheduled(&LoggingNode::tick));
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnce) {
    LoggingNode* node = make("n");
    node->scheduleOnce(&LoggingNode::tick, 0.3f);
    for (int i = 0; i < 10; ++i) scheduler.update(0.1f);
    ASSERT_EQ(node->ticks.size(), 1u);
    // 0.1 has no exact binary form, so the summed time is compared with a tolerance.
    EXPECT_NEAR(node->ticks[0], 0.3f, 1e-6f);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    LoggingNode* a = make("a");
    LoggingNode* b = make("b");
    LoggingNode* c = make("c");
    a->scheduleUpdate();
    b->scheduleUpdate();
    c->schedule(&LoggingNode::tick);
    // Runs first in the frame and cancels work that the same frame has yet to reach: b's update
    // and c's selector. The tock it adds must wait for the next frame.
    a->onUpdate = [&] {
        a->unscheduleUpdate();
        b->unscheduleUpdate();
        c->unschedule(&LoggingNode::tick);
        a->schedule(&LoggingNode::tock);
    };
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update"}));
    log.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.tock"}));
}

TEST_F(SchedulerTest, NodeDestroyedByAnotherCallbackIsNotCalled) {
    LoggingNode* killer = make("killer");
    Node* parent = Node::create();
    parent->retain();
    parent->onEnter();
    LoggingNode* victim = LoggingNode::create(&scheduler, &log, "victim");
    parent->addChild(victim);
    // Drops the pool's reference, which leaves the parent as the victim's only owner. Without this
    // the victim would survive removeAllChildren and the test would prove nothing about destroyed
    // nodes.
    engine::AutoreleasePool::getInstance().drain();
    victim->scheduleUpdate();
    victim->schedule(&LoggingNode::tick);
    // The priority puts the killer ahead of the victim's update within the same frame.
    killer->scheduleUpdateWithPriority(-1);
    killer->onUpdate = [&] { parent->removeAllChildren(); };

    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"killer.update"}));
    parent->onExit();
    parent->release();
}

TEST_F(SchedulerTest, NodeMayRemoveItsLastOwnerFromItsOwnUpdate) {
    Node* parent = Node::create();
    parent->retain();
    parent->onEnter();
    LoggingNode* self = LoggingNode::create(&scheduler, &log, "self");
    parent->addChild(self);
    engine::AutoreleasePool::getInstance().drain();
    self->scheduleUpdate();
    self->schedule(&LoggingNode::tick);
    // The lambda is stored in the very node it removes, so the node has to stay alive until its
    // update has returned.
    self->onUpdate = [self] { self->removeFromParent(); };

    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"self.update"}))
        << "it died after its update, before its selector";
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->onExit();
    parent->release();
}

TEST_F(SchedulerTest, PausedTargetWaitsAndScheduledDuringAFrameStartsNextFrame) {
    LoggingNode* a = make("a");
    LoggingNode* b = make("b");
    a->scheduleUpdate();
    a->pauseSchedulerAndActions();
    b->schedule(&LoggingNode::tick);
    // Priority -10 would come before everything else, but it is requested in the middle of a frame
    // and so first counts in the next one.
    b->onTick = [&] { b->scheduleUpdateWithPriority(-10); };
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b.tick"}));
    log.clear();
    a->resumeSchedulerAndActions();
    // Keeps the second frame's tick from scheduling the update again.
    b->onTick = nullptr;
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b.update", "a.update", "b.tick"}));
}

TEST_F(SchedulerTest, CleanupOnRemovalStopsSchedules) {
    Node* parent = Node::create();
    parent->retain();
    parent->onEnter();
    LoggingNode* child = LoggingNode::create(&scheduler, &log, "child");
    // With this extra reference the child outlives its removal, so the empty log shows that its
    // schedules were stopped, not merely that the node was gone.
    child->retain();
    parent->addChild(child);
    child->scheduleUpdate();
    child->schedule(&LoggingNode::tick);
    child->removeFromParent();
    scheduler.update(0.1f);
    EXPECT_TRUE(log.empty());
    child->release();
    parent->onExit();
    parent->release();
}

}  // namespace
