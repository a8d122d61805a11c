/*
 * Checks the text lines and the achieved stamp of the quests as they are shown. A line is a chain
 * of labels, each the only child of the one before it, so chainOf first flattens it and the tests
 * then compare texts, fonts and positions by index. Some tests switch the device language and
 * reset the localized texts before creating a quest, because its labels are built from the texts
 * loaded at that time. Quests pass through keep, so they live until the fixture releases them and
 * counts the engine objects left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Device.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "quests/QuestFixture.h"
#include "quests/Quest_1_1.h"
#include "quests/Quest_1_2.h"
#include "quests/Quest_1_3.h"
#include "quests/Quest_2_1.h"
#include "quests/Quest_2_2.h"
#include "quests/Quest_2_3.h"
#include "quests/Quest_3_1.h"
#include "quests/Quest_3_2.h"
#include "quests/Quest_3_3.h"
#include "resources/LocalizationManager.h"

namespace {

using engine::LabelTTF;
using engine::Node;

// Looks the key up in the language loaded at the moment of the call, so expected texts must be
// read while the quest's own language is still set.
std::string text(const char* key) { return LocalizationManager::getInstance()->getLocalizedString(key); }

// Gives null for a node with no child, with several children or with a child that is not a label.
// That null is what ends the walk in chainOf.
LabelTTF* onlyLabelChild(Node* node) {
    if (node->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<LabelTTF*>(node->getChildren()[0]);
}

// The labels of a line, following each one's only child.
std::vector<LabelTTF*> chainOf(LabelTTF* head) {
    // The result runs from the head outwards, so index 0 is the parent of index 1 and so on. The
    // labels are not retained and are valid only while the quest is.
    std::vector<LabelTTF*> line;
    for (LabelTTF* label = head; label; label = onlyLabelChild(label)) line.push_back(label);
    return line;
}

std::vector<std::string> textsOf(const std::vector<LabelTTF*>& line) {
    std::vector<std::string> texts;
    for (LabelTTF* label : line) texts.push_back(label->getString());
    return texts;
}

// Where a parent-left or parent-right placement puts a centred label inside its parent.
float leftPlacedX(const Node* node, float offset) { return node->getBoundingBox().size.width / 2 + offset; }
// The result is the label's centre, measured from its parent's left edge. A label 20 wide in a
// parent 100 wide, with offset 12, is centred at 100 - 10 + 12 = 102.
float rightPlacedX(const Node* node, float offset) {
    return node->getParent()->getContentSize().width - node->getBoundingBox().size.width / 2 + offset;
}

class QuestDisplayTest : public QuestFixture {};

TEST_F(QuestDisplayTest, DescriptionReadsFirstTextTargetSecondText) {
    BasicQuest* quest = keep(Quest_1_2::create(5));
    const std::vector<LabelTTF*> line = chainOf(quest->getQuestDescription());
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(textsOf(line), (std::vector<std::string>{text("quest_1_2_1"), "78", text("quest_1_2_2")}));
    // If the text were missing, both sides of the comparison above could be empty and still agree.
    EXPECT_FALSE(text("quest_1_2_2").empty());
    for (LabelTTF* label : line) {
        EXPECT_EQ(label->getFontSize(), 28.f);
        EXPECT_EQ(label->getColor(), BasicQuest::TEXT_COLOR);
    }
}

// Every two-part line, in every language, reads first text, number, second text one space apart: no
// word runs into the number and none stands two spaces off, however long the words are.
TEST_F(QuestDisplayTest, DescriptionWordsStandOneSpaceApartInEveryLanguage) {
    // Each create returns its own quest type, so the lambdas convert the results to BasicQuest*
    // and let one array hold them all.
    BasicQuest* (*const kinds[])(int) = {
        [](int level) -> BasicQuest* { return Quest_1_1::create(level); },
        [](int level) -> BasicQuest* { return Quest_1_3::create(level); },
        [](int level) -> BasicQuest* { return Quest_1_2::create(level); },
        [](int level) -> BasicQuest* { return Quest_2_1::create(level); },
        [](int level) -> BasicQuest* { return Quest_2_2::create(level); },
        [](int level) -> BasicQuest* { return Quest_2_3::create(level); },
        [](int level) -> BasicQuest* { return Quest_3_1::create(level); },
        [](int level) -> BasicQuest* { return Quest_3_2::create(level); },
        [](int level) -> BasicQuest* { return Quest_3_3::create(level); },
    };
    LocalizationManager& texts = *LocalizationManager::getInstance();
    for (const char* language : {"en", "ko", "zh"}) {
        engine::Device::setLanguage(language);
        // Drops the texts of the previous language, so that the quests created next read the new
        // ones.
        texts.reset();
        for (auto* create : kinds) {
            const std::vector<LabelTTF*> line = chainOf(keep(create(3))->getQuestDescription());
            ASSERT_EQ(line.size(), 3u) << language;
            const float size = line[0]->getFontSize();
            for (std::size_t i = 1; i < line.size(); ++i) {
                SCOPED_TRACE(std::string(language) + ": " + line[i - 1]->getString() + "|" +
                             line[i]->getString());
                const std::string& word = line[i]->getString();
                // Where the number leads, the first text is empty and there is no gap to measure.
                if (line[i - 1]->getString().empty()) continue;
                EXPECT_EQ(word.find("  "), std::string::npos);
                // A space inside a label's own text would widen the visible gap without showing in
                // the measured one.
                EXPECT_NE(word.front(), ' ');
                EXPECT_NE(word.back(), ' ');
                // A child's box is given in its parent's coordinates, which start at the parent's
                // left edge, so taking off the parent's width leaves the gap. With a parent 100
                // wide and a child starting at 108 the gap is 8; at font size 28 it must lie
                // between 4.2 and 12.6.
                const float gap = line[i]->getBoundingBox().getMinX() - line[i - 1]->getContentSize().width;
                EXPECT_GT(gap, 0.15f * size);
                EXPECT_LT(gap, 0.45f * size);
            }
        }
    }
    // The language and the texts are reached through statics, so the last language of the loop
    // would otherwise carry over into later tests.
    engine::Device::setLanguage("");
    texts.reset();
}

// The sentence marks the number's place with spaces; it is shown as the words around the number, so
// that the number stands one space from each whatever the words measure, and first where it leads.
TEST_F(QuestDisplayTest, PerfectLaunchSentenceHasTheNumberInItsGap) {
    // The expected words in label order. The first is empty where the number leads the sentence,
    // so the line still has three labels. Levels 1 and 5 in English also cover the singular and
    // the plural.
    struct Case {
        const char* language;
        int level;
        std::vector<std::string> words;
    } cases[] = {
        {"en", 1, {"Make", "1", "perfect rocket launch"}},
        {"en", 5, {"Make", "5", "perfect rocket launches"}},
        {"ko", 1, {"", "1", "번 완벽한 발사"}},
        {"zh", 5, {"", "5", "次完美的火箭发射"}},
    };
    LocalizationManager& texts = *LocalizationManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.level));
        engine::Device::setLanguage(c.language);
        texts.reset();
        const std::vector<LabelTTF*> line = chainOf(keep(Quest_1_3::create(c.level))->getQuestDescription());
        EXPECT_EQ(textsOf(line), c.words);
        if (c.words.front().empty()) {
            // An empty first label has no width, so the number must begin at the line's left edge
            // with no space before it.
            EXPECT_FLOAT_EQ(line[1]->getBoundingBox().getMinX(), 0.f);
        }
    }
    engine::Device::setLanguage("");
    texts.reset();
}

TEST_F(QuestDisplayTest, ProgressLineFollowsTheWatchedValue) {
    BasicQuest* quest = keep(Quest_3_1::create(56));
    // The labels are fetched once and read again after the refresh, which relies on the refresh
    // changing them in place and not building new ones.
    std::vector<LabelTTF*> line = chainOf(quest->getQuestProgress());
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(textsOf(line), (std::vector<std::string>{"(", "0", "/", "115", ")"}));
    for (LabelTTF* label : line) {
        EXPECT_EQ(label->getFontSize(), BasicQuest::PROGRESS_FONT_SIZE);
        EXPECT_EQ(label->getColor(), BasicQuest::TEXT_COLOR);
    }

    // 1000 is well beyond the target of 115, so this also shows that the displayed count is not
    // cut off at the target.
    for (int i = 0; i < 1000; ++i) data.increasePropCount();
    quest->refreshQuestProgress();
    EXPECT_EQ(line[1]->getString(), "1000");
    // The wider number pushes the rest of the line along.
    EXPECT_FLOAT_EQ(line[1]->getPositionX(), leftPlacedX(line[1], 10));
    // The slash is placed from its parent's right edge, so it moves as the number widens; the
    // closing bracket is checked in the same way against the target's label.
    EXPECT_FLOAT_EQ(line[2]->getPositionX(), rightPlacedX(line[2], 12));
    EXPECT_FLOAT_EQ(line[4]->getPositionX(), rightPlacedX(line[4], 10));
}

// The stamp is a child of the icon and inherits its turn and scale, so it has to carry the
// opposite of both. On the sword, turned by -45 and scaled to 0.35, the stamp needs a turn of 45
// and a scale of about 2.857.
TEST_F(QuestDisplayTest, StampShowsUprightOnTurnedAndScaledIcons) {
    struct Case {
        const char* name;
        BasicQuest* (*create)(int);
        float iconRotation, iconScale;
    } cases[] = {
        {"boot", [](int level) -> BasicQuest* { return Quest_1_1::create(level); }, 0.f, 1.f},
        {"sword", [](int level) -> BasicQuest* { return Quest_1_2::create(level); }, -45.f, 0.35f},
        {"bomb", [](int level) -> BasicQuest* { return Quest_2_2::create(level); }, 0.f, 0.4f},
        {"bottle", [](int level) -> BasicQuest* { return Quest_3_1::create(level); }, 0.f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasicQuest* quest = keep(c.create(1));
        engine::Sprite* icon = quest->getSprite();
        engine::Sprite* stamp = quest->getQuestAchievedSprite();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(stamp->getParent(), icon);
        EXPECT_FLOAT_EQ(icon->getRotation(), c.iconRotation);
        EXPECT_FLOAT_EQ(icon->getScale(), c.iconScale);
        EXPECT_FLOAT_EQ(stamp->getRotation() + icon->getRotation(), 0.f);
        // The stamp's scale is a rounded reciprocal, so the product may miss 1 by a tiny amount.
        EXPECT_NEAR(stamp->getScale() * icon->getScale(), 1.f, 1e-6);
        EXPECT_FALSE(stamp->isVisible());
    }
}

TEST_F(QuestDisplayTest, StampOfAnEarlierRunShowsAtOnceAndAnAchievementDuringTheRunDoesNot) {
    // Has to be set before the quest is created, since the stamp is expected to be visible without
    // any update.
    save.setQuestOneAchieved(true);
    BasicQuest* paid = keep(Quest_1_1::create(1));
    EXPECT_TRUE(paid->getQuestAchievedSprite()->isVisible());
    // The line reads 500 although the run has only just been reset, so the number does not come
    // from this run's progress.
    EXPECT_EQ(chainOf(paid->getQuestProgress())[1]->getString(), "500");

    BasicQuest* running = keep(Quest_1_2::create(1));
    while (data.getKillCount() < 30) data.increaseKillCount();
    // The update notices that the target is reached and marks the quest achieved, but the stamp
    // waits for setQuestAchieved.
    running->update(1.f / 60.f);
    EXPECT_TRUE(running->isQuestAchieved());
    EXPECT_FALSE(running->getQuestAchievedSprite()->isVisible());
    running->setQuestAchieved();
    EXPECT_TRUE(running->getQuestAchievedSprite()->isVisible());
}

}  // namespace
