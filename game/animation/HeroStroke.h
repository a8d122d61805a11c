#pragma once

#include <vector>

#include "animation/HeroParts.h"

class Action;
class ImageDelegate;

// The two sword strokes as poses of the puppet, turned into the key arrays of their clips. Each pose
// is held for an interval; a pose row says how the puppet differs from the rest pose the first stroke
// starts in, so the rows read as motion and can be changed as such.
namespace HeroStroke {

constexpr float DURATION = 0.208333f;
constexpr int SYMBOL_COUNT = 14;

// Puppet-wide motion, held by the body, head, legs and right arm (degrees clockwise, points).
struct BodyPose {
    float lean;  // upper body and arms turn about the hip
    float nod;   // the head's own extra turn
    float shiftX, shiftY;
    float rightLegTurn, leftLegTurn;  // each leg with its boot, about the hip joint
    float rightArmTurn;               // the whole right arm about the shoulder
    float rightElbowTurn;             // the glove about the elbow
};

// The sword's grip as the clip data places it. The left arm reaches from the shoulder to the fist
// round the grip; the fist turns by its own amount, so the sword may spin in the hand.
struct SwordPose {
    float x, y, rotation;
    float scaleX, scaleY;
    float regX, regY;
    float fistTurn;
};

struct GlowPose {
    float x, y, rotation;
    float visibility;
};

// A held pose: from one key time to the next.
template <typename Pose>
struct Held {
    float start, end;
    Pose pose;
};

struct Stroke {
    std::vector<Held<BodyPose>> body;
    std::vector<Held<SwordPose>> sword;
    std::vector<Held<GlowPose>> glow;
};

const Stroke& first();
const Stroke& second();

// The parts of a stroke clip, in symbol order.
const HeroPart* parts();

// The 14 key arrays stored back to back in symbol order, and where each begins.
struct Keys {
    std::vector<float> values;
    std::vector<int> offsets;
    std::vector<int> counts;
};
Keys keysOf(const Stroke& stroke);

// Makes each symbol with a Transform track of its keys and puts it in the pose of its first key.
void build(Action* action, ImageDelegate& delegate, const Keys& keys);

}  // namespace HeroStroke
