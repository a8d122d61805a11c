#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Renderer.h"

// Passes drawing on and keeps, for each drawn frame, a digest of what the renderer was asked to draw:
// the frame's size and viewports, then each batch's texture, program and blend with every corner of
// its quads (position, colour, texture coordinates). Two sessions that drew the same have the same
// lines, whatever surface or GPU they drew on; a texture is known by its file and size and by where
// it first appears in the frame, never by its GL name or address, which differ from run to run.
class QuadDigestRenderer : public engine::Renderer {
  public:
    explicit QuadDigestRenderer(engine::Renderer& inner) : m_inner(inner) {}

    void beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                    const engine::Rect& designViewport) override;
    void drawQuads(const engine::Quad* quads, std::size_t count, const engine::DrawState& state) override;
    void endFrame() override;

    // One line a drawn frame: "FRAME CALLS QUADS DIGEST", the digest in hexadecimal.
    const std::string& lines() const { return m_lines; }

  private:
    void add(const void* bytes, std::size_t size);
    void add(float value) { add(&value, sizeof value); }
    void add(std::string_view text);
    void add(const engine::Rect& rect);
    void add(const engine::QuadVertex& vertex);
    // A texture's file and size, or a program's sources, where it first appears in the frame; its
    // place among those of the frame each time.
    void addTexture(const engine::Texture2D* texture);
    void addProgram(const engine::GLProgram* program);
    // Adds the place of `key` among the keys of this frame, in the order they first came; true the
    // first time.
    bool addPlace(std::unordered_map<const void*, std::uint64_t>& seen, const void* key);

    engine::Renderer& m_inner;
    std::uint64_t m_digest = 0;
    std::size_t m_calls = 0;
    std::size_t m_quads = 0;
    unsigned long m_frame = 0;
    std::unordered_map<const void*, std::uint64_t> m_texturesSeen;
    std::unordered_map<const void*, std::uint64_t> m_programsSeen;
    std::string m_lines;
};
