/*
 * Drives the pause panel of a live run by taps and the back key, then checks the global pause
 * flags, the saved settings and progress, the sound and banner requests, and where the panel comes
 * to rest. Most tests reach it through openPause(), which starts the run and waits out the slide.
 * The retry test pauses by hand, because coins and distance must be in the run before the panel
 * opens.
 */
#include <gtest/gtest.h>

#include "resources/ResourceName.h"
#include "ui/PanelFixture.h"
#include "ui/PauseLayer.h"
#include "ui/SwitchButton.h"

namespace {

class PauseLayerTest : public PanelFixture {
  protected:
    PauseLayer* openPause() {
        launch();
        frame();
        // The returned panel is at rest: the slide takes PANEL_SECONDS, so position checks and
        // taps on its buttons need that time played first.
        tap(game->getHud().getPauseButton());
        play(PANEL_SECONDS);
        return game->getPanels().getPauseLayer();
    }
};

TEST_F(PauseLayerTest, PausingSlidesThePanelAndTheQuestsDownOntoTheScreenAndPutsThePanelOnTop) {
    PauseLayer* pause = openPause();
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_EQ(topLayer(), pause);
    expectCentreAt(pause, 512, 307);
    expectCentreAt(game->getPanels().getQuestLayer(), 512, 307 + 45);
    // On the 614 point high screen the title's top edge lies 55 below the top, at 559, whatever
    // its own height.
    expectCentreAt(pause->getTitle(), 512, 614 - 55 - pause->getTitle()->getContentSize().height / 2);
    const float buttonHalf = pause->getRetryButton()->getContentSize().height / 2;
    expectCentreAt(pause->getBackButton(), 512 - 190, 60 + buttonHalf);
    expectCentreAt(pause->getRetryButton(), 512, 60 + buttonHalf);
    expectCentreAt(pause->getResumeButton(), 512 + 190, 60 + buttonHalf);
}

// Resuming by the button or by the back key.
class PauseResumeTest : public PauseLayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseResumeTest, ResumingPlaysOnAndSlidesThePanelsAwayUpwards) {
    PauseLayer* pause = openPause();
    // Counted after the panel is open, so clicks made on the way there do not enter the
    // comparison.
    const std::size_t clicks = audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK);
    if (GetParam()) {
        back();
    } else {
        tap(pause->getResumeButton());
    }
    EXPECT_FALSE(GameStatus::p_isGamePaused);
    EXPECT_EQ(topLayer(), game);
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), clicks + 1);
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{false, 2}));
    play(PANEL_SECONDS);
    // Away means one whole screen height up: the centre goes from 307 to 921, and the quest panel
    // keeps its offset of 45.
    expectCentreAt(pause, 512, 307 + 614);
    expectCentreAt(game->getPanels().getQuestLayer(), 512, 307 + 614 + 45);
}

INSTANTIATE_TEST_SUITE_P(ButtonOrBackKey, PauseResumeTest, ::testing::Bool());

TEST_F(PauseLayerTest, EachSwitchFlipsOnlyItsOwnSettingAndTheImagesFollowTheSavedSettings) {
    PauseLayer* pause = openPause();
    // A selected switch or icon means the setting is off, so with music and sound on nothing is
    // selected.
    EXPECT_FALSE(pause->getMusicSwitch()->getSelected());
    EXPECT_FALSE(pause->getSoundIcon()->getSelected());

    tap(pause->getMusicSwitch());
    EXPECT_FALSE(save.isMusicEnabled());
    EXPECT_TRUE(save.isSoundEnabled());
    EXPECT_TRUE(pause->getMusicSwitch()->getSelected());
    EXPECT_TRUE(pause->getMusicIcon()->getSelected());
    EXPECT_FALSE(pause->getSoundSwitch()->getSelected());

    tap(pause->getSoundSwitch());
    EXPECT_FALSE(save.isMusicEnabled());
    EXPECT_FALSE(save.isSoundEnabled());
    EXPECT_TRUE(pause->getSoundSwitch()->getSelected());
    EXPECT_TRUE(pause->getSoundIcon()->getSelected());

    // Turning music back on while sound stays off shows that neither switch resets the other.
    tap(pause->getMusicSwitch());
    EXPECT_TRUE(save.isMusicEnabled());
    EXPECT_FALSE(save.isSoundEnabled());
    EXPECT_FALSE(pause->getMusicIcon()->getSelected());
    EXPECT_TRUE(pause->getSoundIcon()->getSelected());
}

TEST_F(PauseLayerTest, TheSwitchesShowTheSettingsSavedBeforeTheRun) {
    // Saved before newRun(), because the run made in SetUp() already has its pause panel.
    save.enableSound(false);
    newRun();
    PauseLayer* pause = openPause();
    EXPECT_FALSE(pause->getMusicSwitch()->getSelected());
    EXPECT_TRUE(pause->getSoundSwitch()->getSelected());
    EXPECT_TRUE(pause->getSoundIcon()->getSelected());
}

// The run's own money is dropped, the quests are settled and paid.
TEST_F(PauseLayerTest, RetrySettlesTheQuestsDropsTheRunsMoneyAndStartsANewRun) {
    launch();
    fly(500.5f);
    data.addGameCoin(40);
    data.addGameCrystal();
    frame();
    // Reaching the distance in a frame does not yet mark the quest in the save; the retry tap
    // below does.
    ASSERT_FALSE(save.isQuestOneAchieved());
    Game* oldRun = game;
    tap(game->getHud().getPauseButton());
    play(PANEL_SECONDS);
    tap(game->getPanels().getPauseLayer()->getRetryButton());
    EXPECT_TRUE(GameStatus::p_isSwitchingScene);
    EXPECT_TRUE(save.isQuestOneAchieved());
    EXPECT_EQ(save.getCoin(), 50) << "only the reward of quest 1-1 at level 1";
    EXPECT_EQ(save.getCrystal(), 0);

    play(0.5f);
    // The old run is compared by address only, as the scene switch may already have released it.
    EXPECT_NE(data.getGame(), oldRun);
    EXPECT_FALSE(GameStatus::p_isSwitchingScene);
    EXPECT_EQ(save.getCoin(), 50);
}

TEST_F(PauseLayerTest, BackSettlesTheQuestsAndHidesTheBanner) {
    launch();
    fly(500.5f);
    frame();
    openPause();
    tap(game->getPanels().getPauseLayer()->getBackButton());
    EXPECT_TRUE(save.isQuestOneAchieved());
    EXPECT_EQ(save.getCoin(), 50);
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{false, 2}));
}

}  // namespace
