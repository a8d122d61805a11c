/*
 * Renders poses of the hero's clips into one grid image, then checks that the cells hold enough
 * drawn pixels and that neighbouring poses of a stroke differ. Each Cell names a clip builder, a
 * time and a placement; the test poses the clips, draws them as one scene into an offscreen
 * framebuffer and reads that back. The pixel helpers then work on the image alone, and the image
 * is also saved as a PNG.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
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
#include "engine/render/FrameCapture.h"
#include "engine/scene/Scene.h"

namespace {

// The grid is 1300 x 1170 pixels. Twelve of its fifteen cells are used, and the last three stay
// background.
constexpr int CELL_WIDTH = 260, CELL_HEIGHT = 390, COLUMNS = 5, ROWS = 3;

struct Cell {
    std::function<Action*(ImageDelegate&)> build;
    float time;
    float scale;
    float left;  // where the clip's origin sits in its cell
};

// Cells count from the top left along each row: cell 7 is column 2, row 1, so its pixels start at
// (520, 390).
const std::uint8_t* pixelOfCell(const engine::Image& frame, int cell, int x, int y) {
    return frame.pixelAt(cell % COLUMNS * CELL_WIDTH + x, cell / COLUMNS * CELL_HEIGHT + y);
}

// Pixels of the cell that are not the background.
int drawnPixels(const engine::Image& frame, int cell) {
    // The image's corner serves as the background sample, so the clip in cell 0 must not reach it.
    // Only three bytes per pixel are compared, which leaves alpha out.
    const std::uint8_t* background = frame.pixelAt(0, 0);
    int count = 0;
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH; ++x)
            count += std::memcmp(pixelOfCell(frame, cell, x, y), background, 3) != 0;
    return count;
}

// Pixels that differ between two cells.
int changedPixels(const engine::Image& frame, int a, int b) {
    int count = 0;
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH; ++x)
            count += std::memcmp(pixelOfCell(frame, a, x, y), pixelOfCell(frame, b, x, y), 3) != 0;
    return count;
}

// A framebuffer of its own, larger than the test context's surface, bound while it lives.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    }
    // Framebuffer 0 is bound again before the deletion, not whichever one was bound before.
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_texture);
    }
    // Asks about the framebuffer bound at the moment, so it describes this object only while its
    // own is bound.
    bool isComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

  private:
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
};

// A strip of poses, checked for drawn and changing cells, and written for people to look at: both strokes at
// the middle of each held pose, then the launch and the equipment-screen poses.
class HeroClipRenderTest : public HeroArtFixture {};

TEST_F(HeroClipRenderTest, DrawsAStripOfBothStrokesAndTheFixedPoses) {
    std::vector<Cell> cells;
    for (float t : {0.02f, 0.06f, 0.1f, 0.145f, 0.19f})
        cells.push_back({FlashHeroAttackOne::createAction, t, 1.6f, -64});
    for (float t : {0.02f, 0.06f, 0.1f, 0.145f, 0.19f})
        cells.push_back({FlashHeroAttackTwo::createAction, t, 1.6f, -64});
    cells.push_back({FlashHeroLaunch::createAction, 0, 1.2f, 60});
    cells.push_back({FlashHeroUI::createAction, 0, 1.f, 0});

    const int width = CELL_WIDTH * COLUMNS, height = CELL_HEIGHT * ROWS;
    OffscreenTarget target(width, height);
    ASSERT_TRUE(target.isComplete());
    ImageDelegate delegate;
    engine::Scene* scene = engine::Scene::create();
    std::vector<Action*> clips;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Action* clip = cells[i].build(delegate);
        clip->setScale(cells[i].scale);
        const int column = int(i) % COLUMNS, row = int(i) / COLUMNS;
        // Scene y grows upwards while cells count downwards, hence the flipped row. Cell 6 at
        // scale 1.6 goes to x = 260 - 64 = 196 and y = 390 - 64 + 60 = 386. The term with 40
        // follows the scale, so a point 40 units up in a clip lands 60 pixels above its cell's
        // bottom at every scale.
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
    // Must run while target is still bound, as it reads the current framebuffer.
    const engine::Image frame = engine::readFramebuffer(width, height);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_GT(drawnPixels(frame, int(i)), 4000) << "cell " << i << " is nearly empty";
        // The first cell of a row has no left neighbour from the same stroke, and from cell 10 on
        // the poses are unrelated, so neither is compared.
        if (i % COLUMNS > 0 && i < 10) {
            EXPECT_GT(changedPixels(frame, int(i) - 1, int(i)), 500)
                << "cells " << i - 1 << " and " << i << " match";
        }
    }
    // The checks above do not stop the test when they fail, so the picture is written then too.
    const std::string path = std::string(KORVALO_RENDER_OUT) + "/hero_clips.png";
    EXPECT_TRUE(engine::writePngFile(frame, path)) << path;
    std::printf("hero clips drawn to %s\n", path.c_str());

    // The scene gives up its children first, then the test drops the references it got from the
    // builders.
    scene->removeAllChildren();
    for (Action* clip : clips) clip->release();
}

}  // namespace
