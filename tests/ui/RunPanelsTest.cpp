/*
 * Checks how a run's panels work together with its HUD, the layer manager and the hooks they
 * report to. Most tests use the fixture's real run and follow positions on the 1024 by 614 screen
 * as panels, quest boxes and the timer box move. Two step outside it: one gives standalone panels
 * a recording set of hooks, the other builds a RunPanels of its own for several frame sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Screen.h"
#include "engine/scene/LabelTTF.h"
#include "quests/BasicQuest.h"
#include "resources/ResourceName.h"
#include "run/RunPanels.h"
#include "ui/PanelFixture.h"
#include "ui/PauseLayer.h"
#include "ui/ResultLayer.h"
#include "ui/RunPanelHooks.h"
#include "ui/SaveMeLayer.h"
#include "ui/StartLayer.h"

namespace {

using RunPanelsTest = PanelFixture;

// Notes the calls by name in the order they arrive, so one comparison covers which hooks were
// called, how often and in what sequence.
class RecordingRunPanelHooks : public RunPanelHooks {
  public:
    void startGame() override { calls.push_back("startGame"); }
    void resumeGame() override { calls.push_back("resumeGame"); }
    void reviveHero() override { calls.push_back("reviveHero"); }
    void showResult() override { calls.push_back("showResult"); }
    // A query, not an action, so it is answered from the field below and leaves no entry in calls.
    bool isSwitchingLayer() const override { return switching; }
    void saveQuest() override { calls.push_back("saveQuest"); }
    void checkQuestCoin() override { calls.push_back("checkQuestCoin"); }

    std::vector<std::string> calls;
    bool switching = true;
};

TEST_F(RunPanelsTest, ANewRunParksItsPanelsBelowTheScreenAndShowsItsQuestsInThePanelAndTheBoxes) {
    UILayerManager* stack = UILayerManager::getInstance();
    const Layer* panels[] = {game->getPanels().getQuestLayer(), game->getPanels().getPauseLayer(),
                             game->getPanels().getSaveMeLayer(), game->getPanels().getResultLayer()};
    for (const Layer* panel : panels) {
        EXPECT_TRUE(stack->containsLayer(const_cast<Layer*>(panel)));
        EXPECT_EQ(panel->getParent(), game);
        EXPECT_EQ(panel->getZOrder(), 4);
    }
    // The quest panel is the exception: it stands on the screen from the start, 40 above the
    // centre, while the other three wait one screen height lower, at -307.
    expectCentreAt(game->getPanels().getQuestLayer(), 512, 307 + 40);
    for (const Layer* parked : {panels[1], panels[2], panels[3]}) expectCentreAt(parked, 512, 307 - 614);

    for (int i = 0; i < RunHud::QUEST_BOX_COUNT; ++i) {
        BasicQuest* banner = game->getPanels().getQuestLayer()->getCurrentQuest(i);
        ASSERT_NE(banner, nullptr);
        // The banners belong to the quest layer's quests, but their nodes hang in the HUD's boxes
        // and so move with them; the description sits one level deeper than the sprite.
        EXPECT_EQ(banner->getSprite()->getParent(), game->getHud().getQuestBox(i));
        EXPECT_EQ(banner->getQuestDescription()->getParent()->getParent(), game->getHud().getQuestBox(i));
        EXPECT_GT(centreOnScreen(game->getHud().getQuestBox(i)).y, 614.f) << "waiting above the top edge";
    }
}

TEST_F(RunPanelsTest, StartingSlidesTheQuestPanelDownOffTheScreen) {
    // Calls startGame() without the extra tap of launch(), so the slide comes from the start
    // alone.
    game->startGame();
    play(PANEL_SECONDS);
    // One screen height down from its place at 347, which gives -267.
    expectCentreAt(game->getPanels().getQuestLayer(), 512, 307 + 40 - 614);
}

TEST_F(RunPanelsTest, AQuestAchievedDuringTheRunIsAnnouncedInItsBoxForFourSeconds) {
    launch();
    frame();
    // Read before the quest is achieved: it is the place the first box must return to and the
    // second must never leave.
    const float waiting = centreOnScreen(game->getHud().getQuestBox(0)).y;
    fly(500.5f);
    frame();
    BasicQuest* banner = game->getPanels().getQuestLayer()->getCurrentQuest(0);
    EXPECT_TRUE(banner->isQuestAchieved());
    EXPECT_TRUE(banner->getQuestAchievedSprite()->isVisible());
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::QUEST_FINISHED), 1u);
    play(RunHud::QUESTS_MOVE_TIME + 1.f);
    const float hearts = game->getHud().getHeart(0)->getBoundingBox().getMinY();
    EXPECT_LE(game->getHud().getQuestBox(0)->getBoundingBox().getMaxY(), hearts) << "under the hearts";
    // Together with the check above, this puts the box's top edge less than 10 points below the
    // hearts.
    EXPECT_GT(game->getHud().getQuestBox(0)->getBoundingBox().getMaxY(), hearts - 10.f);
    EXPECT_NEAR(centreOnScreen(game->getHud().getQuestBox(1)).y, waiting, 0.01f);
    play(RunHud::QUESTS_DISPLAY_TIME);
    EXPECT_NEAR(centreOnScreen(game->getHud().getQuestBox(0)).y, waiting, 0.01f);
}

TEST_F(RunPanelsTest, TheTimerBoxLeavesOnceTheTimedQuestIsAchieved) {
    // The group must be saved before newRun(), as the run from SetUp() already has its quests. In
    // group 3 the second quest, index 1, is the timed one.
    startWith({{GameSave::QUEST_GROUP, 3}});
    newRun();
    launch();
    frame();
    EXPECT_TRUE(game->isNeedShowTime());
    EXPECT_TRUE(game->getHud().getTimerBox()->isVisible());
    fly(500.5f);
    frame();
    EXPECT_TRUE(game->getPanels().getQuestLayer()->getCurrentQuest(1)->isQuestAchieved());
    EXPECT_FALSE(game->isNeedShowTime());
    // The box stays for its display time and then moves out, so it is hidden only after both, with
    // 0.1 seconds to spare.
    play(RunHud::TIME_DISPLAY_TIME + RunHud::TIME_MOVE_TIME + 0.1f);
    EXPECT_FALSE(game->getHud().getTimerBox()->isVisible());
}

TEST_F(RunPanelsTest, AContinuePaidWhileTheOfferSlidesInStillTakesTheOfferOffTheScreen) {
    save.increaseCrystal(1);
    launch();
    frame();
    game->showSaveMe();
    // Two frames instead of PANEL_SECONDS, so the tap comes while the offer is still sliding in.
    frame();
    frame();
    tap(game->getPanels().getSaveMeLayer()->getSaveButton());
    ASSERT_FALSE(data.isGameOver());
    play(PANEL_SECONDS);
    expectCentreAt(game->getPanels().getSaveMeLayer(), 512, 307 - 614);
    // The interrupted slide must also clear this state, since the offer ignores the back key while
    // a switch is reported.
    EXPECT_FALSE(game->isSwitchingLayer());
}

TEST_F(RunPanelsTest, APanelAnswersToTheHooksItWasCreatedWithNotToTheLayerItSitsOn) {
    RecordingRunPanelHooks run;
    StartLayer* start = StartLayer::create(&run);
    PauseLayer* pause = PauseLayer::create(&run);
    SaveMeLayer* saveMe = SaveMeLayer::create(&run);
    ResultLayer* result = ResultLayer::create(&run);
    ASSERT_TRUE(start && pause && saveMe && result);
    EXPECT_EQ(start->getParent(), nullptr);

    GameStatus::p_isGameStarted = false;
    EXPECT_TRUE(start->onTouchBegan(nullptr));
    pause->onKeyBackClicked();
    // Ignored, because the hooks still report a switch; the same key after the flag is cleared
    // asks for the result. That is why five actions leave four entries in calls.
    saveMe->onKeyBackClicked();
    run.switching = false;
    saveMe->onKeyBackClicked();
    result->checkQuestCoin();
    EXPECT_EQ(run.calls,
              (std::vector<std::string>{"startGame", "resumeGame", "showResult", "checkQuestCoin"}));
    EXPECT_FALSE(GameStatus::p_isGameStarted) << "the run layer was not asked";
    // The panels hold a pointer to the local hooks, so they leave the manager before run goes out
    // of scope.
    for (Layer* panel : std::initializer_list<Layer*>{start, pause, saveMe, result})
        UILayerManager::getInstance()->removeLayer(panel);
}

// A 4:3 frame is 768 design points high and nothing heightens the dim layer there: it must be built
// that tall, or a bright strip shows above every open panel.
TEST_F(RunPanelsTest, TheDimLayerCoversTheWholeFrame) {
    struct Case {
        float width, height;
    } cases[] = {{1024, 768}, {1280, 720}, {2400, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        // Screen holds global state, so it is set up anew for each size before the panels are
        // built and laid out from it.
        Screen::init(c.width, c.height);
        const Screen* screen = Screen::getCurrentScreen();
        RunPanels panels(nullptr, nullptr);
        panels.leaveLayerStack();
        // A bare node is enough as the parent, as only the dim layer is added and measured.
        engine::Node* run = engine::Node::create();
        panels.addDimLayer(run, 3);
        panels.layout();
        const engine::Rect covered = panels.getDimLayer()->getBoundingBox();
        // Reaching beyond the frame is fine; a gap on one of the four sides is not.
        EXPECT_LE(covered.getMinY(), 0.f);
        EXPECT_GE(covered.getMaxY(), screen->getScaledDesignedHeight());
        EXPECT_LE(covered.getMinX(), 0.f);
        EXPECT_GE(covered.getMaxX(), screen->getScaledDesignedWidth());
    }
    // Puts back the design size that the other tests' coordinates rely on. The loop uses EXPECT
    // checks only, so a failed case still gets here.
    Screen::init(Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT);
}

}  // namespace
