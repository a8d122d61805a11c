/*
 * Builds the icon and optional number shown for an eaten bottle, together with the fade sequences
 * that play on them. create makes the nodes and keeps the sequences, addTo hangs the nodes under
 * the prop, and show places and starts them. addTo, hideOffScreen and show use the icon without a
 * check, so create must come first. The sequence that ends the display calls back into the prop to
 * take it off the screen.
 */
#include "props/PropReward.h"

#include "app/Screen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "props/BasicProp.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"

namespace {

constexpr float FADE_IN_TIME = 0.5f;
constexpr float STAY_TIME = 0.5f;
constexpr float FADE_OUT_TIME = 1.f;
constexpr std::uint8_t OPAQUE = 255;

// The whole sequence lasts 0.5 + 0.5 + 1 = 2 seconds. A null prop gives a plain fade with no
// callback.
engine::NodeAction* fade(BasicProp* propToRemove) {
    std::vector<engine::FiniteTimeAction*> steps{engine::FadeIn::create(FADE_IN_TIME),
                                                 engine::DelayTime::create(STAY_TIME),
                                                 engine::FadeOut::create(FADE_OUT_TIME)};
    // Added last, so the prop goes only after the fade-out has finished.
    if (propToRemove) steps.push_back(engine::CallFunc::create(propToRemove, &BasicProp::removeFromScreen));
    return engine::Sequence::create(steps);
}

// Stopping first lets a repeated show begin from the start instead of running two fades at once.
void restart(engine::Node* node, engine::NodeAction* action) {
    node->stopAllActions();
    node->runAction(action);
}

}  // namespace

PropReward::~PropReward() {
    // The sequences call back into the prop; none may run on once it is gone.
    stopSequences();
}

// The checks cover a reward that was never created and one that has no label.
void PropReward::stopSequences() {
    if (m_icon && m_iconSequence) m_icon->stopAction(m_iconSequence);
    if (m_label && m_labelSequence) m_label->stopAction(m_labelSequence);
}

void PropReward::createIcon(BasicProp* prop, const char* icon) {
    m_icon = ResourceManager::getInstance()->createSpriteOrPlaceholder(prop, icon);
}

void PropReward::create(BasicProp* prop, const char* icon) {
    createIcon(prop, icon);
    m_iconSequence = engine::Retained<engine::NodeAction>::retain(fade(prop));
}

void PropReward::create(BasicProp* prop, const char* icon, const char* digits, char firstChar,
                        const std::string& text) {
    createIcon(prop, icon);
    m_label = ResourceManager::getInstance()->createDigitLabel(prop, text.c_str(), digits, firstChar, false);
    // Just one of the two sequences carries the callback: the label's, or the icon's when no label
    // could be made. The prop is therefore removed once.
    m_iconSequence = engine::Retained<engine::NodeAction>::retain(fade(m_label ? nullptr : prop));
    if (m_label) m_labelSequence = engine::Retained<engine::NodeAction>::retain(fade(prop));
}

void PropReward::addTo(BasicProp* prop) {
    prop->addChild(m_icon);
    // As a child of the icon, the label moves and hides with it.
    if (m_label) m_icon->addChild(m_label);
}

void PropReward::hideOffScreen() {
    m_icon->setVisible(false);
    m_icon->setPosition(-Screen::DESIGN_WIDTH, -Screen::DESIGN_HEIGHT);
}

void PropReward::placeLabel(LabelSide side, const engine::Vec2& offset) {
    if (!m_label) return;
    if (side == LabelSide::LEFT) {
        LayoutUtil::layoutParentLeft(m_label, offset.x, offset.y);
    } else {
        LayoutUtil::layoutParentRight(m_label, offset.x, offset.y);
    }
}

void PropReward::setText(const std::string& text) {
    if (m_label) m_label->setString(text);
}

void PropReward::show(const engine::Vec2& position) {
    m_icon->setPosition(position);
    m_icon->setVisible(true);
    m_icon->setOpacity(OPAQUE);
    restart(m_icon, m_iconSequence);
    if (!m_label) return;
    m_label->setOpacity(OPAQUE);
    restart(m_label, m_labelSequence);
}
