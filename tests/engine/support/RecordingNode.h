#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace enginetest {

// Counts what reaches the renderer, so tests can tell a drawn frame from a skipped one.
class CountingRenderer : public engine::Renderer {
  public:
    void beginFrame(const engine::Size&, const engine::Rect&, const engine::Rect& viewport) override {
        ++frames;
        lastViewport = viewport;
    }
    void drawQuads(const engine::Quad*, std::size_t count, const engine::DrawState&) override {
        quads += count;
    }
    void endFrame() override { ++endedFrames; }

    int frames = 0;
    int endedFrames = 0;
    std::size_t quads = 0;
    engine::Rect lastViewport;
};

// A node that writes its name into a shared log when drawn and notes its own destruction.
class RecordingNode : public engine::Node {
  public:
    static RecordingNode* create(std::string name, std::vector<std::string>* drawLog = nullptr,
                                 bool* destroyed = nullptr) {
        auto* node = new RecordingNode(std::move(name), drawLog, destroyed);
        node->autorelease();
        return node;
    }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override {
        if (m_drawLog) m_drawLog->push_back(m_name);
        lastNodeToWorld = nodeToWorld;
        engine::Quad quad;
        renderer.drawQuads(&quad, 1, engine::DrawState{});
    }

    const std::string& name() const { return m_name; }
    engine::AffineTransform lastNodeToWorld;

  protected:
    RecordingNode(std::string name, std::vector<std::string>* drawLog, bool* destroyed)
        : m_name(std::move(name)), m_drawLog(drawLog), m_destroyed(destroyed) {}
    ~RecordingNode() override {
        if (m_destroyed) *m_destroyed = true;
    }

  private:
    std::string m_name;
    std::vector<std::string>* m_drawLog;
    bool* m_destroyed;
};

}  // namespace enginetest
