#include "animation/HeroStroke.h"

#include <cmath>
#include <numbers>

#include "animation/Action.h"
#include "animation/HeroRestPoses.h"
#include "animation/ImageDelegate.h"
#include "animation/Transform.h"
#include "engine/scene/Sprite.h"

namespace HeroStroke {

namespace {

// Key times shared by the tracks (seconds). Poses pass to the next within about 0.00002 s.
constexpr float T0 = 0.f, T1 = 0.041667f, T1B = 0.041687f, T2 = 0.083354f, T2B = 0.083375f, T3 = 0.125041f,
                T3B = 0.125062f, T4 = 0.166729f, T4B = 0.16675f, END = DURATION;

// Rest pose, the first stroke's start: position, rotation, scale and registration of every part.
struct Placement {
    double x, y, rotation, scaleX, scaleY, regX, regY;
};
constexpr const HeroParts::Placement& restOf(HeroPart part) {
    for (const HeroParts::Placement& p : HeroRestPoses::STROKE)
        if (p.part == part) return p;
    return HeroRestPoses::STROKE[0];
}
constexpr Placement rest(HeroPart part) {
    const HeroParts::Placement& p = restOf(part);
    return {p.x, p.y, p.rotation, p.scaleX, p.scaleY, p.regX, p.regY};
}
const Placement REST_RIGHT_BOOT = rest(HeroPart::RIGHT_BOOT);
const Placement REST_RIGHT_LEG = rest(HeroPart::RIGHT_LEG);
const Placement REST_LEFT_BOOT = rest(HeroPart::LEFT_BOOT);
const Placement REST_LEFT_LEG = rest(HeroPart::LEFT_LEG);
const Placement REST_BODY = rest(HeroPart::BODY);
const Placement REST_HEAD = rest(HeroPart::HEAD);
const Placement REST_RIGHT_ARM = rest(HeroPart::RIGHT_ARM);
const Placement REST_RIGHT_HAND = rest(HeroPart::RIGHT_HAND);
const Placement REST_RIGHT_GLOVE = rest(HeroPart::RIGHT_GLOVE);
const Placement REST_LEFT_ARM = rest(HeroPart::LEFT_ARM);
const Placement REST_LEFT_HAND = rest(HeroPart::LEFT_HAND);
const Placement REST_LEFT_GLOVE = rest(HeroPart::LEFT_GLOVE);
constexpr double GLOW_SCALE = 0.2995, GLOW_REG_X = 126.95, GLOW_REG_Y = 211.05;

constexpr BodyPose REST_BODY_POSE{};
// The sword held still, no turn in the fist.
constexpr SwordPose swordAtRest() {
    const HeroParts::Placement& p = restOf(HeroPart::WEAPON);
    return {static_cast<float>(p.x),        static_cast<float>(p.y),
            static_cast<float>(p.rotation), static_cast<float>(p.scaleX),
            static_cast<float>(p.scaleY),   static_cast<float>(p.regX),
            static_cast<float>(p.regY),     0.f};
}
constexpr SwordPose REST_SWORD = swordAtRest();
constexpr GlowPose REST_GLOW{74.702f, 106.656f, -56.607f, 0.f};

// The first stroke: a raised sword brought down in front of the hero, to his right.
constexpr BodyPose ONE_FOLLOW_THROUGH{7, 3, 1.5f, -1.5f, 6, -6, 20, -5};
constexpr SwordPose ONE_SWORD_END{125.962f, 124.799f, 150.164f, 0.399f, 0.399f, 45.9f, 199.25f, 65};
constexpr GlowPose ONE_GLOW_CUT{126.f, 118.f, -56.607f, 1.f};
constexpr GlowPose ONE_GLOW_AFTER{126.f, 118.f, -56.607f, 0.f};

// The second stroke starts where the first ends, but with the sword turned back in the fist.
constexpr SwordPose turnedBack(SwordPose pose, float rotation) {
    pose.rotation = rotation;
    return pose;
}

const Stroke FIRST{
    .body =
        {
            //  lean nod shift x, y  right leg, left leg  right arm, elbow
            {T0, T2, REST_BODY_POSE},                    // ready, sword raised
            {T2B, T3, {-6, -4, -1, 2, -8, 8, 12, 10}},   // leans back to gather
            {T3B, T4, {10, 6, 2, -2, 12, -10, 24, -8}},  // throws the body into the cut
            {T4B, END, ONE_FOLLOW_THROUGH},              // follows through
        },
    .sword =
        {
            //  grip x, y   rotation  scale x, y   registration  fist turn
            {T0, T1, REST_SWORD},
            {T1B, T2, {76.847f, 162.436f, 54.368f, 0.3994f, 0.3995f, 45.85f, 199.5f, 8}},    // lifts
            {T2B, T3, {67.205f, 153.159f, 45.029f, 0.3997f, 0.3997f, 46.1f, 199.35f, 4}},    // draws back
            {T3B, T4, {126.709f, 123.651f, 154.426f, 0.3991f, 0.3991f, 45.9f, 199.2f, 70}},  // the cut
            {T4B, END, ONE_SWORD_END},                                                       // settles
        },
    .glow =
        {
            //  position    rotation   shown
            {T0, 0.125f, REST_GLOW},
            {0.125021f, 0.166666f, ONE_GLOW_CUT},  // the arc of the cut
            {0.166708f, END, ONE_GLOW_AFTER},
        },
};

// The second stroke: the sword, turned back in the fist, swept up over the head and back to where
// the first stroke starts.
const Stroke SECOND{
    .body =
        {
            {T0, T1, ONE_FOLLOW_THROUGH},
            {T1B, T2, {12, 4, 2, -2, 10, -12, 30, 0}},           // crouches under the sword
            {T2B, T3, {-8, -6, -1.5f, 2.5f, -10, 10, -15, 15}},  // rises into the sweep
            {T3B, END, REST_BODY_POSE},
        },
    .sword =
        {
            {T0, T1, turnedBack(ONE_SWORD_END, 40.836f)},
            {T1B, T2, {131.f, 118.f, 70.f, 0.3985f, 0.3985f, 45.95f, 199.3f, 80}},   // low on the right
            {T2B, T3, {88.f, 162.f, -40.f, 0.398f, 0.398f, 46.f, 199.3f, -20}},      // over the head
            {T3B, T4, {80.f, 160.f, -75.f, 0.3985f, 0.3985f, 46.05f, 199.3f, -30}},  // out to the left
            {T4B, END, REST_SWORD},
        },
    .glow =
        {
            {T0, T2, ONE_GLOW_AFTER},
            {T2B, T3, {100.f, 130.f, -19.78f, 1.f}},
            {T3B, T4, {96.f, 132.f, 14.536f, 0.23f}},  // any value above 0 shows it
            {T4B, END, REST_GLOW},
        },
};

struct Point {
    double x, y;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point at(const Placement& p) { return {p.x, p.y}; }
Point gripOf(const SwordPose& s) { return {s.x, s.y}; }

// Clockwise on screen, as the engine turns nodes.
Point turned(Point v, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r)};
}

// Clockwise from straight up.
double heading(Point v) { return std::atan2(v.x, v.y) * 180.0 / std::numbers::pi; }

// The turn from one heading to another, the short way round.
double turnBetween(double from, double to) { return std::remainder(to - from, 360.0); }

Placement moved(const Placement& rest, Point position, double rotation) {
    Placement p = rest;
    p.x = position.x;
    p.y = position.y;
    p.rotation = rotation;
    return p;
}

// The parts' placements in one pose, in symbol order.
struct Frame {
    Placement part[SYMBOL_COUNT];
};

enum Index {
    RIGHT_BOOT,
    RIGHT_LEG,
    LEFT_BOOT,
    LEFT_LEG,
    BODY,
    WEAPON,
    GLOW,
    HEAD,
    RIGHT_ARM,
    RIGHT_HAND,
    RIGHT_GLOVE,
    LEFT_ARM,
    LEFT_HAND,
    LEFT_GLOVE
};

Point shift(const BodyPose& b) { return {b.shiftX, b.shiftY}; }

// A point of the upper body after the lean about the hip and the shift.
Point leaned(const BodyPose& b, Point p) {
    const Point hip = at(REST_BODY);
    return hip + turned(p - hip, b.lean) + shift(b);
}

void placeBody(const BodyPose& b, Frame& f) {
    f.part[BODY] = moved(REST_BODY, at(REST_BODY) + shift(b), REST_BODY.rotation + b.lean);
    f.part[HEAD] = moved(REST_HEAD, leaned(b, at(REST_HEAD)), REST_HEAD.rotation + b.lean + b.nod);
    struct Leg {
        Index leg, boot;
        const Placement &restLeg, &restBoot;
        double turn;
    };
    for (const Leg& l : {Leg{RIGHT_LEG, RIGHT_BOOT, REST_RIGHT_LEG, REST_RIGHT_BOOT, b.rightLegTurn},
                         Leg{LEFT_LEG, LEFT_BOOT, REST_LEFT_LEG, REST_LEFT_BOOT, b.leftLegTurn}}) {
        const Point hip = at(l.restLeg) + shift(b);
        f.part[l.leg] = moved(l.restLeg, hip, l.restLeg.rotation + l.turn);
        f.part[l.boot] = moved(l.restBoot, hip + turned(at(l.restBoot) - at(l.restLeg), l.turn),
                               l.restBoot.rotation + l.turn);
    }
    const double arm = b.lean + b.rightArmTurn, forearm = arm + b.rightElbowTurn;
    const Point shoulder = leaned(b, at(REST_RIGHT_ARM));
    const Point elbow = shoulder + turned(at(REST_RIGHT_HAND) - at(REST_RIGHT_ARM), arm);
    const Point fist = elbow + turned(at(REST_RIGHT_GLOVE) - at(REST_RIGHT_HAND), forearm);
    f.part[RIGHT_ARM] = moved(REST_RIGHT_ARM, shoulder, REST_RIGHT_ARM.rotation + arm);
    f.part[RIGHT_HAND] = moved(REST_RIGHT_HAND, elbow, REST_RIGHT_HAND.rotation + forearm);
    f.part[RIGHT_GLOVE] = moved(REST_RIGHT_GLOVE, fist, REST_RIGHT_GLOVE.rotation + forearm);
}

// The left arm swings from the shoulder towards the fist and the forearm turns to meet it.
void placeSwordArm(const BodyPose& b, const SwordPose& s, Frame& f) {
    const Point fist = gripOf(s) + turned(at(REST_LEFT_GLOVE) - gripOf(REST_SWORD), s.fistTurn);
    const Point shoulder = leaned(b, at(REST_LEFT_ARM));
    const double swing =
        turnBetween(heading(at(REST_LEFT_GLOVE) - at(REST_LEFT_ARM)), heading(fist - shoulder));
    const Point elbow = shoulder + turned(at(REST_LEFT_HAND) - at(REST_LEFT_ARM), swing);
    const Point restForearm = turned(at(REST_LEFT_GLOVE) - at(REST_LEFT_HAND), swing);
    const double bend = turnBetween(heading(restForearm), heading(fist - elbow));
    f.part[LEFT_ARM] = moved(REST_LEFT_ARM, shoulder, REST_LEFT_ARM.rotation + swing);
    f.part[LEFT_HAND] = moved(REST_LEFT_HAND, elbow, REST_LEFT_HAND.rotation + swing + bend);
    f.part[LEFT_GLOVE] = moved(REST_LEFT_GLOVE, fist, REST_LEFT_GLOVE.rotation + s.fistTurn);
    f.part[WEAPON] = {s.x, s.y, s.rotation, s.scaleX, s.scaleY, s.regX, s.regY};
}

template <typename Pose>
const Pose& poseAt(const std::vector<Held<Pose>>& track, float time) {
    for (const Held<Pose>& held : track)
        if (time <= held.end) return held.pose;
    return track.back().pose;
}

// Which table moves a symbol: the body's, the sword arm's or the glow's.
enum class Source { BODY, SWORD, GLOW };

Source sourceOf(int symbol) {
    switch (symbol) {
        case WEAPON:
        case LEFT_ARM:
        case LEFT_HAND:
        case LEFT_GLOVE:
            return Source::SWORD;
        case GLOW:
            return Source::GLOW;
        default:
            return Source::BODY;
    }
}

void appendKey(std::vector<float>& keys, float time, const Placement& p, double visibility) {
    for (double value : {double(time), p.x, p.y, p.rotation, p.scaleX, p.scaleY, p.regX, p.regY, visibility})
        keys.push_back(static_cast<float>(value));
}

template <typename Pose, typename Place>
void appendTrack(std::vector<float>& keys, const std::vector<Held<Pose>>& track, Place place) {
    for (const Held<Pose>& held : track) {
        double visibility = 1.0;
        const Placement p = place(held, visibility);
        appendKey(keys, held.start, p, visibility);
        appendKey(keys, held.end, p, visibility);
    }
}

void appendSymbol(std::vector<float>& keys, const Stroke& stroke, int symbol) {
    switch (sourceOf(symbol)) {
        case Source::BODY:
            appendTrack(keys, stroke.body, [symbol](const Held<BodyPose>& held, double&) {
                Frame f{};
                placeBody(held.pose, f);
                return f.part[symbol];
            });
            break;
        case Source::SWORD:
            appendTrack(keys, stroke.sword, [&stroke, symbol](const Held<SwordPose>& held, double&) {
                Frame f{};
                placeSwordArm(poseAt(stroke.body, held.start), held.pose, f);
                return f.part[symbol];
            });
            break;
        case Source::GLOW:
            appendTrack(keys, stroke.glow, [](const Held<GlowPose>& held, double& visibility) {
                const GlowPose& g = held.pose;
                visibility = g.visibility;
                return Placement{g.x, g.y, g.rotation, GLOW_SCALE, GLOW_SCALE, GLOW_REG_X, GLOW_REG_Y};
            });
            break;
    }
}

}  // namespace

