/*
 * Builds a clip that holds one still pose, read from a table of part placements.
 */
#include "animation/FlashHeroLaunch.h"

#include <iterator>

#include "animation/Action.h"
#include "animation/HeroParts.h"
#include "animation/ImageDelegate.h"

namespace {

using HeroParts::Placement;
using enum HeroPart;

// Back to front.
const Placement LAUNCH_POSE[] = {
    //  part        registration    position           rotation  scale x, y
    {RIGHT_BOOT, 32, 23.85f, 89.6f, 192.145f, 0, 0.3f, 0.3f},
    {RIGHT_LEG, 15.65f, 12.15f, 85.345f, 206.805f, 0, 0.3f, 0.3f},
    {LEFT_BOOT, 37, 35.35f, 56.2f, 186.395f, 0, 0.3f, 0.3f},
    {LEFT_LEG, 24, 12.85f, 62.45f, 204.395f, 0, 0.3f, 0.3f},
    {BODY, 54, 150.5f, 70.249f, 210.752f, 0, 0.3f, 0.3f},
    {WEAPON, 46.1f, 199.3f, 24.662f, 244.152f, 21.771f, 0.3999f, 0.3999f},
    {HEAD, 141.1f, 178.7f, 73.103f, 250.448f, -16.247f, 0.2998f, 0.2998f},
    {ROCKET, 60, 130, 75.2f, 130.3f, 0, 1.f, 1.f},
    {RIGHT_ARM, 9.05f, 6.8f, 84.705f, 240.599f, 21.9f, 0.2995f, 0.2995f},
    {RIGHT_HAND, 13.55f, 9.1f, 91.407f, 226.898f, 96.899f, 0.2995f, 0.2995f},
    {RIGHT_GLOVE, 25.2f, 25.5f, 77.699f, 227.596f, 111.9f, 0.2995f, 0.2995f},
    {LEFT_ARM, 32.75f, 12.5f, 57.695f, 235.451f, 45, 0.3f, 0.3f},
    {LEFT_HAND, 53.4f, 17.1f, 43.85f, 231.745f, 45, 0.3f, 0.3f},
    {LEFT_GLOVE, 48.1f, 30.4f, 28.704f, 238.998f, 45, 0.3f, 0.3f},
};

}  // namespace

Action* FlashHeroLaunch::createAction(ImageDelegate& delegate) {
    auto* action = new Action();
    // The delegate receives the clip before initAction uses that same delegate to build the parts;
    // keep this order.
    delegate.bindAction(action);
    initAction(action, delegate);
    // With a duration of 0, the first update with a positive dt sets the clock back to 0, marks
    // the clip finished and applies time 0.
    action->setDuration(0.f);
    return action;
}

void FlashHeroLaunch::initAction(Action* action, ImageDelegate& delegate) {
    // The count is taken from the table, so rows can be added or removed without touching this
    // call. Their order still matters, as it runs from back to front.
    HeroParts::buildFixedPose(action, delegate, LAUNCH_POSE, static_cast<int>(std::size(LAUNCH_POSE)));
}
