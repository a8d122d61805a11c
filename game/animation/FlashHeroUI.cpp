#include "animation/FlashHeroUI.h"

#include <iterator>

#include "animation/Action.h"
#include "animation/HeroParts.h"
#include "animation/ImageDelegate.h"

namespace {

using HeroParts::Placement;
using enum HeroPart;

constexpr float SCALE = 0.8f;

// Back to front; the sword is held in front of the body's left side, the body and head on top.
const Placement STANDING_POSE[] = {
    //  part        registration     position
    {RIGHT_BOOT, 37, 35.5f, 195.9f, 28.5f, 0, SCALE, SCALE},
    {RIGHT_LEG, 19, 12, 183.4f, 77.35f, 0, SCALE, SCALE},
    {LEFT_BOOT, 44.5f, 30.5f, 123.399f, 32.5f, 0, SCALE, SCALE},
    {LEFT_LEG, 19, 12, 130.4f, 76.85f, 0, SCALE, SCALE},
    {RIGHT_ARM, 8.25f, 13.25f, 189.05f, 166.55f, 0, SCALE, SCALE},
    {RIGHT_HAND, 12, 8.75f, 221.4f, 142.9f, 0, SCALE, SCALE},
    {RIGHT_GLOVE, 25.5f, 26.65f, 227.4f, 100.93f, 0, SCALE, SCALE},
    {LEFT_ARM, 31.75f, 12.25f, 123.4f, 165.55f, 0, SCALE, SCALE},
    {LEFT_HAND, 53.15f, 20, 102.469f, 128.55f, 0, SCALE, SCALE},
    {WEAPON, 43.75f, 195, 34.999f, 120.552f, 0, SCALE, SCALE},
    {LEFT_GLOVE, 42.5f, 32, 51.349f, 113.9f, 0, SCALE, SCALE},
    {BODY, 62, 154.8f, 157.399f, 87.812f, 0, SCALE, SCALE},
    {HEAD, 143, 189.25f, 158.498f, 204.602f, 0, SCALE, SCALE},
};

}  // namespace

Action* FlashHeroUI::createAction(ImageDelegate& delegate) {
    auto* action = new Action();
    delegate.bindAction(action);
    initAction(action, delegate);
    action->setDuration(0.f);
    return action;
}

void FlashHeroUI::initAction(Action* action, ImageDelegate& delegate) {
    HeroParts::buildFixedPose(action, delegate, STANDING_POSE, static_cast<int>(std::size(STANDING_POSE)));
}
