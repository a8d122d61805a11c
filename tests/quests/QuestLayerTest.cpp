/*
 * Checks the quest panel through its public calls and its node tree, using saved quest state and
 * run counters that the tests set up. A test prepares the save, opens the panel in a scene, raises
 * counters in the run data and steps the panel by hand. What the panel tells the run lands in the
 * recording hooks, and its sounds land in the recording player. The save has to be ready before
 * the panel is created, because the quests are built from it. At the end of a run checkQuest
 * settles the coins first, and checkQuestCoin then shows the stamps and hands over the reward.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "quests/QuestFixture.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "ui/QuestLayer.h"
#include "ui/UILayerManager.h"

namespace {

using engine::Node;

// A quest panel in a running scene, stepped the way the run layer steps it.
class QuestLayerTest : public QuestFixture {
  protected:
    // The player goes in after the base set-up and comes out before the base tear-down, so the
    // engine does not keep a pointer to this member once the fixture is gone.
    void SetUp() override {
        QuestFixture::SetUp();
        engine::AudioPlayer::setInstance(&audio);
    }
    void TearDown() override {
        // A test that builds a QuestLayer without openPanel leaves scene null and skips this
        // block. The panel's resources are released while the scene still owns the panel, since
        // removing the children may drop the last reference to it.
        if (scene) {
            scene->onExit();
            ResourceManager::getInstance()->releaseResources(panel);
            scene->removeAllChildren();
            scene->release();
        }
        engine::AudioPlayer::setInstance(nullptr);
        QuestFixture::TearDown();
    }

    QuestLayer* openPanel() {
        scene = engine::Scene::create();
        // The scene is retained because create hands out an autoreleased object. The panel is
        // added before onEnter, so it enters together with its scene.
        scene->retain();
        panel = QuestLayer::create(&run);
        scene->addChild(panel);
        scene->onEnter();
        return panel;
    }

    // Runs the panel's actions for that many seconds of frames.
    void play(float seconds) {
        // Only the action manager is stepped, so fades and delays advance while panel->update is
        // not called.
        for (float t = 0.f; t < seconds; t += 1.f / 60.f)
            engine::Director::getInstance().getActionManager().update(1.f / 60.f);
    }

    // The stamp on the icon of a panel row.
    engine::Sprite* panelStamp(int slot) const {
        // Child 0 of the panel is the box, the box holds a row per slot, child 1 of a row is the
        // icon and child 0 of the icon is the stamp. The cast below is unchecked, so a change in
        // the order of these children has to be followed here.
        Node* icon = panel->getChildren()[0]->getChildren()[slot]->getChildren()[1];
        return static_cast<engine::Sprite*>(icon->getChildren()[0]);
    }

    std::size_t questSounds() const { return audio.count("playEffect", ResourceName::Audio::QUEST_FINISHED); }

    engine::RecordingAudioPlayer audio;
    RecordingQuestRunHooks run;
    engine::Scene* scene = nullptr;
    QuestLayer* panel = nullptr;
};

TEST_F(QuestLayerTest, BannerQuestsAreCopiesThatOnlyFollowThePanelQuests) {
    openPanel();
    // Slots run from 0 to 2, and the neighbours on both sides give null.
    EXPECT_EQ(panel->getCurrentQuest(3), nullptr);
    EXPECT_EQ(panel->getCurrentQuest(-1), nullptr);
    BasicQuest* banner = panel->getCurrentQuest(1);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getQuestTarget(), 30);

    while (data.getKillCount() < 30) data.increaseKillCount();
    // The 30 kills are already reached, yet stepping the banner quest announces nothing. The two
    // panel steps then announce slot 1 a single time and mark the banner's copy as achieved too.
    banner->update(1.f / 60.f);
    EXPECT_TRUE(run.announced.empty()) << "a banner quest is never stepped for its own sake";
    panel->update(1.f / 60.f);
    panel->update(1.f / 60.f);
    EXPECT_EQ(run.announced, std::vector<int>{1});
    EXPECT_TRUE(banner->isQuestAchieved());
    EXPECT_TRUE(banner->getQuestAchievedSprite()->isVisible()) << "the banner shows its stamp at once";
    EXPECT_FALSE(panel->getCurrentQuest(0)->isQuestAchieved());
}

TEST_F(QuestLayerTest, RowsShowIconRewardDescriptionAndProgress) {
    startWith({{GameSave::QUEST_GROUP, 2}, {GameSave::QUEST_LEVEL, 5}});
    openPanel();
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    Node* box = panel->getChildren()[0];
    ASSERT_EQ(box->getChildrenCount(), 3u);
    // Group 2 pays 75 at level 1 and 100 more per level, so level 5 gives 75 + 4 * 100 = 475 in
    // each slot.
    const int rewards[] = {475, 475, 475};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        Node* square = box->getChildren()[slot];
        EXPECT_FLOAT_EQ(square->getScale(), 0.88f);
        ASSERT_EQ(square->getChildrenCount(), 3u) << "long box, icon and reward";
        Node* longBox = square->getChildren()[0];
        auto* reward = dynamic_cast<engine::LabelAtlas*>(square->getChildren()[2]);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->getString(), std::to_string(rewards[slot]));
        EXPECT_EQ(longBox->getChildrenCount(), 2u) << "description and progress";
        EXPECT_NE(longBox->getChildren()[0],
                  static_cast<Node*>(panel->getCurrentQuest(slot)->getQuestDescription()))
            << "the banner has its own labels";
    }
    EXPECT_LT(box->getChildren()[1]->getPositionY(), box->getChildren()[0]->getPositionY()) << "rows go down";
}

// Rewards grow to four digits at high quest levels (5600 at level 56); they and their coin stay inside
// the box.
TEST_F(QuestLayerTest, AFourDigitRewardAndItsCoinStayInsideTheSquareBox) {
    startWith({{GameSave::QUEST_GROUP, 3}, {GameSave::QUEST_LEVEL, 56}});
    openPanel();
    Node* square = panel->getChildren()[0]->getChildren()[0];
    auto* reward = dynamic_cast<engine::LabelAtlas*>(square->getChildren()[2]);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getString(), "5600");
    Node* coin = reward->getChildren()[0];
    const engine::Rect digits = reward->getBoundingBox();
    // The coin is a child of the reward label, so its box is in the label's unscaled coordinates.
    // Multiplying by the label's scale and adding the label's left edge brings it into the
    // square's coordinates, where 0 is the left border.
    const float coinLeft = digits.getMinX() + coin->getBoundingBox().getMinX() * reward->getScaleX();
    EXPECT_GE(coinLeft, 0.f);
    EXPECT_LE(digits.getMaxX(), square->getContentSize().width);
}

TEST_F(QuestLayerTest, ResultShowsNewStampsTogetherAndHandsOverTheirRewardsOnce) {
    // Slot 0 counts as paid before the panel opens. Thirty kills achieve slot 1 and one perfect
    // launch achieves slot 2, so checkQuest banks 2 * 50 = 100 and, with three of three done,
    // moves the save from group 1 to group 2.
    save.setQuestOneAchieved(true);
    openPanel();
    while (data.getKillCount() < 30) data.increaseKillCount();
    save.increasePerfectLaunchCount();
    panel->update(1.f / 60.f);
    panel->checkQuest();
    EXPECT_EQ(save.getCoin(), 100) << "two rewards of 50 banked at the settlement";
    EXPECT_EQ(save.getCurrentQuestGroup(), 2);

    // Settling alone does not reveal the new stamps. The paid slot shows its own, while slot 1
    // waits for checkQuestCoin.
    EXPECT_TRUE(panelStamp(0)->isVisible());
    EXPECT_FALSE(panelStamp(1)->isVisible());

    panel->checkQuestCoin();
    EXPECT_EQ(questSounds(), 1u);
    EXPECT_EQ(panelStamp(0)->getOpacity(), 255);
    play(1.f);
    // The bounds ask for stamps that are partly faded in, wide enough not to depend on the exact
    // frame.
    for (int slot : {1, 2}) {
        EXPECT_TRUE(panelStamp(slot)->isVisible()) << slot;
        EXPECT_GT(panelStamp(slot)->getOpacity(), 60) << slot;
        EXPECT_LT(panelStamp(slot)->getOpacity(), 200) << slot;
    }
    EXPECT_TRUE(run.questCoins.empty()) << "the rewards wait for the stamps";
    // After 2.1 seconds in total the fade is done and the reward arrives as one sum of 100, not as
    // two of 50. The three seconds that follow show that neither the sum nor the sound repeats.
    play(1.1f);
    EXPECT_EQ(panelStamp(2)->getOpacity(), 255);
    EXPECT_EQ(run.questCoins, std::vector<int>{100});
    play(3.f);
    EXPECT_EQ(run.questCoins.size(), 1u);
    EXPECT_EQ(questSounds(), 1u);
}

TEST_F(QuestLayerTest, ResultWithoutNewQuestsStaysSilent) {
    save.setQuestOneAchieved(true);
    openPanel();
    panel->checkQuestCoin();
    play(3.f);
    EXPECT_EQ(questSounds(), 0u);
    EXPECT_TRUE(run.questCoins.empty());
}

TEST_F(QuestLayerTest, NeverTakesATouch) {
    openPanel();
    engine::Touch* touch = engine::Touch::create(0, {512, 307});
    EXPECT_FALSE(panel->onTouchBegan(touch));
}

TEST_F(QuestLayerTest, DamagedQuestStateIsReadWithinRangeAndTakesNoCoins) {
    // Groups outside 1 to 3 and levels below 1 are still read as usable quests. The largest int is
    // read as level 4,294,967, the highest whose product with 500, the distance Quest_1_1 asks per
    // level, fits a 32-bit int: 2,147,483,500 against a maximum of 2,147,483,647.
    struct Case {
        int group, level;
        int readLevel;
    } cases[] = {
        {7, 1, 1}, {0, 1, 1}, {1, 0, 1}, {2, -3, 1}, {3, std::numeric_limits<int>::max(), 4'294'967}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", level " << c.level);
        startWith({{GameSave::QUEST_GROUP, c.group},
                   {GameSave::QUEST_LEVEL, c.level},
                   {GameSave::COINS_COUNT, 10}});
        // This layer has no scene, so its calls are made directly. No counter is raised, and the
        // settlement must leave the 10 coins as they were.
        QuestLayer* shown = QuestLayer::create(&run);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->getCurrentQuest(0), nullptr);
        EXPECT_EQ(shown->getCurrentQuest(0)->getQuestLevel(), c.readLevel);
        shown->update(1.f / 60.f);
        shown->refreshQuestDisplay();
        shown->checkQuest();
        shown->checkQuestCoin();
        EXPECT_EQ(save.getCoin(), 10) << "nothing achieved, nothing paid";
        shown->onExit();
    }
}

}  // namespace
