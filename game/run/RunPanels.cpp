#include "run/RunPanels.h"

#include <algorithm>
#include <initializer_list>

#include "app/Screen.h"
#include "app/Units.h"
#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/LayerColor.h"
#include "resources/LayoutUtil.h"
#include "ui/PanelBuilder.h"
#include "ui/PauseLayer.h"
#include "ui/QuestLayer.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/StartLayer.h"
#include "ui/UILayerManager.h"

namespace {

constexpr std::uint8_t DIM_OPACITY = 100;

// Panels wait a whole screen below or above the run; a screen taller than the design is more than
// DESIGN_HEIGHT high, and a panel moved by less would still show.
float panelTravel() {
    const Screen* screen = Screen::getCurrentScreen();
    return screen ? std::max(Screen::DESIGN_HEIGHT, screen->getScaledDesignedHeight())
                  : Screen::DESIGN_HEIGHT;
}

float bannerOffset(float up, float down) { return PanelBuilder::isBannerUp() ? up : down; }

}  // namespace

RunPanels::RunPanels(QuestRunHooks* quests, RunPanelHooks* run)
    : m_questLayer(QuestLayer::create(quests)),
      m_startLayer(StartLayer::create(run)),
      m_pauseLayer(PauseLayer::create(run)),
      m_saveMeLayer(SaveMeLayer::create(run)),
      m_resultLayer(ResultLayer::create(run)),
      // As tall as the screen: on frames narrower than 3:2 nothing heightens it.
      m_dimLayer(
          engine::LayerColor::create({0, 0, 0, DIM_OPACITY}, 2 * Screen::DESIGN_WIDTH, panelTravel())) {}

bool RunPanels::isComplete() const {
    return m_questLayer && m_startLayer && m_pauseLayer && m_saveMeLayer && m_resultLayer;
}

void RunPanels::leaveLayerStack() {
    for (Layer* panel : std::initializer_list<Layer*>{m_questLayer, m_startLayer, m_pauseLayer, m_saveMeLayer,
                                                      m_resultLayer})
        if (panel) UILayerManager::getInstance()->removeLayer(panel);
}

// Parked panels take no input until they open.
void RunPanels::addPanels(engine::Node* run, int z) {
    for (Layer* panel : std::initializer_list<Layer*>{m_questLayer, m_startLayer, m_pauseLayer, m_saveMeLayer,
                                                      m_resultLayer})
        run->addChild(panel, z);
}

void RunPanels::addDimLayer(engine::Node* run, int z) { run->addChild(m_dimLayer, z); }

void RunPanels::layout() {
    LayoutUtil::fitScreen(m_dimLayer);
    LayoutUtil::layoutParentCenter(m_startLayer, 0, 0);
    LayoutUtil::layoutParentCenter(m_questLayer, 0, bannerOffset(60, 40));
    for (Layer* panel : std::initializer_list<Layer*>{m_saveMeLayer, m_resultLayer, m_pauseLayer})
        LayoutUtil::layoutParentBottom(panel, 0, -panelTravel());
}

void RunPanels::closeStart() {
    fadeDimLayer(0);
    slidePanel(m_questLayer, -panelTravel());
    slidePanel(m_startLayer, -panelTravel());
}

void RunPanels::openPause() {
    fadeDimLayer(DIM_OPACITY);
    slidePanelIn(m_questLayer, 0, panelTravel() + bannerOffset(80, 45));
    slidePanelIn(m_pauseLayer, 0, panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(m_pauseLayer);
    m_questLayer->refreshQuestDisplay();
}

void RunPanels::closePause() {
    fadeDimLayer(0);
    slidePanel(m_questLayer, panelTravel());
    slidePanel(m_pauseLayer, panelTravel());
}

void RunPanels::openSaveMe(std::function<void()> arrived) {
    fadeDimLayer(DIM_OPACITY);
    slidePanelIn(m_saveMeLayer, 0, panelTravel(), std::move(arrived));
    raiseSaveMe();
}

void RunPanels::raiseSaveMe() { UILayerManager::getInstance()->moveLayerToTop(m_saveMeLayer); }

void RunPanels::closeSaveMe() {
    fadeDimLayer(0);
    slidePanel(m_saveMeLayer, -panelTravel());
}

// The continue panel leaves under the result; the quests come in beside it and are settled.
void RunPanels::openResult() {
    slidePanel(m_saveMeLayer, -panelTravel());
    slidePanelIn(m_questLayer, 200, panelTravel() + bannerOffset(83, 53));
    slidePanelIn(m_resultLayer, 0, panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(m_resultLayer);
    // The run's coins and the quests' rewards are banked together.
    const GameSave::Batch banking;
    m_resultLayer->showResultData();
    m_questLayer->refreshQuestDisplay();
    m_questLayer->checkQuest();
}

void RunPanels::fadeDimLayer(std::uint8_t opacity) {
    m_dimLayer->runAction(engine::FadeTo::create(Units::PANEL_SLIDE_TIME, opacity));
}

void RunPanels::slidePanelIn(engine::Node* panel, float centerX, float centerY, std::function<void()> then) {
    finishPanelSlide(panel);
    LayoutUtil::layoutParentCenter(panel, centerX, centerY);
    slidePanel(panel, -panelTravel(), std::move(then));
}

void RunPanels::slidePanel(engine::Node* panel, float dy, std::function<void()> then) {
    finishPanelSlide(panel);
    engine::FiniteTimeAction* move = engine::MoveBy::create(Units::PANEL_SLIDE_TIME, {0, dy});
    engine::NodeAction* slide =
        then ? engine::Sequence::create({move, engine::CallFunc::create(std::move(then))}) : move;
    slide->setTag(PANEL_SLIDE_TAG);
    panel->runAction(slide);
}

// A slide starts where the previous one was going: one still under way (a quick second tap) ends at once.
void RunPanels::finishPanelSlide(engine::Node* panel) {
    engine::NodeAction* running = panel->getActionByTag(PANEL_SLIDE_TAG);
    if (!running) return;
    running->update(1.f);
    panel->stopAction(running);
}
