/*
 * Pushes made-up SDL events into the queue and checks the calls a window makes to its listener for
 * them, tries the tilt ramp on its own, and compares a drawn frame before and after a context
 * loss. Pushed events do nothing until pollEvents reads them, so the input tests push first and
 * poll afterwards. The recorder writes callbacks down as short strings, which lets one vector
 * comparison check kinds, positions and order together.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/SdlWindow.h"
#include "engine/platform/TiltRamp.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ShaderCache.h"

namespace {

class Recorder : public engine::WindowInputListener {
  public:
    void onTouchBegan(const engine::Vec2& p) override { add("began", p); }
    void onTouchMoved(const engine::Vec2& p) override { add("moved", p); }
    void onTouchEnded(const engine::Vec2& p) override { add("ended", p); }
    void onKeyBack() override { events.push_back("back"); }
    void onKeyMenu() override { events.push_back("menu"); }
    void onAcceleration(float x, float, float) override {
        // Four characters are kept of the six-decimal text: 0.25 gives "0.250000" and then "0.25",
        // while -0.25 is cut to "-0.2". Exact checks use the tilt field instead.
        events.push_back("tilt " + std::to_string(x).substr(0, 4));
        tilt = x;
    }
    void onFocusLost() override { events.push_back("focus lost"); }
    void onFocusGained() override { events.push_back("focus gained"); }

    float tilt = 0.f;

    std::vector<std::string> events;

  private:
    void add(const char* kind, const engine::Vec2& p) {
        events.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
};

class SdlWindowTest : public ::testing::Test {
  protected:
    // SDL reads the variable when its video part starts, so it is set once before the first window
    // of the suite; the offscreen driver needs no display.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

void push(SDL_Event event) { SDL_PushEvent(&event); }

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so the member filled in must be the one that goes with the type.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    push(event);
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    push(event);
}

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    push(event);
}

void pushButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    push(event);
}

TEST_F(SdlWindowTest, MouseIsOneTouchAndKeysMapToBackMenuAndTilt) {
    auto window = engine::SdlWindow::create("input", 80, 60);
    ASSERT_TRUE(window);
    pushMouse(SDL_MOUSEMOTION, 1, 1);  // no finger down yet
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    pushMouse(SDL_MOUSEMOTION, 15, 25);
    pushMouse(SDL_MOUSEBUTTONUP, 16, 26);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_F1);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    pushButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Recorder recorder;
    EXPECT_TRUE(window->pollEvents(recorder));
    // The A button acts as a touch at the window's centre, 80 / 2 = 40 and 60 / 2 = 30, and B as
    // back. Minimizing after the focus is already lost adds no second entry.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"began 10,20", "moved 15,25", "ended 16,26", "back", "menu", "back",
                                        "began 40,30", "ended 40,30", "back", "focus lost", "focus gained"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window->pollEvents(recorder));
}

// A held key ramps the tilt up over the polls that follow; letting go ramps it back to level.
TEST_F(SdlWindowTest, HeldKeysTiltGraduallyAndLevelOutWhenReleased) {
    auto window = engine::SdlWindow::create("tilt", 80, 60);
    ASSERT_TRUE(window);
    Recorder recorder;
    struct Case {
        SDL_Keycode key;
        float fullTilt;
    };
    for (const Case& c :
         {Case{SDLK_d, 1.f}, Case{SDLK_RIGHT, 1.f}, Case{SDLK_a, -1.f}, Case{SDLK_LEFT, -1.f}}) {
        pushKey(SDL_KEYDOWN, c.key);
        window->pollEvents(recorder);
        SDL_Delay(60);
        window->pollEvents(recorder);
        // The product is positive when the tilt leans towards the expected side: -0.2 times -1 is
        // 0.2.
        EXPECT_GT(recorder.tilt * c.fullTilt, 0.f) << SDL_GetKeyName(c.key);
        SDL_Delay(400);
        window->pollEvents(recorder);
        EXPECT_EQ(recorder.tilt, c.fullTilt) << SDL_GetKeyName(c.key);
        pushKey(SDL_KEYUP, c.key);
        // This poll takes in the release; the one after the delay sees the ramp back at zero. The
        // next key then starts from level.
        window->pollEvents(recorder);
        SDL_Delay(400);
        window->pollEvents(recorder);
        EXPECT_EQ(recorder.tilt, 0.f) << SDL_GetKeyName(c.key);
    }
}

TEST(TiltRampTest, ReachesFullTiltOverTheRampAndBothKeysCancel) {
    using Side = engine::TiltRamp::Side;
    constexpr float RAMP = engine::TiltRamp::RAMP_SECONDS;
    engine::TiltRamp ramp;
    ramp.press(Side::RIGHT);
    EXPECT_FLOAT_EQ(ramp.advance(RAMP / 4), 0.25f);
    EXPECT_FLOAT_EQ(ramp.advance(RAMP), 1.f) << "clamped at full tilt";
    ramp.press(Side::LEFT);
    EXPECT_FLOAT_EQ(ramp.advance(RAMP / 2), 0.5f) << "both held level out";
    EXPECT_FLOAT_EQ(ramp.advance(RAMP), 0.f);
    // Level but still active, because both keys are held.
    EXPECT_TRUE(ramp.isActive());
    ramp.release(Side::RIGHT);
    // From level the ramp needs one RAMP to reach the left end; the second is clamped away.
    EXPECT_FLOAT_EQ(ramp.advance(RAMP * 2), -1.f);
    ramp.release(Side::LEFT);
    EXPECT_FLOAT_EQ(ramp.advance(-1.f), -1.f) << "time never runs back";
    EXPECT_FLOAT_EQ(ramp.advance(RAMP), 0.f);
    EXPECT_FALSE(ramp.isActive());
}

TEST_F(SdlWindowTest, DrawsReadsBackAndSurvivesContextLoss) {
    auto window = engine::SdlWindow::create("draw", 64, 48);
    ASSERT_TRUE(window);
    const engine::Size frame = window->getFramePixels();
    ASSERT_EQ(frame, engine::Size(64, 48));
    auto drawFrame = [&](engine::GLRenderer& renderer) {
        renderer.beginFrame(frame, {0, 0, 64, 48});
        engine::Quad quad;
        const engine::Color4B green{0, 255, 0, 255};
        quad.bottomLeft = {8, 8, green};
        quad.bottomRight = {24, 8, green};
        quad.topLeft = {8, 24, green};
        quad.topRight = {24, 24, green};
        renderer.drawQuads(&quad, 1, engine::DrawState{});
        renderer.endFrame();
        return window->readPixels();
    };
    engine::GLRenderer renderer;
    const engine::Image before = drawFrame(renderer);
    // The quad spans 8 to 24 with y up, while image rows count from the top, so its middle at y 16
    // lies in row 48 - 16 = 32.
    const std::uint8_t* inside = before.pixelAt(16, 48 - 16);
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(before.pixelAt(40, 10)[1], 0);

    ASSERT_TRUE(window->simulateContextLoss());
    // GL objects die with their context, so the shader programs are reloaded and the renderer is
    // told of the new context before the next draw.
    engine::ShaderCache::getInstance().reloadDefaultPrograms();
    renderer.onContextRecreated();
    EXPECT_TRUE(drawFrame(renderer).pixels == before.pixels);
}

}  // namespace
