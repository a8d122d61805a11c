/*
 * Checks two small widgets on their own: a number that counts from one value to another in a
 * label, and a switch that shows one of two images. The count is driven by hand, with chosen
 * fractions of its progress in place of frames. The switch is pressed through activate, with no
 * touch or screen involved.
 */
#include <gtest/gtest.h>

#include "engine/scene/LabelAtlas.h"
#include "resources/ResourceName.h"
#include "support/HeadlessGame.h"
#include "ui/NumberTimerFromTo.h"
#include "ui/SwitchButton.h"

namespace {

class WidgetsTest : public HeadlessGame {
  protected:
    engine::LabelAtlas* number(const char* text) {
        engine::LabelAtlas* label =
            engine::LabelAtlas::create(text, ResourceName::Image::Shared::SHARED_NUMBER_WHITE, 22, 30, '0');
        EXPECT_NE(label, nullptr);
        return label;
    }

    // The label's text at each progress of a count.
    std::vector<std::string> count(engine::LabelAtlas* label, engine::NodeAction* action,
                                   std::vector<float> at) {
        // The action is started once and then fed its progress directly, from 0 to 1, so the texts
        // do not depend on its duration or on frame times. The points in at have to be in the
        // order they should be seen.
        action->startWithTarget(label);
        std::vector<std::string> texts;
        for (float t : at) {
            action->update(t);
            texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_F(WidgetsTest, ACountShowsTheValueAtItsProgressAndKeepsALeadingPlus) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(count(number("0"), NumberTimerFromTo::create(1.f, 0, 1000), {0.f, 0.5f, 1.f}),
              (Texts{"0", "500", "1000"}));
    // Counting down works by the same rule: a quarter of the way from 5000 to 2500 is 5000 - 625 =
    // 4375.
    EXPECT_EQ(count(number("0"), NumberTimerFromTo::create(1.f, 5000, 2500), {0.25f, 0.5f, 1.f}),
              (Texts{"4375", "3750", "2500"}));
    // The action is given plain numbers, so the plus sign can come only from the text the label
    // holds when the count starts.
    EXPECT_EQ(count(number("+10"), NumberTimerFromTo::create(1.f, 10, 20), {0.5f, 1.f}),
              (Texts{"+15", "+20"}));
}

TEST_F(WidgetsTest, TheReverseAndTheCopyCountOverTheSameDuration) {
    NumberTimerFromTo* count = NumberTimerFromTo::create(2.f, 3, 7);
    // The casts are needed to reach getFrom and getTo, and they also prove that both results are
    // counts of the same type.
    auto* reverse = dynamic_cast<NumberTimerFromTo*>(count->reverse());
    auto* copy = dynamic_cast<NumberTimerFromTo*>(count->copy());
    ASSERT_NE(reverse, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reverse->getFrom(), 7);
    EXPECT_EQ(reverse->getTo(), 3);
    EXPECT_FLOAT_EQ(reverse->getDuration(), 2.f);
    EXPECT_EQ(copy->getFrom(), 3);
    EXPECT_EQ(copy->getTo(), 7);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.f);
}

TEST_F(WidgetsTest, ASwitchShowsOneImageByItsStateAndPressingItOnlyCallsBack) {
    // The target of the callback; it counts presses and leaves the switch alone, so a change of
    // state could come only from the switch itself.
    struct Owner : engine::Ref {
        void toggled(engine::Ref*) { ++presses; }
        int presses = 0;
    };
    // Created with one reference held by this test, which the release at the end gives back.
    Owner* owner = new Owner();
    engine::Node* on = engine::Node::create();
    // Only the first image gets a size, so the switch can have its 40 by 30 from nowhere else.
    on->setContentSize({40, 30});
    engine::Node* off = engine::Node::create();
    SwitchButton* button = SwitchButton::createWithSpriteFrame(on, off, owner, &Owner::toggled);
    EXPECT_EQ(button->getContentSize(), engine::Size(40, 30));
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());

    button->setSelected(true);
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
    // A press reports to the owner and changes neither state nor image; the owner has to call
    // setSelected when the setting really changes.
    button->activate();
    EXPECT_EQ(owner->presses, 1);
    EXPECT_TRUE(button->getSelected());
    EXPECT_TRUE(off->isVisible()) << "pressing changes no image";

    button->setSelected(false);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    engine::Node* replacement = engine::Node::create();
    // The old image must be detached from the switch, or both would be drawn on top of each other.
    button->setNormalSpriteFrame(replacement);
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(button->getNormalSpriteFrame(), replacement);
    owner->release();
}

}  // namespace
