#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MonsterFixture.h"
#include "effects/ShaderEffectSprite.h"
#include "effects/ShaderManager.h"
#include "engine/render/Image.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "monsters/AttackMonster.h"
#include "monsters/BossMonster.h"
#include "monsters/DefenseMonster.h"

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 614;

struct Pixel {
    int r, g, b;
};

// Scene y counts up from the bottom while image rows count down from the top, hence the flip: in a
// 614-row frame, y 420 is read from row 193.
Pixel pixelAt(const engine::Image& frame, int x, int y) {
    const std::uint8_t* p = frame.pixelAt(x, frame.height - 1 - y);
    return {p[0], p[1], p[2]};
}

class MonsterScreenshotTest : public MonsterFixture {
  protected:
    engine::Image drawnFrame() {
        // Changes made since the last frame reach the picture only once a new one is drawn.
        frames(1);
        return shownFrame();
    }

    // A shot in flight on screen and clear of the body it left.
    static bool isShooting(BasicItem* item) {
        auto* monster = static_cast<BasicMonster*>(item);
        // The type test also guards the cast below: only an attack monster may be read as an
        // AttackMonster. Bosses carry the same type, so they pass too.
        if (monster->getMonsterType() != MONSTER_TYPE_ATTACK || !monster->isAlive()) return false;
        const engine::Rect body = monster->getMonster()->getBoundingBox();
        const engine::Rect screen(0, 0, WIDTH, HEIGHT);
        for (int i = 0; i < AttackMonster::ATTACK_EFFECT_COUNT; ++i) {
            engine::Sprite* shot = static_cast<AttackMonster*>(monster)->getAttackEffect(i);
            if (shot && shot->isVisible() && screen.containsPoint(shot->getPosition()) &&
                !body.intersectsRect(shot->getBoundingBox()))
                return true;
        }
        return false;
    }

    // A false flag lifts a demand but forbids nothing: a frame with shots still satisfies
    // wantShots false. Three monsters on screen are needed in every case.
    bool showsWhatTheLevelHas(bool wantShots, bool wantBoss) const {
        const auto& shown = factory->getShownMonsters();
        const bool shooting = std::any_of(shown.begin(), shown.end(), isShooting);
        const bool bossShooting = std::any_of(shown.begin(), shown.end(), [](BasicItem* item) {
            return dynamic_cast<BossMonster*>(item) != nullptr && isShooting(item);
        });
        // Positions exactly on an edge do not count, and dead monsters are not filtered out here
        // as they are in isShooting.
        const auto onScreen = std::count_if(shown.begin(), shown.end(), [](BasicItem* item) {
            const engine::Vec2 at = static_cast<BasicMonster*>(item)->getMonster()->getPosition();
            return at.y > 0 && at.y < HEIGHT && at.x > 0 && at.x < WIDTH;
        });
        return onScreen >= 3 && (!wantShots || shooting) && (!wantBoss || bossShooting);
    }
};

// The body turns into a white silhouette on screen while its effect is the white one.
TEST_F(MonsterScreenshotTest, TheWhiteEffectDrawsTheBodyAsAWhiteSilhouette) {
    game->getPanels().getDimLayer()->setVisible(false);
    auto* monster = show(DefenseMonster::create(DEFENSE_TYPE_TWO, MONSTER_LEVEL_LOW));
    // Above the panels that a run not yet started shows.
    game->reorderChild(monster, 10);
    monster->getMonster()->setPosition(512, 420);
    monster->getBody()->changeShader(ShaderManager::EFFECT_COLOR_WHITE);
    const engine::Image frame = drawnFrame();
    engine::writePngFile(frame, std::string(MONSTER_SCREENSHOT_DIR) + "/monster_white.png");
    const Pixel white = pixelAt(frame, 512, 420);
    EXPECT_GE(std::min({white.r, white.g, white.b}), 250);
    monster->getBody()->changeShader(ShaderManager::EFFECT_NULL);
    const Pixel normal = pixelAt(drawnFrame(), 512, 420);
    EXPECT_LT(std::min({normal.r, normal.g, normal.b}), 240) << "the monster's own colours";
}

// The box of a kill's bonus, from its arrow to the end of its blue digits, in the run layer.
engine::Rect bonusBox(const BasicMonster* monster, const engine::Node* stage) {
    const engine::LabelAtlas* plus = monster->getAddSpeedPlusLabel();
    const engine::Rect digits = plus->getBoundingBox();
    // The label's box is in its parent's space, so its far corner goes through world space into
    // the stage's. The arrow's box is used as it is, which is right only while the arrow is a
    // direct child of the stage.
    const engine::Vec2 end = stage->convertToNodeSpace(
        plus->getParent()->convertToWorldSpace({digits.getMaxX(), digits.getMaxY()}));
    const engine::Rect arrow = monster->getSpeedArrow()->getBoundingBox();
    return arrow.unionWithRect(
        engine::Rect(arrow.origin, engine::Size(end.x - arrow.getMinX(), end.y - arrow.getMinY())));
}

