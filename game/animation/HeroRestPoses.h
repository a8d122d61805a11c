/*
 * Constant rows that pin a point of each part's picture, its registration, to a position in the
 * clip, then turn and scale the picture about it. HeroParts::buildFixedPose can walk such a table
 * from first row to last, so moving a row changes what covers what. HeroStroke looks up STROKE
 * rows by part and derives its moving poses from them, so an edit there shifts both strokes as
 * well.
 */
#pragma once

#include "animation/HeroParts.h"

// The hero's rest poses, back to front: the first stroke's start, the launch on the rocket and the
// equipment screen's standing hero. The clips are built from them and the asset generator draws its
// previews of the hero from them.
namespace HeroRestPoses {

using HeroParts::Placement;
using enum HeroPart;

//  part        registration     position           rotation  scale x, y
inline constexpr Placement STROKE[] = {
    {RIGHT_BOOT, 32.05, 23.95, 131.847, 91.898, -14.999, 0.3, 0.3},
    {RIGHT_LEG, 15.75, 12.15, 123.957, 104.952, -14.999, 0.3, 0.3},
    {LEFT_BOOT, 37, 35.35, 84.25, 101.703, 45, 0.3, 0.3},
    {LEFT_LEG, 24.05, 12.75, 101.447, 109.994, 45, 0.3, 0.3},
    {BODY, 54, 150.65, 110.602, 114.054, 14.999, 0.3, 0.3},
    {WEAPON, 46.05, 199.3, 75.193, 158.143, 36.773, 0.3999, 0.3998},
    {HEAD, 140.9, 178.85, 123.603, 151.704, -10.216, 0.2999, 0.2999},
    {RIGHT_ARM, 8.7, 6.95, 132.253, 139.149, -30, 0.3, 0.3},
    {RIGHT_HAND, 13.65, 9.2, 147.197, 135.994, -45, 0.3, 0.3},
    {RIGHT_GLOVE, 25.4, 25.65, 157.596, 126.996, -30, 0.3, 0.3},
    {LEFT_ARM, 32.75, 12.55, 104.852, 141.209, 60, 0.3, 0.3},
    {LEFT_HAND, 53.5, 17.05, 90.545, 141.194, 60, 0.3, 0.3},
    {LEFT_GLOVE, 48.2, 30.5, 77.756, 152.103, 60, 0.3, 0.3},
};

// The rocket is drawn at full scale and the other parts at about 0.3 or 0.4. Its registration (60,
// 130) is the centre of the 120 x 260 picture, so it spans x 15.2 to 135.2 and y 0.3 to 260.3. Its
// row follows the head and precedes the arms, which therefore cover it.
inline constexpr Placement LAUNCH[] = {
    {RIGHT_BOOT, 32, 23.85, 89.6, 192.145, 0, 0.3, 0.3},
    {RIGHT_LEG, 15.65, 12.15, 85.345, 206.805, 0, 0.3, 0.3},
    {LEFT_BOOT, 37, 35.35, 56.2, 186.395, 0, 0.3, 0.3},
    {LEFT_LEG, 24, 12.85, 62.45, 204.395, 0, 0.3, 0.3},
    {BODY, 54, 150.5, 70.249, 210.752, 0, 0.3, 0.3},
    {WEAPON, 46.1, 199.3, 24.662, 244.152, 21.771, 0.3999, 0.3999},
    {HEAD, 141.1, 178.7, 73.103, 250.448, -16.247, 0.2998, 0.2998},
    {ROCKET, 60, 130, 75.2, 130.3, 0, 1, 1},
    {RIGHT_ARM, 9.05, 6.8, 84.705, 240.599, 21.9, 0.2995, 0.2995},
    {RIGHT_HAND, 13.55, 9.1, 91.407, 226.898, 96.899, 0.2995, 0.2995},
    {RIGHT_GLOVE, 25.2, 25.5, 77.699, 227.596, 111.9, 0.2995, 0.2995},
    {LEFT_ARM, 32.75, 12.5, 57.695, 235.451, 45, 0.3, 0.3},
    {LEFT_HAND, 53.4, 17.1, 43.85, 231.745, 45, 0.3, 0.3},
    {LEFT_GLOVE, 48.1, 30.4, 28.704, 238.998, 45, 0.3, 0.3},
};

// Here the arms, weapon and gloves come before the body, which covers them where they overlap.
// Registrations differ from the other tables, so a position is only valid together with its own
// registration.
inline constexpr Placement STANDING[] = {
    {RIGHT_BOOT, 37, 35.5, 195.9, 28.5, 0, 0.8, 0.8},
    {RIGHT_LEG, 19, 12, 183.4, 77.35, 0, 0.8, 0.8},
    {LEFT_BOOT, 44.5, 30.5, 123.399, 32.5, 0, 0.8, 0.8},
    {LEFT_LEG, 19, 12, 130.4, 76.85, 0, 0.8, 0.8},
    {RIGHT_ARM, 8.25, 13.25, 189.05, 166.55, 0, 0.8, 0.8},
    {RIGHT_HAND, 12, 8.75, 221.4, 142.9, 0, 0.8, 0.8},
    {RIGHT_GLOVE, 25.5, 26.65, 227.4, 100.93, 0, 0.8, 0.8},
    {LEFT_ARM, 31.75, 12.25, 123.4, 165.55, 0, 0.8, 0.8},
    {LEFT_HAND, 53.15, 20, 102.469, 128.55, 0, 0.8, 0.8},
    {WEAPON, 43.75, 195, 34.999, 120.552, 0, 0.8, 0.8},
    {LEFT_GLOVE, 42.5, 32, 51.349, 113.9, 0, 0.8, 0.8},
    {BODY, 62, 154.8, 157.399, 87.812, 0, 0.8, 0.8},
    {HEAD, 143, 189.25, 158.498, 204.602, 0, 0.8, 0.8},
};

}  // namespace HeroRestPoses
