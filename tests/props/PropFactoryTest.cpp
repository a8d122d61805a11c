/*
 * Checks which kind of prop a draw and a game level produce, how a produced prop reaches the
 * screen, and when a killed monster leaves one. The draws are either passed straight to createProp
 * or scripted, so each outcome is fixed. A crystal also needs an allowance that opens as the run
 * clock advances, so the tests that expect one call allowOneCrystal first.
 */
#include "PropFixture.h"
#include "data/GameData.h"
#include "monsters/OriginMonster.h"
#include "support/ScriptedDraws.h"

namespace {

constexpr int NONE = -1;

class PropFactoryTest : public PropFixture {
  protected:
    // The run's clock passes the thirty seconds that allow the first crystal.
    void allowOneCrystal() {
        data->continueGameTime();
        clock.advanceSeconds(30.0);
        data->updateGameTime();
    }
    // Turns a null prop into -1, so a missing prop shows up as a plain mismatch of kinds instead
    // of a null dereference.
    static int typeOf(BasicProp* prop) { return prop ? prop->getPropType() : NONE; }
};

struct KindCase {
    int level;
    float r;
    int type;
    PropLevel propLevel;
};

class KindChoiceTest : public PropFactoryTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindChoiceTest, TheDrawAndTheGameLevelChooseTheKind) {
    const KindCase c = GetParam();
    allowOneCrystal();
    BasicProp* prop = PropFactory::createProp(c.level, c.r);
    ASSERT_EQ(typeOf(prop), c.type);
    // Crystal rows carry a level only to fill the field; it is not compared.
    if (c.type != BasicProp::PROP_TYPE_CRYSTAL) {
        EXPECT_EQ(prop->getLevel(), c.propLevel);
    }
    // The call itself takes from the allowance and returns whether one was left, so it has to come
    // after createProp. A life drawn at 0.3 leaves it there (true), a crystal at 0.9 has used it
    // up (false).
    EXPECT_EQ(data->decreaseCrystalGainedCount(), c.type != BasicProp::PROP_TYPE_CRYSTAL)
        << "only a crystal spends the allowance";
}

constexpr int LIFE = BasicProp::PROP_TYPE_LIFE;
constexpr int COIN = BasicProp::PROP_TYPE_COIN;
constexpr int BOMB = BasicProp::PROP_TYPE_BOMB;
constexpr int CRYSTAL = BasicProp::PROP_TYPE_CRYSTAL;

// The rows sit on both sides of each boundary, and a boundary belongs to the kind above it: at
// level 1, 0.449 is a life and 0.45 a coin. Level 1 has no bombs; at level 2 the life range ends
// at 0.3, the coins at 0.6 and the bombs at 0.9.
INSTANTIATE_TEST_SUITE_P(
    Table, KindChoiceTest,
    ::testing::Values(KindCase{1, 0.f, LIFE, PROP_LEVEL_LOW}, KindCase{1, 0.3f, LIFE, PROP_LEVEL_LOW},
                      KindCase{1, 0.449f, LIFE, PROP_LEVEL_LOW}, KindCase{1, 0.45f, COIN, PROP_LEVEL_HIGH},
                      KindCase{1, 0.6f, COIN, PROP_LEVEL_HIGH}, KindCase{1, 0.899f, COIN, PROP_LEVEL_HIGH},
                      KindCase{1, 0.9f, CRYSTAL, PROP_LEVEL_LOW}, KindCase{1, 1.f, CRYSTAL, PROP_LEVEL_LOW},
                      KindCase{2, 0.299f, LIFE, PROP_LEVEL_LOW}, KindCase{2, 0.3f, COIN, PROP_LEVEL_HIGH},
                      KindCase{2, 0.599f, COIN, PROP_LEVEL_HIGH}, KindCase{2, 0.6f, BOMB, PROP_LEVEL_HIGH},
                      KindCase{7, 0.899f, BOMB, PROP_LEVEL_HIGH}, KindCase{7, 0.9f, CRYSTAL, PROP_LEVEL_LOW},
                      KindCase{10, 0.1f, LIFE, PROP_LEVEL_LOW}, KindCase{10, 0.75f, BOMB, PROP_LEVEL_HIGH}));

TEST_F(PropFactoryTest, ACrystalDrawMakesNothingOnceTheAllowanceIsSpent) {
    EXPECT_EQ(PropFactory::createProp(1, 0.95f), nullptr) << "no allowance before thirty seconds";
    allowOneCrystal();
    EXPECT_EQ(typeOf(PropFactory::createProp(2, 0.95f)), CRYSTAL);
    EXPECT_EQ(PropFactory::createProp(2, 0.95f), nullptr);
    EXPECT_EQ(typeOf(PropFactory::createProp(2, 0.1f)), LIFE) << "other kinds need no allowance";
}

TEST_F(PropFactoryTest, AChosenPropGoesOnTheRunLayerAboveTheWorldAndIntoTheShownList) {
    BasicProp* prop = nullptr;
    {
        // The block ends this script before the crystal's script below is created.
        const ScriptedDraws aLifeDraw{0.2f};
        prop = factory->getProp();
    }
    ASSERT_EQ(typeOf(prop), LIFE);
    EXPECT_EQ(prop->getParent(), game);
    EXPECT_EQ(prop->getZOrder(), 1);
    EXPECT_TRUE(prop->isShown());
    EXPECT_TRUE(prop->getSprite()->isVisible());
    EXPECT_TRUE(isListed(prop));

    // No allowance was opened in this test, so the crystal draw gives null and the list keeps just
    // the life.
    const ScriptedDraws aCrystalDraw{0.95f};
    EXPECT_EQ(factory->getProp(), nullptr);
    EXPECT_EQ(factory->getShownProps().size(), 1u);
}

struct DropCase {
    bool drops;
};

class MonsterDropTest : public PropFactoryTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MonsterDropTest, AKilledMonsterLeavesABottleWhereItDiedWhenItsDrawExceedsTheChance) {
    OriginMonster* monster = OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW);
    MonsterFactory::getInstance()->addMonsterToScreen(monster);
    monster->getMonster()->setPosition(400.f, 250.f);
    const bool drops = GetParam().drops;
    // The death's draw against the chance, then the kind's draw: a life.
    const ScriptedDraws draws{drops ? 0.9f : 0.5f, 0.2f};
    monster->commitSuicide();
    ASSERT_EQ(factory->getShownProps().size(), drops ? 1u : 0u);
    // Without a drop the list is empty, and front() must not be called on it.
    if (!drops) return;
    auto* prop = static_cast<BasicProp*>(factory->getShownProps().front().get());
    EXPECT_EQ(prop->getPropType(), LIFE);
    EXPECT_EQ(bottleAt(prop), (engine::Vec2{400.f, 250.f}));
    EXPECT_TRUE(prop->isSliding());
}

INSTANTIATE_TEST_SUITE_P(Chance, MonsterDropTest, ::testing::Values(DropCase{false}, DropCase{true}));

}  // namespace
