/*
 * Builds the hero's animation clips and compares them with tables of expected pictures, sizes, key
 * times and poses. Clips come from the fixture's build, which holds them until TearDown, and their
 * sprites are matched with the part tables by index, so the order of a table matters as much as
 * its contents. Tests about equipment save the levels before they build a clip. The stroke keys
 * are also checked without a clip, as one flat float array that timesOf and keyOf cut into symbols
 * and keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "HeroArtFixture.h"
#include "animation/Action.h"
#include "animation/FlashHeroAttackOne.h"
#include "animation/FlashHeroAttackTwo.h"
#include "animation/FlashHeroLaunch.h"
#include "animation/FlashHeroUI.h"
#include "animation/HeroParts.h"
#include "animation/HeroStroke.h"
#include "animation/ImageDelegate.h"
#include "animation/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Sprite;
// Floats in one key. The time comes first, so loops that compare poses run from 1 to K - 1 and
// leave it out.
constexpr int K = Transform::KEY_SIZE;

struct Part {
    const char* picture;  // the end of the path, level 1 unless a test saves other levels
    // The declared size, which is both the sprite's expected content size and the divisor that
    // turns a registration point into an anchor.
    float width, height;
};
const Part RIGHT_BOOT{"right_boot_1.png", 74, 71}, RIGHT_LEG{"right_leg_1.png", 38, 54},
    LEFT_BOOT{"left_boot_1.png", 74, 71}, LEFT_LEG{"left_leg_1.png", 38, 54}, BODY{"body_1.png", 124, 177},
    WEAPON{"weapon_1.png", 120, 250}, GLOW{"weapon_light_common.png", 254, 500}, HEAD{"head_1.png", 316, 226},
    ROCKET{"rocket_1.png", 120, 260}, RIGHT_ARM{"right_arm_common.png", 54, 49},
    RIGHT_HAND{"right_hand_common.png", 34, 60}, RIGHT_GLOVE{"right_glove_1.png", 51, 66},
    LEFT_ARM{"left_arm_common.png", 41, 62}, LEFT_HAND{"left_hand_common.png", 61, 50},
    LEFT_GLOVE{"left_glove_1.png", 85, 54};

// Listed in drawing order, back to front. The position in this list is also the symbol number in
// HeroStroke::Keys and the index into the rest poses below, so reordering it breaks all of them.
const std::vector<Part> STROKE_PARTS{RIGHT_BOOT,  RIGHT_LEG, LEFT_BOOT, LEFT_LEG,  BODY,
                                     WEAPON,      GLOW,      HEAD,      RIGHT_ARM, RIGHT_HAND,
                                     RIGHT_GLOVE, LEFT_ARM,  LEFT_HAND, LEFT_GLOVE};
// Positions in STROKE_PARTS, valid for the two strokes only: in the launch pose index 6 is the
// head, because that pose has no glow.
enum { I_WEAPON = 5, I_GLOW = 6 };

class HeroClipsTest : public HeroArtFixture {
  protected:
    // Gives back the reference each clip was created with, before the base fixture is torn down. A
    // test must therefore not release a clip it got from build.
    void TearDown() override {
        for (Action* clip : clips) clip->release();
        HeroArtFixture::TearDown();
    }
    // The clip is stored before it is returned, so it is released even when a failed ASSERT leaves
    // the test early.
    Action* build(Action* (*create)(ImageDelegate&)) {
        clips.push_back(create(delegate));
        return clips.back();
    }
    // A sprite without a texture gives an empty string, which then shows up as a plain mismatch
    // instead of a null access.
    static std::string pictureOf(const Sprite* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }

    ImageDelegate delegate;
    std::vector<Action*> clips;
};

// Compares by index, so a right picture in the wrong place fails too. On a size mismatch the
// ASSERT leaves only this helper, before the loop could index past the sprites; the calling test
// carries on.
void expectParts(const Action* clip, const std::vector<Part>& parts) {
    const auto& sprites = clip->getSpritesAll();
    ASSERT_EQ(sprites.size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string path = sprites[i]->getTexture() ? sprites[i]->getTexture()->getPath() : "";
        // Only the end of the path counts: "body_1.png" matches any path that ends in
        // "hero_body_1.png".
        EXPECT_TRUE(path.ends_with(std::string("hero_") + parts[i].picture)) << i << ": " << path;
        EXPECT_EQ(sprites[i]->getContentSize(), (engine::Size{parts[i].width, parts[i].height})) << i;
    }
}

TEST_F(HeroClipsTest, StrokesMoveTheirFourteenSymbolsBackToFront) {
    for (auto create : {FlashHeroAttackOne::createAction, FlashHeroAttackTwo::createAction}) {
        Action* clip = build(create);
        // Equal to the last key time in the tables of key times below.
        EXPECT_FLOAT_EQ(clip->getDuration(), 0.208333f);
        expectParts(clip, STROKE_PARTS);
        ASSERT_EQ(clip->getTransformAnimas().size(), STROKE_PARTS.size());
        ASSERT_EQ(clip->getChildrenCount(), STROKE_PARTS.size());
        for (std::size_t i = 0; i < STROKE_PARTS.size(); ++i) {
            // Sprite, track and child share one index, which is what lets the other tests find a
            // symbol by its number alone.
            EXPECT_EQ(clip->getTransformAnimas()[i]->getTarget(), clip->getSpritesAll()[i]);
            EXPECT_EQ(clip->getChildren()[i], clip->getSpritesAll()[i]) << "drawing order";
        }
    }
}

// What the title makes ready for the run is what the run's clips dress the hero in, at saved levels.
TEST_F(HeroClipsTest, ThePartsPicturesAreThoseTheRunsClipsAreMadeOf) {
    saveLevels({{GameSave::HERO_ARMOR, 3}, {GameSave::HERO_SWORD, 40}, {GameSave::HERO_BOOTS, 20}});
    // A set, because the strokes and the launch pose share most of their parts and would report
    // them repeatedly.
    std::set<std::string> used;
    for (Action* (*create)(ImageDelegate&) :
         {&FlashHeroAttackOne::createAction, &FlashHeroAttackTwo::createAction,
          &FlashHeroLaunch::createAction})
        for (const Sprite* sprite : build(create)->getSpritesAll()) used.insert(pictureOf(sprite));
    const std::vector<std::string> pictures = HeroParts::pictures(delegate);
    EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()), used);
    // The set comparison above hides duplicates, so a picture listed twice is caught by the list
    // being longer than its set.
    EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), pictures.size())
        << "none twice";
    // Shows that the saved armour level took effect; without it both sides could agree on level 1
    // pictures and still pass.
    EXPECT_TRUE(used.count("images/hero/hero_body_3.png"));
}

TEST_F(HeroClipsTest, FixedPosesHoldEachSymbolInAHolderAtTheClipsOrigin) {
    // The two poses differ in parts and order. The launch has the rocket and no glow; the other
    // has neither, and draws the arms before the body, with the weapon between the left hand and
    // its glove.
    struct Case {
        Action* (*create)(ImageDelegate&);
        std::vector<Part> parts;
    } cases[] = {
        {FlashHeroLaunch::createAction,
         {RIGHT_BOOT, RIGHT_LEG, LEFT_BOOT, LEFT_LEG, BODY, WEAPON, HEAD, ROCKET, RIGHT_ARM, RIGHT_HAND,
          RIGHT_GLOVE, LEFT_ARM, LEFT_HAND, LEFT_GLOVE}},
        {FlashHeroUI::createAction,
         {RIGHT_BOOT, RIGHT_LEG, LEFT_BOOT, LEFT_LEG, RIGHT_ARM, RIGHT_HAND, RIGHT_GLOVE, LEFT_ARM, LEFT_HAND,
          WEAPON, LEFT_GLOVE, BODY, HEAD}},
    };
    for (const Case& c : cases) {
        Action* clip = build(c.create);
        EXPECT_FLOAT_EQ(clip->getDuration(), 0);
        // A fixed pose has no tracks, so its placement must already be complete when the clip is
        // built.
        EXPECT_TRUE(clip->getTransformAnimas().empty());
        expectParts(clip, c.parts);
        ASSERT_EQ(clip->getChildrenCount(), c.parts.size());
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const engine::Node* holder = clip->getChildren()[i];
            // The holder has the same size and position for each symbol; the symbol's own
            // placement is on the sprite inside it.
            EXPECT_EQ(holder->getContentSize(), (engine::Size{100, 100}));
            EXPECT_EQ(holder->getPosition(), (engine::Vec2{0, 0}));
            ASSERT_EQ(holder->getChildrenCount(), 1u);
            EXPECT_EQ(holder->getChildren()[0], clip->getSpritesAll()[i]);
        }
    }
}

TEST_F(HeroClipsTest, FixedPosesPlaceTheirSymbols) {
    Action* launch = build(FlashHeroLaunch::createAction);
    const Sprite* weapon = launch->getSpritesAll()[5];
    EXPECT_FLOAT_EQ(weapon->getPositionX(), 24.662f);
    EXPECT_FLOAT_EQ(weapon->getRotation(), 21.771f);
    // The anchor is the registration point over the declared size. Its y is negated because a
    // symbol hangs below its origin: -199.3 / 250 = -0.7972.
    EXPECT_FLOAT_EQ(weapon->getAnchorPoint().x, 46.1f / 120);
    EXPECT_FLOAT_EQ(weapon->getAnchorPoint().y, -199.3f / 250);
    EXPECT_FLOAT_EQ(launch->getSpritesAll()[7]->getScaleY(), 1.f) << "the rocket";
    Action* standing = build(FlashHeroUI::createAction);
    const Sprite* head = standing->getSpritesAll()[12];
    EXPECT_FLOAT_EQ(head->getPositionY(), 204.602f);
    EXPECT_FLOAT_EQ(head->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(head->getAnchorPoint().y, -189.25f / 226);
}

TEST_F(HeroClipsTest, TheLaunchPoseIsDressedByTheSavedEquipment) {
    saveLevels({{GameSave::HERO_ARMOR, 2},
                {GameSave::HERO_BOOTS, 20},
                {GameSave::HERO_ROCKET, 1},
                {GameSave::HERO_SWORD, 40}});
    Action* launch = build(FlashHeroLaunch::createAction);
    std::vector<std::string> pictures;
    for (const Sprite* sprite : launch->getSpritesAll()) pictures.push_back(pictureOf(sprite));
    // Sought anywhere in the clip, since the order is checked elsewhere. Boots 20 and sword 40
    // give pictures 5 and 9, while arms and hands are common to all levels.
    for (const char* expected :
         {"images/hero/hero_body_2.png", "images/hero/hero_left_boot_5.png", "images/hero/hero_rocket_1.png",
          "images/hero/hero_weapon_9.png", "images/hero/hero_left_arm_common.png",
          "images/hero/hero_left_hand_common.png", "images/hero/hero_right_arm_common.png",
          "images/hero/hero_right_hand_common.png"})
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
            return p.ends_with(expected);
        })) << expected;
}

// The key times of every track kind.
const std::vector<float> HOLD_8{0,         0.083354f, 0.083375f, 0.125041f,
                                0.125062f, 0.166729f, 0.16675f,  0.208333f};
// Times come in pairs, the start and end of one held pose, and the next pair starts some 0.00002 s
// later, so the change looks like a jump. Here the first pose ends at 0.041667 and the last is
// held from 0.125062; in HOLD_8 the first is the long one.
const std::vector<float> HOLD_8_EARLY{0,         0.041667f, 0.041687f, 0.083354f,
                                      0.083375f, 0.125041f, 0.125062f, 0.208333f};
// Five held poses, for the weapon and the left arm symbols in both strokes.
const std::vector<float> HOLD_10{0,         0.041667f, 0.041687f, 0.083354f, 0.083375f,
                                 0.125041f, 0.125062f, 0.166729f, 0.16675f,  0.208333f};
// Three held poses, for the glow of the first stroke; in the second the glow follows HOLD_8.
const std::vector<float> GLOW_6{0, 0.125f, 0.125021f, 0.166666f, 0.166708f, 0.208333f};

std::vector<float> timesOf(const HeroStroke::Keys& keys, int symbol) {
    std::vector<float> times;
    // Counts and offsets are in floats, not keys, so the step is K and each value read is the time
    // that opens a key.
    for (int i = 0; i < keys.counts[symbol]; i += K) times.push_back(keys.values[keys.offsets[symbol] + i]);
    return times;
}

// A negative index counts from the end: with 72 floats there are 8 keys, and -1 gives key 7. The
// pointer leads into keys.values, so keys must outlive it.
const float* keyOf(const HeroStroke::Keys& keys, int symbol, int index) {
    const int i = index >= 0 ? index : keys.counts[symbol] / K + index;
    return &keys.values[keys.offsets[symbol] + i * K];
}

TEST_F(HeroClipsTest, StrokeKeysHoldEachPoseAtTheirKeyTimes) {
    struct Case {
        const HeroStroke::Stroke& stroke;
        const std::vector<float>& body;
        const std::vector<float>& glow;
        // Floats over all symbols. First stroke: 4 symbols of 10 keys, 9 of 8 and the glow's 6
        // make 118 keys, at 9 floats 1062. The second stroke's glow has 8 keys, hence 120 and
        // 1080.
        std::size_t total;
    } cases[] = {{HeroStroke::first(), HOLD_8, GLOW_6, 1062},
                 {HeroStroke::second(), HOLD_8_EARLY, HOLD_8, 1080}};
    for (const Case& c : cases) {
        const HeroStroke::Keys keys = HeroStroke::keysOf(c.stroke);
        EXPECT_EQ(keys.values.size(), c.total);
        for (int s = 0; s < HeroStroke::SYMBOL_COUNT; ++s) {
            // The weapon and symbols 11 to 13, the left arm, hand and glove, move together and so
            // share their key times.
            const bool swordArm = s == I_WEAPON || s >= 11;
            const auto& expected = s == I_GLOW ? c.glow : swordArm ? HOLD_10 : c.body;
            EXPECT_EQ(timesOf(keys, s), expected) << "symbol " << s;
            // Keys 2n and 2n + 1 bound one hold. They must be exactly equal apart from the time,
            // or the symbol would drift while it should stand still.
            for (int pose = 0; pose < keys.counts[s] / K; pose += 2)
                for (int v = 1; v < K; ++v)
                    EXPECT_EQ(keyOf(keys, s, pose)[v], keyOf(keys, s, pose + 1)[v]) << "symbol " << s;
        }
    }
}

// Played in turn, the second stroke must end exactly where the first begins, and begin close to
// where the first ends.
TEST_F(HeroClipsTest, AlternatingStrokesContinuesTheMotion) {
    const HeroStroke::Keys one = HeroStroke::keysOf(HeroStroke::first());
    const HeroStroke::Keys two = HeroStroke::keysOf(HeroStroke::second());
    for (int s = 0; s < HeroStroke::SYMBOL_COUNT; ++s) {
        for (int v = 1; v < K; ++v) {
            EXPECT_EQ(keyOf(two, s, -1)[v], keyOf(one, s, 0)[v]) << "symbol " << s << " value " << v;
            // The sword's angle is the one value that does jump here, from 150.164 to 40.836, so
            // it is left out of the tolerance and pinned after the loop.
            if (s == I_WEAPON && v == Transform::ROTATION) continue;
            EXPECT_NEAR(keyOf(two, s, 0)[v], keyOf(one, s, -1)[v], 0.3) << "symbol " << s << " value " << v;
        }
    }
    EXPECT_NEAR(keyOf(one, I_WEAPON, -1)[Transform::ROTATION], 150.164, 1e-3);
    EXPECT_NEAR(keyOf(two, I_WEAPON, 0)[Transform::ROTATION], 40.836, 1e-3);
}

TEST_F(HeroClipsTest, StrokeValuesStayWithinTheirBounds) {
    for (const auto* stroke : {&HeroStroke::first(), &HeroStroke::second()}) {
        const HeroStroke::Keys keys = HeroStroke::keysOf(*stroke);
        for (int s = 0; s < HeroStroke::SYMBOL_COUNT; ++s) {
            for (int k = 0; k < keys.counts[s] / K; ++k) {
                const float* key = keyOf(keys, s, k);
                EXPECT_TRUE(key[Transform::X] >= 59.057f && key[Transform::X] <= 157.596f)
                    << s << ": " << key[1];
                EXPECT_TRUE(key[Transform::Y] >= 88.251f && key[Transform::Y] <= 166.348f)
                    << s << ": " << key[2];
                EXPECT_TRUE(key[Transform::ROTATION] >= -176.748f && key[Transform::ROTATION] <= 154.426f)
                    << s << ": " << key[3];
                // The weapon is drawn at a scale of about 0.4 and the other symbols at about 0.3,
                // so one common range would let a mix-up pass.
                const float low = s == I_WEAPON ? 0.3977f : 0.2984f, high = s == I_WEAPON ? 0.3999f : 0.3f;
                for (int v : {Transform::SCALE_X, Transform::SCALE_Y})
                    EXPECT_TRUE(key[v] >= low && key[v] <= high) << s << ": " << key[v];
                // A registration point lies within its picture, so this also catches keys assigned
                // to the wrong symbol when the point falls outside the smaller part.
                EXPECT_TRUE(key[Transform::REG_X] >= 0 && key[Transform::REG_X] <= STROKE_PARTS[s].width)
                    << s;
                EXPECT_TRUE(key[Transform::REG_Y] >= 0 && key[Transform::REG_Y] <= STROKE_PARTS[s].height)
                    << s;
            }
        }
    }
}

TEST_F(HeroClipsTest, TheFirstStrokeStartsInItsRestPoseAndCutsWithTheGivenSword) {
    Action* clip = build(FlashHeroAttackOne::createAction);
    // One row for each symbol in STROKE_PARTS order, with the registration point in units of the
    // declared size: the right boot's 32.05 of 74 becomes an anchor x of 0.4331.
    struct Rest {
        float regX, regY, x, y, rotation, scaleX, scaleY;
    } rest[] = {
        {32.05f, 23.95f, 131.847f, 91.898f, -14.999f, 0.3f, 0.3f},
        {15.75f, 12.15f, 123.957f, 104.952f, -14.999f, 0.3f, 0.3f},
        {37, 35.35f, 84.25f, 101.703f, 45, 0.3f, 0.3f},
        {24.05f, 12.75f, 101.447f, 109.994f, 45, 0.3f, 0.3f},
        {54, 150.65f, 110.602f, 114.054f, 14.999f, 0.3f, 0.3f},
        {46.05f, 199.3f, 75.193f, 158.143f, 36.773f, 0.3999f, 0.3998f},
        {126.95f, 211.05f, 74.702f, 106.656f, -56.607f, 0.2995f, 0.2995f},
        {140.9f, 178.85f, 123.603f, 151.704f, -10.216f, 0.2999f, 0.2999f},
        {8.7f, 6.95f, 132.253f, 139.149f, -30, 0.3f, 0.3f},
        {13.65f, 9.2f, 147.197f, 135.994f, -45, 0.3f, 0.3f},
        {25.4f, 25.65f, 157.596f, 126.996f, -30, 0.3f, 0.3f},
        {32.75f, 12.55f, 104.852f, 141.209f, 60, 0.3f, 0.3f},
        {53.5f, 17.05f, 90.545f, 141.194f, 60, 0.3f, 0.3f},
        {48.2f, 30.5f, 77.756f, 152.103f, 60, 0.3f, 0.3f},
    };
    for (std::size_t i = 0; i < std::size(rest); ++i) {
        // Read before any update, so building the clip alone must have put the symbols in their
        // first pose.
        const Sprite* s = clip->getSpritesAll()[i];
        const Rest& r = rest[i];
        EXPECT_NEAR(s->getAnchorPoint().x, r.regX / STROKE_PARTS[i].width, 1e-5) << i;
        EXPECT_NEAR(s->getAnchorPoint().y, -r.regY / STROKE_PARTS[i].height, 1e-5) << i;
        EXPECT_NEAR(s->getPositionX(), r.x, 1e-3) << i;
        EXPECT_NEAR(s->getPositionY(), r.y, 1e-3) << i;
        EXPECT_NEAR(s->getRotation(), r.rotation, 1e-3) << i;
        EXPECT_NEAR(s->getScaleX(), r.scaleX, 1e-5) << i;
        EXPECT_NEAR(s->getScaleY(), r.scaleY, 1e-5) << i;
    }
    // The sword's held poses: the cut is the jump between the third and the fourth.
    const Sprite* weapon = clip->getSpritesAll()[I_WEAPON];
    // Each time lies inside a different hold of HOLD_10, away from the jumps. Between 0.1 and 0.15
    // the angle goes from 45.029 to 154.426.
    struct Held {
        float time, x, y, rotation;
    } sword[] = {{0.03f, 75.193f, 158.143f, 36.773f},
                 {0.06f, 76.847f, 162.436f, 54.368f},
                 {0.1f, 67.205f, 153.159f, 45.029f},
                 {0.15f, 126.709f, 123.651f, 154.426f},
                 {0.2f, 125.962f, 124.799f, 150.164f}};
    for (const Held& h : sword) {
        clip->updateToTime(h.time);
        EXPECT_NEAR(weapon->getPositionX(), h.x, 1e-3) << h.time;
        EXPECT_NEAR(weapon->getPositionY(), h.y, 1e-3) << h.time;
        EXPECT_NEAR(weapon->getRotation(), h.rotation, 1e-3) << h.time;
    }
}

TEST_F(HeroClipsTest, TheSwordGlowShowsOnlyDuringTheCut) {
    struct Case {
        Action* (*create)(ImageDelegate&);
        // Samples before, during and after the cut. In the first stroke the glow's middle hold
        // runs from 0.125021 to 0.166666, so 0.14 shows it; in the second, two holds from 0.083375
        // to 0.166729 do.
        std::vector<std::pair<float, bool>> samples;
    } cases[] = {
        {FlashHeroAttackOne::createAction, {{0.1f, false}, {0.14f, true}, {0.2f, false}}},
        {FlashHeroAttackTwo::createAction, {{0.05f, false}, {0.1f, true}, {0.14f, true}, {0.2f, false}}},
    };
    for (const Case& c : cases) {
        Action* clip = build(c.create);
        const Sprite* glow = clip->getSpritesAll()[I_GLOW];
        for (const auto& [time, shown] : c.samples) {
            clip->updateToTime(time);
            EXPECT_EQ(glow->isVisible(), shown) << "t = " << time;
        }
    }
}

TEST_F(HeroClipsTest, SwitchingFromTheSecondStrokeToTheFirstMovesNoSymbol) {
    Action* two = build(FlashHeroAttackTwo::createAction);
    Action* one = build(FlashHeroAttackOne::createAction);
    // Played in frame steps rather than set to its end: 0.208333 s is about 12.5 steps of 1/60 s,
    // so the end falls between two frames and the last pose has to be met all the same.
    two->updateToTime(0);
    while (!two->isFinish()) two->update(1 / 60.f);
    // From here the first stroke is brought to its start, while the second stays at its end for
    // the comparison.
    Action::copyStatus(one, two);
    one->updateToTime(0);
    one->reset();
    for (std::size_t i = 0; i < STROKE_PARTS.size(); ++i) {
        const Sprite* a = two->getSpritesAll()[i];
        const Sprite* b = one->getSpritesAll()[i];
        EXPECT_NEAR(a->getPositionX(), b->getPositionX(), 1e-4) << i;
        EXPECT_NEAR(a->getPositionY(), b->getPositionY(), 1e-4) << i;
        EXPECT_NEAR(a->getRotation(), b->getRotation(), 1e-4) << i;
        EXPECT_NEAR(a->getScaleX(), b->getScaleX(), 1e-6) << i;
        // The anchor is compared as well, because a different registration point would shift the
        // picture even at an equal position.
        EXPECT_NEAR(a->getAnchorPoint().y, b->getAnchorPoint().y, 1e-6) << i;
        EXPECT_EQ(a->isVisible(), b->isVisible()) << i;
    }
}

}  // namespace
