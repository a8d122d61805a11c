/*
 * Checks that the digest renderer writes one text line per frame, which changes with anything
 * drawn and stays the same for equal drawing. frameOf builds a small known frame, digestOf sends
 * it through a QuadDigestRenderer, and the tests compare the resulting strings, so no expected
 * hash is written down here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/QuadDigest.h"
#include "engine/render/Texture2D.h"

namespace {

// The digest renderer wraps another renderer; this one ignores its calls, so the tests need no
// graphics context.
class NoDrawing : public engine::Renderer {
  public:
    void beginFrame(const engine::Size&, const engine::Rect&, const engine::Rect&) override {}
    void drawQuads(const engine::Quad*, std::size_t, const engine::DrawState&) override {}
    void endFrame() override {}
};

// Two batches of a frame: two quads of one texture, then a plain quad of another.
struct Frame {
    engine::Size pixels{1024.f, 614.f};
    engine::Rect design{0.f, 0.f, 1024.f, 614.f};
    std::vector<engine::Quad> first = std::vector<engine::Quad>(2);
    std::vector<engine::Quad> second = std::vector<engine::Quad>(1);
    engine::DrawState firstState, secondState;
};

Frame frameOf(engine::Texture2D& a, engine::Texture2D& b) {
    Frame frame;
    for (std::size_t i = 0; i < frame.first.size(); ++i) {
        // The two quads get x = 10 and x = 20, so they differ from each other and their order can
        // matter.
        frame.first[i].topRight = {10.f * static_cast<float>(i + 1), 20.f, {255, 128, 0, 255}, 1.f, 1.f};
        frame.first[i].bottomLeft = {0.f, 0.f, {255, 255, 255, 255}, 0.f, 0.f};
    }
    frame.second[0].topLeft = {5.f, 6.f, {0, 0, 0, 128}, 0.25f, 0.75f};
    // The states keep only the addresses, so both textures must outlive the returned frame.
    frame.firstState.texture = &a;
    frame.secondState.texture = &b;
    return frame;
}

std::string digestOf(const Frame& frame) {
    NoDrawing none;
    QuadDigestRenderer digest(none);
    // beginFrame is called through the base class with two arguments, one fewer than the override
    // in NoDrawing takes.
    engine::Renderer& renderer = digest;
    renderer.beginFrame(frame.pixels, frame.design);
    renderer.drawQuads(frame.first.data(), frame.first.size(), frame.firstState);
    renderer.drawQuads(frame.second.data(), frame.second.size(), frame.secondState);
    renderer.endFrame();
    return digest.lines();
}

TEST(QuadDigestTest, EveryChangeToWhatIsDrawnChangesTheFramesLine) {
    engine::Texture2D a, b;
    const std::string unchanged = digestOf(frameOf(a, b));
    // The line opens with frame 0, its 2 batches and its 3 quads (2 + 1). Searching backwards from
    // position 0 makes rfind a test of the beginning.
    EXPECT_EQ(unchanged.rfind("0 2 3 ", 0), 0u) << unchanged;

    struct Case {
        const char* name;
        std::function<void(Frame&)> change;
    };
    // Each case makes one change. The float after 20 is about 20.0000019, which is what 20.000002f
    // rounds to, so even the last bit of a corner has to count. The textures a and b are built
    // alike, so sharing one between the batches must show by identity.
    const Case cases[] = {
        {"a corner moved by the least a float can", [](Frame& f) { f.first[1].topRight.x = 20.000002f; }},
        {"a colour", [](Frame& f) { f.second[0].topLeft.color.a = 127; }},
        {"a texture coordinate", [](Frame& f) { f.first[0].bottomLeft.v = 0.5f; }},
        {"the blend", [](Frame& f) { f.secondState.blend.destination = 1; }},
        {"one texture for both batches", [&a](Frame& f) { f.secondState.texture = &a; }},
        {"no texture", [](Frame& f) { f.firstState.texture = nullptr; }},
        {"the frame's size", [](Frame& f) { f.pixels.height = 615.f; }},
        {"the design area shown", [](Frame& f) { f.design.origin.x = 1.f; }},
        {"a quad moved to the other batch",
         [](Frame& f) {
             // The quad is copied before it is popped. The frame still has 2 batches and 3 quads
             // in the same order, so only the border between the batches tells it apart.
             f.second.insert(f.second.begin(), f.first.back());
             f.first.pop_back();
         }},
    };
    for (const Case& c : cases) {
        // A fresh frame for each case keeps the changes from adding up.
        Frame frame = frameOf(a, b);
        c.change(frame);
        EXPECT_NE(digestOf(frame), unchanged) << c.name;
    }
}

// A texture is known by what it is and where it first appears in the frame, not by its address.
TEST(QuadDigestTest, OtherTexturesOfTheSameKindInTheSameOrderDigestTheSame) {
    engine::Texture2D a, b, otherA, otherB;
    EXPECT_EQ(digestOf(frameOf(otherA, otherB)), digestOf(frameOf(a, b)));
}

TEST(QuadDigestTest, EachDrawnFrameHasALineOfItsOwn) {
    engine::Texture2D a, b;
    const Frame frame = frameOf(a, b);
    NoDrawing none;
    QuadDigestRenderer digest(none);
    engine::Renderer& renderer = digest;
    for (int i = 0; i < 2; ++i) {
        renderer.beginFrame(frame.pixels, frame.design);
        renderer.drawQuads(frame.second.data(), frame.second.size(), frame.secondState);
        renderer.endFrame();
    }
    // Takes the first line without its "0 " but with its newline: in "0 ab\n" the newline is at 4,
    // so 3 characters from position 2 give "ab\n". Two equal frames must then differ in their
    // number alone.
    const std::string line = digest.lines().substr(2, digest.lines().find('\n') - 1);
    EXPECT_EQ(digest.lines(), "0 " + line + "1 " + line);
}

}  // namespace
