/*
 * Plays runs to their end in a headless game and checks the offer to continue: its price, which
 * crystals pay for it, its countdown, the detour through the store and the ways to decline. Most
 * tests set up a save with startWith, take off with playRun and open the offer with endRun, which
 * also waits out the slide. They then tap or let time pass, and compare the save, the run's data,
 * the layer stack and the countdown bar. The offer is one layer used again for later ends of a
 * run, so a pointer to it stays good within a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/LabelTTF.h"
#include "engine/scene/ProgressTimer.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceName.h"
#include "ui/PanelFixture.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/store/IAPManager.h"
#include "ui/store/IAPStoreScene.h"

namespace {

class SaveMeLayerTest : public PanelFixture {
  protected:
    // A launched run with that many crystals picked up and that many continues already paid.
    void playRun(int runCrystals, int paidContinues) {
        // The run is under way before its counters are raised. The revive count stands at 1 before
        // any continue, so paidContinues of 2 leaves it at 3 and, at crystal level 1, makes the
        // next price 4.
        launch();
        frame();
        for (int i = 0; i < runCrystals; ++i) data.addGameCrystal();
        for (int i = 0; i < paidContinues; ++i) data.addReviveCount();
    }
    SaveMeLayer* endRun() {
        // showSaveMe only starts the slide, and the offer ignores the back key until it is over.
        // Tests that need the slide itself call showSaveMe directly.
        game->showSaveMe();
        play(PANEL_SECONDS);
        return game->getPanels().getSaveMeLayer();
    }
    std::string shownPrice() const {
        return game->getPanels().getSaveMeLayer()->getPriceLabel()->getString();
    }
    // Looks at the layer stack and not at positions, so it turns true as soon as the result takes
    // over, while the panel may still be sliding in.
    bool resultShown() const { return topLayer() == game->getPanels().getResultLayer(); }
};

TEST_F(SaveMeLayerTest, TheEndOfARunSlidesTheOfferInOnTopAndShowsThePriceOfTheNextContinue) {
    startWith({{GameSave::CRYSTAL_COUNT, 20}});
    playRun(0, 0);
    SaveMeLayer* offer = endRun();
    EXPECT_EQ(topLayer(), offer);
    expectCentreAt(offer, 512, 307);
    EXPECT_EQ(shownPrice(), "1");
    EXPECT_FLOAT_EQ(offer->getCountdownBar()->getPercentage(), 100.f);

    // Each pass pays the price on show and then reads the next one: 1, 2 and 4 are paid, while the
    // last price, 8, is only read. That is why 20 - 7 crystals remain.
    const int expected[] = {2, 4, 8};
    for (int next : expected) {
        tap(offer->getSaveButton());
        // The game is back on top right after the tap, before the panel has slid out to 614 below
        // its resting place.
        EXPECT_EQ(topLayer(), game);
        play(PANEL_SECONDS);
        expectCentreAt(offer, 512, 307 - 614);
        endRun();
        EXPECT_EQ(shownPrice(), std::to_string(next));
    }
    EXPECT_EQ(save.getCrystal(), 20 - 1 - 2 - 4);
}

// The offer tells what the player can pay with: the saved crystals and those picked up in this run,
// counted when it opens, after any continue already paid.
TEST_F(SaveMeLayerTest, TheOfferShowsTheCrystalsThePlayerCanPayWith) {
    startWith({{GameSave::CRYSTAL_COUNT, 4}});
    playRun(3, 0);
    SaveMeLayer* offer = endRun();
    const std::string owned = LocalizationManager::getInstance()->getLocalizedString("crystals_owned");
    // Were the text empty on both sides, the comparisons below would still agree, so its presence
    // is checked on its own.
    EXPECT_FALSE(owned.empty());
    EXPECT_EQ(offer->getOwnedLabel()->getString(), owned + " 7");
    tap(offer->getSaveButton());
    play(PANEL_SECONDS);
    endRun();
    EXPECT_EQ(offer->getOwnedLabel()->getString(), owned + " 6");
}

// One paid continue: the crystal upgrade level, both purses and the continues paid before it, then
// both purses after it. The price is not stored; it is what the purses lose together.
struct Payment {
    int crystalLevel;
    int savedCrystals;
    int runCrystals;
    int paidContinues;
    int savedAfter;
    int runAfter;
};

class SaveMePaymentTest : public SaveMeLayerTest, public ::testing::WithParamInterface<Payment> {};

TEST_P(SaveMePaymentTest, AContinueIsPaidFromTheSavedCrystalsFirstThenFromTheRuns) {
    const Payment& p = GetParam();
    startWith({{GameSave::CRYSTAL_LEVEL, p.crystalLevel}, {GameSave::CRYSTAL_COUNT, p.savedCrystals}});
    playRun(p.runCrystals, p.paidContinues);
    // Set by hand so that the speed after the revive can be worked out: the rocket's speed plus
    // this one.
    const float speedAtDeath = 80.f;
    data.setSpeed(speedAtDeath);
    SaveMeLayer* offer = endRun();
    // With the slide this goes past the one second of waiting, so the bar has begun to fall and
    // finding it full again proves a reset.
    play(1.5f);
    tap(offer->getSaveButton());

    EXPECT_EQ(save.getCrystal(), p.savedAfter);
    EXPECT_EQ(data.getGameCrystal(), p.runAfter);
    EXPECT_FALSE(data.isGameOver());
    EXPECT_FALSE(GameStatus::p_isGamePaused);
    EXPECT_EQ(data.getReviveCount(), 1 + p.paidContinues + 1);
    EXPECT_FLOAT_EQ(data.getSpeed(), HeroData::getInstance()->getRocketSpeed() + speedAtDeath);
    EXPECT_FLOAT_EQ(offer->getCountdownBar()->getPercentage(), 100.f);
    EXPECT_EQ(offer->getCountdownBar()->getNumberOfRunningActions(), 0u);
    // Longer than the wait and the countdown together (1 + 5 seconds), so a countdown left running
    // would have shown the result.
    play(6.f);
    EXPECT_FALSE(resultShown()) << "a paid continue stops the countdown";
}

// The rows fit a price of 2 to the power of the paid continues, less one for each crystal level
// above the first, but at least 1. Row three: 4 - 1 = 3, one from the save and two from the run.
// Row four: 8 - 9 is raised to 1. Row five: 16 - 9 = 7 empties both purses.
INSTANTIATE_TEST_SUITE_P(Prices, SaveMePaymentTest,
                         ::testing::Values(Payment{1, 5, 2, 0, 4, 2}, Payment{1, 0, 2, 0, 0, 1},
                                           Payment{2, 1, 3, 2, 0, 1}, Payment{10, 0, 1, 3, 0, 0},
                                           Payment{10, 6, 1, 4, 0, 0}));

TEST_F(SaveMeLayerTest, TheSecondEndOfTheRunInOneFrameChangesNothing) {
    startWith({{GameSave::CRYSTAL_COUNT, 1}});
    playRun(0, 0);
    data.setSpeed(80.f);
    game->showSaveMe();
    // No frame passes between the two calls. Had the second one replaced the speed kept by the
    // first, the revived speed below would not match.
    game->showSaveMe();
    play(PANEL_SECONDS);
    expectCentreAt(game->getPanels().getSaveMeLayer(), 512, 307);
    tap(game->getPanels().getSaveMeLayer()->getSaveButton());
    EXPECT_FLOAT_EQ(data.getSpeed(), HeroData::getInstance()->getRocketSpeed() + 80.f)
        << "the speed at death is kept for the revive";
}

TEST_F(SaveMeLayerTest, TheCountdownWaitsASecondEmptiesInFiveAndThenShowsTheResult) {
    playRun(0, 0);
    SaveMeLayer* offer = endRun();
    // endRun has already used up PANEL_SECONDS of the waiting second. From here the bar loses 20
    // percent a second: 2.5 seconds bring it to 50, and 2.6 more carry it just past empty.
    play(1.f - PANEL_SECONDS);
    EXPECT_NEAR(offer->getCountdownBar()->getPercentage(), 100.f, 0.5f);
    play(2.5f);
    EXPECT_NEAR(offer->getCountdownBar()->getPercentage(), 50.f, 1.f);
    EXPECT_FALSE(resultShown());
    play(2.6f);
    EXPECT_TRUE(resultShown());
    EXPECT_FLOAT_EQ(offer->getCountdownBar()->getPercentage(), 100.f);
    EXPECT_TRUE(GameStatus::p_isGamePaused);
}

TEST_F(SaveMeLayerTest, SaveWithoutEnoughCrystalsOpensTheStoreAndAPurchaseBringsTheOfferBackWhereItStood) {
    startWith({{GameSave::CRYSTAL_COUNT, 1}});
    // Two paid continues make the price 4, while the player owns only 1 + 2 = 3.
    playRun(2, 2);
    SaveMeLayer* offer = endRun();
    play(2.f);
    tap(offer->getSaveButton());
    EXPECT_TRUE(data.isWaitingForRevive());
    EXPECT_TRUE(GameStatus::p_isSwitchingScene);
    EXPECT_EQ(save.getCrystal(), 1) << "nothing is paid for the price of 4";
    play(0.5f);
    EXPECT_NE(dynamic_cast<IAPStoreScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    const float standing = offer->getCountdownBar()->getPercentage();
    // Long enough to empty the bar if it were still running under the store.
    play(6.f);
    EXPECT_FLOAT_EQ(offer->getCountdownBar()->getPercentage(), standing) << "the run waits under the store";

    // Calls the purchase handler directly in place of a real payment. The product adds 30 crystals
    // to the save, which then covers the whole price and leaves the run's 2 untouched.
    IAPManager::getInstance()->onBuy("crystal1");
    play(0.5f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), game->getParent());
    EXPECT_FALSE(data.isWaitingForRevive());
    EXPECT_EQ(topLayer(), offer);
    EXPECT_EQ(audio.count("resumeBackgroundMusic"), 1u);
    EXPECT_NEAR(offer->getCountdownBar()->getPercentage(), standing - 10.f, 2.f) << "half a second on";
    tap(offer->getSaveButton());
    EXPECT_FALSE(data.isGameOver());
    EXPECT_EQ(save.getCrystal(), 1 + 30 - 4);
    EXPECT_EQ(data.getGameCrystal(), 2);
}

TEST_F(SaveMeLayerTest, SaveWithoutEnoughCrystalsInTheLastTenthDoesNothingAndTheCountdownEndsTheRun) {
    playRun(0, 0);
    SaveMeLayer* offer = endRun();
    // Counted with the slide, more than 4.5 seconds of the countdown are gone, so under 10 percent
    // is left. The half second further down then runs it out.
    play(5.5f);
    ASSERT_LT(offer->getCountdownBar()->getPercentage(), SaveMeLayer::STORE_MIN_PERCENTAGE);
    tap(offer->getSaveButton());
    EXPECT_FALSE(data.isWaitingForRevive());
    EXPECT_FALSE(GameStatus::p_isSwitchingScene);
    EXPECT_TRUE(data.isGameOver());
    play(0.5f);
    EXPECT_TRUE(resultShown());
}

TEST_F(SaveMeLayerTest, TheBackKeyDoesNothingWhileTheOfferSlidesInAndDeclinesItAfterwards) {
    playRun(0, 0);
    game->showSaveMe();
    frame();
    // Pressed one frame into the slide. The single click counted at the end shows that this press
    // made no sound either.
    back();
    EXPECT_EQ(topLayer(), game->getPanels().getSaveMeLayer());
    play(PANEL_SECONDS);
    back();
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), 1u);
}

TEST_F(SaveMeLayerTest, TheCloseButtonDeclinesAndTheResultSlidesInWithTheQuestsBesideIt) {
    playRun(0, 0);
    SaveMeLayer* offer = endRun();
    tap(offer->getCloseButton());
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{true, 3}));
    EXPECT_EQ(host.showAdCount(), 1);
    play(PANEL_SECONDS);
    // The layers change places at once on the tap, but the positions hold only after the slide.
    expectCentreAt(offer, 512, 307 - 614);
    expectCentreAt(game->getPanels().getResultLayer(), 512, 307);
    expectCentreAt(game->getPanels().getQuestLayer(), 512 + 200, 307 + 53);
}

// The next start would give the crystals back, so a continue paid with them is not granted.
TEST_F(SaveMeLayerTest, AContinueWhosePaymentCannotBeSavedIsNotGranted) {
    startWith({{GameSave::CRYSTAL_COUNT, 5}});
    playRun(0, 0);
    SaveMeLayer* offer = endRun();
    host.setFailing(true);
    // Repeated taps show that a refused payment leaves nothing behind: no crystal taken in memory
    // and no step up in price.
    for (int tapCount = 0; tapCount < 3; ++tapCount) tap(offer->getSaveButton());

    EXPECT_TRUE(data.isGameOver());
    EXPECT_EQ(data.getReviveCount(), 1);
    EXPECT_EQ(save.getCrystal(), 5);
    EXPECT_EQ(offer->getOwnedLabel()->getString(),
              LocalizationManager::getInstance()->getLocalizedString("progress_unsaved"));
    play(6.f);
    EXPECT_TRUE(resultShown()) << "the countdown goes on and ends the run";
    host.setFailing(false);
}

TEST_F(SaveMeLayerTest, AContinuePaidWithTheRunsCrystalsAloneNeedsNoSave) {
    // Nothing is put in the save, so the price of 1 comes out of the run's 2 crystals and the
    // failing host does not stand in the way.
    playRun(2, 0);
    SaveMeLayer* offer = endRun();
    host.setFailing(true);
    tap(offer->getSaveButton());
    EXPECT_FALSE(data.isGameOver());
    EXPECT_EQ(data.getGameCrystal(), 1);
    host.setFailing(false);
}

}  // namespace
