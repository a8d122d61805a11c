#pragma once

namespace engine {
class SpriteFrame;
}

// Sprite frames of whole standalone images, optionally aligned for symbols.
class FrameUtils {
  public:
    // The rectangle (0, 0, w, h) of the image, loaded once through the texture cache. Autoreleased;
    // null when the image cannot be loaded.
    static engine::SpriteFrame* createFrame(const char* name, float w, float h);
    // The same frame with its drawing offset moved by ((w - W) * a + ox, (h - H) * b - h + oy), W x H
    // being the frame's untrimmed size. In a sprite of content size w x h the image then hangs below
    // the origin, its top-left corner at (0, 0), as the clip data's y-down registration expects.
    static engine::SpriteFrame* createFrame(const char* name, float w, float h, float a, float b, float ox,
                                            float oy);
};
