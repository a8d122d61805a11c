/*
 * Ends runs by declining the continue offer and checks what the result panel banks, shows and
 * plays. declineAfter() flies a distance, adds pickups, opens the offer and closes it, which
 * brings up the result panel. Saving happens at that moment while the numbers on the panel count
 * up over later frames, so tests read the save at once and play time before reading the labels.
 * The parameterized suites cover the ways out of the panel and the distance record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "resources/ResourceName.h"
#include "ui/PanelFixture.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/store/IAPStoreScene.h"

namespace {

class ResultLayerTest : public PanelFixture {
  protected:
    // Returns straight after the tap, before further time is played, so a caller still sees the
    // coin count at its start.
    ResultLayer* declineAfter(float meters, int coins = 0, int crystals = 0) {
        launch();
        frame();
        fly(meters);
        data.addGameCoin(coins);
        for (int i = 0; i < crystals; ++i) data.addGameCrystal();
        // One frame with the new distance and pickups in place before the offer opens.
        frame();
        game->showSaveMe();
        play(PANEL_SECONDS);
        tap(game->getPanels().getSaveMeLayer()->getCloseButton());
        return game->getPanels().getResultLayer();
    }
    // Reads the label, not the save, so it gives the number reached by the count-up so far.
    int shownCoins() const {
        return std::atoi(game->getPanels().getResultLayer()->getCoinNumber()->getString().c_str());
    }
};

TEST_F(ResultLayerTest, OpeningBanksTheRunsCoinsAndCrystalsAndShowsThem) {
    startWith({{GameSave::COINS_COUNT, 1000}, {GameSave::CRYSTAL_COUNT, 3}});
    ResultLayer* result = declineAfter(434.5f, 20, 2);
    EXPECT_EQ(topLayer(), result);
    // 434.5 meters give 43 coins, as the incomplete ten is dropped; with the 20 picked up that is
    // 63, and the save ends at 1063.
    EXPECT_EQ(save.getCoin(), 1000 + 43 + 20) << "a coin per 10 meters and those picked up";
    EXPECT_EQ(save.getCrystal(), 3 + 2);
    EXPECT_EQ(result->getDistanceNumber()->getString(), "434");
    // The panel shows the run's own 2 crystals, not the 5 now saved.
    EXPECT_EQ(result->getCrystalNumber()->getString(), "2");

    EXPECT_EQ(shownCoins(), 0);
    play(0.1f);
    // Part of the way through, a value from 25 to 37 will do; the full 63 is due after 0.25
    // seconds.
    EXPECT_NEAR(shownCoins(), 63 / 2, 6);
    play(0.15f);
    EXPECT_EQ(shownCoins(), 63);
    play(3.f);
    EXPECT_EQ(shownCoins(), 63) << "no quest was achieved, so nothing is added";
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::RESULT_COIN), 0u);
}

// Built from two opposite corners, so it is the node's true box only while the node is not rotated
// or mirrored on screen.
engine::Rect screenBox(const engine::Node* node) {
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high =
        node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Whatever their captions measure, the distances end in one column and the coins and crystals begin
// in another, inside the box's rim.
TEST_F(ResultLayerTest, TheRowsNumbersStandInColumnsInsideTheBox) {
    ResultLayer* result = declineAfter(434.5f, 20, 12);
    // Lets the coins finish counting first, since a label's width changes with its digits.
    play(1.f);
    EXPECT_EQ(result->getRecordNumber()->getString(), "434");
    // The distances are compared by their right edges, the coins and crystals below by their left
    // ones.
    EXPECT_NEAR(screenBox(result->getDistanceNumber()).getMaxX(),
                screenBox(result->getRecordNumber()).getMaxX(), 0.5f);
    EXPECT_NEAR(screenBox(result->getCoinNumber()).getMinX(), screenBox(result->getCrystalNumber()).getMinX(),
                0.5f);
    const float rim = screenBox(result->getSideBox()).getMaxX() - 16.f;
    for (const engine::Node* number :
         std::initializer_list<const engine::Node*>{result->getDistanceNumber(), result->getRecordNumber(),
                                                    result->getCoinNumber(), result->getCrystalNumber()})
        EXPECT_LT(screenBox(number).getMaxX(), rim);
}

TEST_F(ResultLayerTest, CrystalsSpentOnAContinueAreNotBanked) {
    startWith({{GameSave::CRYSTAL_COUNT, 1}, {GameSave::CRYSTAL_LEVEL, 2}});
    launch();
    frame();
    for (int i = 0; i < 3; ++i) data.addGameCrystal();
    data.addReviveCount();
    data.addReviveCount();
    game->showSaveMe();
    play(PANEL_SECONDS);
    tap(game->getPanels().getSaveMeLayer()->getSaveButton());
    // Shows that the continue was accepted; otherwise the crystal checks below would say nothing
    // about spending.
    ASSERT_FALSE(data.isGameOver());
    game->showSaveMe();
    play(PANEL_SECONDS);
    tap(game->getPanels().getSaveMeLayer()->getCloseButton());
    EXPECT_EQ(game->getPanels().getResultLayer()->getCrystalNumber()->getString(), "1");
    // The run's remaining crystal is banked and the save still ends at 1, so the crystal saved
    // beforehand was spent too.
    EXPECT_EQ(save.getCrystal(), 1);
}

enum class Exit { RETRY, SHOP, CONTINUE, BACK_KEY };

class ResultExitTest : public ResultLayerTest, public ::testing::WithParamInterface<Exit> {};

// Including a second tap on the close button while the continue panel slides away.
TEST_P(ResultExitTest, TheRunIsBankedOnceWhicheverWayThePanelIsLeft) {
    ResultLayer* result = declineAfter(300.5f, 7, 1);
    // The close button was already tapped in declineAfter(); after one frame it is tapped again in
    // mid-slide. Banking twice would give 74 coins instead of 37, and the ad count would show a
    // second ad.
    frame();
    tap(game->getPanels().getSaveMeLayer()->getCloseButton());
    play(PANEL_SECONDS);
    const int coins = save.getCoin();
    EXPECT_EQ(coins, 30 + 7);
    EXPECT_EQ(save.getCrystal(), 1);
    EXPECT_EQ(host.showAdCount(), 1);
    expectCentreAt(result, 512, 307);

    Game* run = game;
    // Taken after both taps on the close button, so just the click of the chosen exit is counted.
    const std::size_t clicks = audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK);
    switch (GetParam()) {
        case Exit::RETRY:
            tap(result->getRetryButton());
            break;
        case Exit::SHOP:
            tap(result->getShopButton());
            break;
        case Exit::CONTINUE:
            tap(result->getContinueButton());
            break;
        case Exit::BACK_KEY:
            back();
            break;
    }
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), clicks + 1);
    if (GetParam() != Exit::RETRY) {
        EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{false, 3}));
    }
    play(1.f);
    if (GetParam() == Exit::RETRY) {
        EXPECT_NE(data.getGame(), run);
    }
    if (GetParam() == Exit::SHOP) {
        EXPECT_NE(dynamic_cast<IAPStoreScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    }
    // Compared again once the exit has played out, so a second banking during the scene change
    // would show.
    EXPECT_EQ(save.getCoin(), coins);
    EXPECT_EQ(save.getCrystal(), 1);
    EXPECT_EQ(save.getDistanceRecord(), 300);
}

INSTANTIATE_TEST_SUITE_P(EachButton, ResultExitTest,
                         ::testing::Values(Exit::RETRY, Exit::SHOP, Exit::CONTINUE, Exit::BACK_KEY));

// One case: the record saved before the run, the meters flown, the record expected afterwards and
// whether the badge shows.
struct Record {
    int saved;
    float meters;
    int after;
    bool badge;
};

class ResultRecordTest : public ResultLayerTest, public ::testing::WithParamInterface<Record> {};

TEST_P(ResultRecordTest, OnlyADistanceBeyondTheRecordBecomesTheRecordAndShowsTheBadge) {
    const Record& r = GetParam();
    startWith({{GameSave::DISTANCE_RECORD, r.saved}});
    ResultLayer* result = declineAfter(r.meters);
    EXPECT_EQ(save.getDistanceRecord(), r.after);
    EXPECT_EQ(result->getRecordNumber()->getString(), std::to_string(r.after));
    EXPECT_EQ(result->getNewRecordBadge()->isVisible(), r.badge);
    // The badge plays the same sound as a finished quest; these runs are too short to finish one,
    // so the count belongs to the badge alone.
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::QUEST_FINISHED), r.badge ? 1u : 0u);
    if (!r.badge) return;
    // The badge lands like a stamp: it starts at five times its size and within 1.75 seconds is at
    // normal size, opaque and tilted by 10 degrees.
    EXPECT_FLOAT_EQ(result->getNewRecordBadge()->getScale(), 5.f);
    play(1.75f);
    EXPECT_FLOAT_EQ(result->getNewRecordBadge()->getScale(), 1.f);
    EXPECT_EQ(result->getNewRecordBadge()->getOpacity(), 255);
    EXPECT_NEAR(result->getNewRecordBadge()->getRotation(), 10.f, 0.01f);
}

// The middle case is the boundary: 250.5 meters count as 250, which equals the record and does not
// beat it.
INSTANTIATE_TEST_SUITE_P(Records, ResultRecordTest,
                         ::testing::Values(Record{100, 250.5f, 250, true}, Record{250, 250.5f, 250, false},
                                           Record{300, 250.5f, 300, false}));

TEST_F(ResultLayerTest, QuestsAchievedInTheRunAreSettledAndTheirRewardsCountOnAfterTheStamps) {
    // A record far above 500 meters keeps the badge and its sound out of this run.
    startWith({{GameSave::DISTANCE_RECORD, 5000}});
    declineAfter(500.5f);
    EXPECT_TRUE(save.isQuestOneAchieved());
    EXPECT_FALSE(save.isQuestTwoAchieved());
    EXPECT_EQ(save.getCoin(), 50 + 50) << "the run's coins and the reward of quest 1-1";

    // The save already holds 100, but the label stops at the run's own 50 until the quest stamps
    // are done, then counts on to 100.
    play(0.25f);
    EXPECT_EQ(shownCoins(), 50);
    play(QuestLayer::QUEST_ACHIEVED_TIME);
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::RESULT_COIN), 1u);
    play(0.4f);
    EXPECT_GT(shownCoins(), 50);
    EXPECT_LT(shownCoins(), 100);
    play(0.5f);
    EXPECT_EQ(shownCoins(), 100);
    EXPECT_EQ(save.getCoin(), 100) << "showing the rewards banks nothing more";
}

}  // namespace
