#pragma once

#include <cstddef>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;
class GLProgram;

// The colour is premultiplied by its alpha, like the textures. (u, v) is where the corner samples
// the GL texture the picture is drawn from (Texture2D::getRegion), 0 to 1 across it; untextured
// quads leave it to the renderer.
struct QuadVertex {
    float x = 0.f, y = 0.f;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// Corners in world (design-area) coordinates, already transformed by the node.
struct Quad {
    QuadVertex bottomLeft, bottomRight, topLeft, topRight;
};

struct BlendFunc {
    unsigned int source = 1;            // GL_ONE: textures hold premultiplied alpha
    unsigned int destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
};

// What a batch shares; a change of any field ends the batch.
struct DrawState {
    Texture2D* texture = nullptr;  // null draws untextured (plain colour)
    GLProgram* program = nullptr;  // null uses the standard position-texture-colour program
    BlendFunc blend;
    constexpr bool operator==(const DrawState&) const = default;
};

// Where the scene graph draws. The director brackets every drawn frame with beginFrame/endFrame;
// nodes queue quads in between.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // `framePixels` is the drawable's size; `designViewport` the part of the design area shown in
    // `pixelViewport` (pixels from the bottom left); the rest of the frame is bars of the clear colour.
    virtual void beginFrame(const Size& framePixels, const Rect& pixelViewport,
                            const Rect& designViewport) = 0;
    // The design viewport over the whole frame.
    void beginFrame(const Size& framePixels, const Rect& designViewport) {
        beginFrame(framePixels, {0.f, 0.f, framePixels.width, framePixels.height}, designViewport);
    }
    virtual void drawQuads(const Quad* quads, std::size_t count, const DrawState& state) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