const Stroke& first() { return FIRST; }
const Stroke& second() { return SECOND; }

const HeroPart* parts() {
    static const HeroPart order[SYMBOL_COUNT] = {
        HeroPart::RIGHT_BOOT, HeroPart::RIGHT_LEG,  HeroPart::LEFT_BOOT,   HeroPart::LEFT_LEG,
        HeroPart::BODY,       HeroPart::WEAPON,     HeroPart::SWORD_GLOW,  HeroPart::HEAD,
        HeroPart::RIGHT_ARM,  HeroPart::RIGHT_HAND, HeroPart::RIGHT_GLOVE, HeroPart::LEFT_ARM,
        HeroPart::LEFT_HAND,  HeroPart::LEFT_GLOVE,
    };
    return order;
}

Keys keysOf(const Stroke& stroke) {
    Keys keys;
    for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
        const int offset = static_cast<int>(keys.values.size());
        appendSymbol(keys.values, stroke, symbol);
        keys.offsets.push_back(offset);
        keys.counts.push_back(static_cast<int>(keys.values.size()) - offset);
    }
    return keys;
}

void build(Action* action, ImageDelegate& delegate, const Keys& keys) {
    for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
        engine::Sprite* sprite = HeroParts::create(delegate, parts()[symbol]);
        if (!sprite) continue;
        const float* key = &keys.values[static_cast<std::size_t>(keys.offsets[symbol])];
        action->addAnima(new Transform(sprite, key, keys.counts[symbol], DURATION));
        const engine::Size& size = sprite->getContentSize();
        sprite->setAnchorPoint(
            Transform::registrationAnchor(key[Transform::REG_X], key[Transform::REG_Y], size));
        sprite->setPosition(key[Transform::X], key[Transform::Y]);
        sprite->setRotation(key[Transform::ROTATION]);
        sprite->setScaleX(key[Transform::SCALE_X]);
        sprite->setScaleY(key[Transform::SCALE_Y]);
    }
}

}  // namespace HeroStroke
