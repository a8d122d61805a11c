/*
 * Checks who hears a posted notification and what happens when observers are added or removed in
 * the middle of a post. An observer is registered under an owner's address, a name and an optional
 * sender. The centre is shared between tests, so a test lists its owners and the fixture removes
 * their observers afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

class Listener : public engine::Node {
  public:
    static Listener* create() {
        auto* listener = new Listener();
        listener->autorelease();
        return listener;
    }
    void heard(Ref* object) { objects.push_back(object); }
    std::vector<Ref*> objects;
};

class NotificationCenterTest : public enginetest::EngineTest {
  protected:
    // Some observers capture locals of the test, so one left registered could later be called with
    // dangling references.
    void TearDown() override {
        for (const void* owner : owners) center.removeAllObservers(owner);
        EngineTest::TearDown();
    }
    NotificationCenter& center = NotificationCenter::getInstance();
    std::vector<const void*> owners;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameThroughTheirSenderFilter) {
    Listener* any = Listener::create();
    Listener* picky = Listener::create();
    Ref* sender = engine::Node::create();
    Ref* other = engine::Node::create();
    owners = {any, picky};
    center.addObserver(any, &Listener::heard, "event_come_to_foreground");
    center.addObserver(any, &Listener::heard, "event_come_to_foreground");
    // The filter lets through just the posts from this sender; a post without a sender does not
    // match it.
    center.addObserver(picky, &Listener::heard, "event_come_to_foreground", sender);

    center.postNotification("event_come_to_foreground");
    center.postNotification("event_come_to_foreground", sender);
    center.postNotification("event_come_to_foreground", other);
    center.postNotification("something_else");

    EXPECT_EQ(any->objects, (std::vector<Ref*>{nullptr, sender, other})) << "added twice, heard once";
    EXPECT_EQ(picky->objects, std::vector<Ref*>{sender});
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfAndOthersDuringAPost) {
    std::vector<std::string> log;
    // Only the addresses matter here: they serve as owner keys.
    int first = 0, second = 0, third = 0;
    owners = {&first, &second, &third};
    center.addObserver(
        &first,
        [&](Ref*) {
            log.push_back("first");
            // The second observer must be skipped although its turn was still to come, and the new
            // third one waits for the next post. So the first post logs "first" and the second
            // logs "third".
            center.removeObserver(&first, "tick");
            center.removeAllObservers(&second);
            center.addObserver(
                &third, [&](Ref*) { log.push_back("third"); }, "tick");
        },
        "tick");
    center.addObserver(
        &second, [&](Ref*) { log.push_back("second"); }, "tick");

    center.postNotification("tick");
    center.postNotification("tick");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(center.getObserverCount("tick"), 1u);
}

}  // namespace