// A bomb or a revive kills a cluster at once: the bonuses stack without covering each other, above
// every monster's falling halves.
TEST_F(MonsterScreenshotTest, BonusesOfKillsAtOnceStackReadablyAboveTheMonsters) {
    RunSpawners::setMonsterSpawner(&spawners);
    startAndLaunch();
    const engine::Vec2 places[] = {{470, 300}, {520, 320}, {560, 290}, {500, 270}, {540, 340}};
    std::vector<BasicMonster*> monsters;
    for (int i = 0; i < 5; ++i) {
        monsters.push_back(show(
            i % 2 ? static_cast<BasicMonster*>(DefenseMonster::create(DEFENSE_TYPE_TWO, MONSTER_LEVEL_LOW))
                  : BossMonster::create(BOSS_TYPE_ONE, MONSTER_LEVEL_LOW)));
        monsters.back()->getMonster()->setPosition(places[i]);
    }
    for (BasicMonster* monster : monsters) monster->commitSuicide();
    for (int i = 0; i < 20; ++i) {
        for (BasicMonster* monster : monsters) monster->update(FRAME);
        frames(1);
    }
    engine::writePngFile(drawnFrame(), std::string(MONSTER_SCREENSHOT_DIR) + "/monster_bonuses.png");
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const engine::Sprite* arrow = monsters[i]->getSpeedArrow();
        EXPECT_EQ(arrow->getParent(), game);
        EXPECT_GT(arrow->getZOrder(), monsters[i]->getZOrder());
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(bonusBox(monsters[i], game).intersectsRect(bonusBox(monsters[j], game)))
                << i << " " << j;
    }
    frames(75);
    for (BasicMonster* monster : monsters) EXPECT_EQ(monster->getSpeedArrow()->getParent(), nullptr);
}

// A kill while the bonus of an earlier one is still shown at the same place stacks its own clear of it.
TEST_F(MonsterScreenshotTest, ABonusShownWhileAnEarlierOneFadesStacksClearOfIt) {
    RunSpawners::setMonsterSpawner(&spawners);
    startAndLaunch();
    std::vector<BasicMonster*> monsters;
    for (int i = 0; i < 2; ++i) {
        monsters.push_back(show(DefenseMonster::create(DEFENSE_TYPE_TWO, MONSTER_LEVEL_LOW)));
        monsters.back()->getMonster()->setPosition({500, 300});
    }
    monsters[0]->commitSuicide();
    for (int i = 0; i < 40; ++i) {
        monsters[0]->update(FRAME);
        frames(1);
    }
    ASSERT_TRUE(monsters[0]->getSpeedArrow()->isVisible());
    monsters[1]->commitSuicide();
    frames(1);
    EXPECT_FALSE(bonusBox(monsters[1], game).intersectsRect(bonusBox(monsters[0], game)));
}

struct LevelShot {
    int level;
    bool wantShots;
    bool wantBoss;
};

class MonsterRunScreenshotTest : public MonsterScreenshotTest,
                                 public ::testing::WithParamInterface<LevelShot> {
  protected:
    void flyToTheStartOf(int level, float speed) {
        data->resetData();
        if (level >= 2) {
            // Entry level - 2 is where the previous level ends, so level 5 starts from entry 3.
            // The speed is chosen so that one updateDistance(1) lands 50 metres past that point.
            data->setSpeed((GameData::DISTANCE_METER_LEVEL[level - 2] + 50.f) *
                           GameData::DISTANCE_METER_RATIO / 60.f);
            data->updateDistance(1.f);
        }
        data->setSpeed(speed);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(data->getCurrentLevel(), level);
    }
};

// A launched run flown to the level, its speed kept above the sea's so that it goes on; the frame
// is saved once the level's monsters (and shots, and a boss's volley) are on screen.
TEST_P(MonsterRunScreenshotTest, ARunAtTheLevelShowsItsMonsters) {
    const LevelShot shot = GetParam();
    RunSpawners::setMonsterSpawner(&spawners);
    startAndLaunch();
    RunSpawners::setMonsterSpawner(factory);
    const float keptSpeed = data->getSeaWaterSpeedByLevel(shot.level) + 100.f;
    flyToTheStartOf(shot.level, keptSpeed);
    int frame = 0;
    for (; frame < 3600 && !showsWhatTheLevelHas(shot.wantShots, shot.wantBoss); ++frame) {
        // The distance runs on; the run is brought back to the start of the level before it ends.
        if (data->getDistance() > GameData::DISTANCE_METER_LEVEL[shot.level - 1] - 100.f) {
            flyToTheStartOf(shot.level, keptSpeed);
        }
        data->setSpeed(keptSpeed);
        if (frame % 45 == 0) tapAt(RUN_POINT);
        frames(1);
        if (data->isGameOver()) break;
    }
    EXPECT_TRUE(showsWhatTheLevelHas(shot.wantShots, shot.wantBoss)) << "after " << frame << " frames";
    EXPECT_EQ(data->getCurrentLevel(), shot.level);
    const std::string path =
        std::string(MONSTER_SCREENSHOT_DIR) + "/monsters_level_" + std::to_string(shot.level) + ".png";
    EXPECT_TRUE(engine::writePngFile(drawnFrame(), path));
    std::printf("screenshot: %s (frame %d)\n", path.c_str(), frame);
}

// Level 1 asks only for three monsters, level 5 also for a shot in flight, and level 8 for one
// from a boss as well.
INSTANTIATE_TEST_SUITE_P(Levels, MonsterRunScreenshotTest,
                         ::testing::Values(LevelShot{1, false, false}, LevelShot{5, true, false},
                                           LevelShot{8, true, true}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
