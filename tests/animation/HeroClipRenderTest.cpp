#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeroArtFixture.h"
#include "animation/Action.h"
#include "animation/FlashHeroAttackOne.h"
#include "animation/FlashHeroAttackTwo.h"
#include "animation/FlashHeroLaunch.h"
#include "animation/FlashHeroUI.h"
#include "animation/ImageDelegate.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int CELL_WIDTH = 260, CELL_HEIGHT = 390, COLUMNS = 5, ROWS = 3;

struct Cell {
    std::function<Action*(ImageDelegate&)> build;
    float time;
    float scale;
    float left;  // where the clip's origin sits in its cell
};

// A strip of poses for people to look at: both strokes at the middle of each held pose, then the
// launch and the equipment-screen poses.
class HeroClipRenderTest : public HeroArtFixture {};

TEST_F(HeroClipRenderTest, DrawsAStripOfBothStrokesAndTheFixedPoses) {
    std::vector<Cell> cells;
    for (float t : {0.02f, 0.06f, 0.1f, 0.145f, 0.19f}) cells.push_back({FlashHeroAttackOne::createAction, t, 1.6f, -64});
    for (float t : {0.02f, 0.06f, 0.1f, 0.145f, 0.19f}) cells.push_back({FlashHeroAttackTwo::createAction, t, 1.6f, -64});
    cells.push_back({FlashHeroLaunch::createAction, 0, 1.2f, 60});
    cells.push_back({FlashHeroUI::createAction, 0, 1.f, 0});

    const int width = CELL_WIDTH * COLUMNS, height = CELL_HEIGHT * ROWS;
    ASSERT_TRUE(context().resize(width, height));
    ImageDelegate delegate;
    engine::Scene* scene = engine::Scene::create();
    std::vector<Action*> clips;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Action* clip = cells[i].build(delegate);
        clip->setScale(cells[i].scale);
        const int column = int(i) % COLUMNS, row = int(i) / COLUMNS;
        clip->setPosition(float(column) * CELL_WIDTH + cells[i].left,
                          float(ROWS - 1 - row) * CELL_HEIGHT - 40.f * cells[i].scale + 60.f);
        clip->updateToTime(cells[i].time);
        scene->addChild(clip);
        clips.push_back(clip);
    }
    renderer().setClearColor({0.55f, 0.78f, 0.95f, 1.f});
    renderer().beginFrame({float(width), float(height)}, {0, 0, float(width), float(height)});
    scene->visit(renderer(), engine::AffineTransform::identity());
    renderer().endFrame();
    const std::string path = std::string(KORVALO_RENDER_OUT) + "/hero_clips.png";
    EXPECT_TRUE(context().writePng(path)) << path;
    std::printf("hero clips drawn to %s\n", path.c_str());

    scene->removeAllChildren();
    for (Action* clip : clips) clip->release();
    ASSERT_TRUE(context().resize(rendertest::FRAME, rendertest::FRAME));
}

}  // namespace
