/*
 * Declares a node whose look comes from its content size, its colour and opacity, and a blend
 * function. The change methods only set the content size, and setBlendFunc only stores its value,
 * so both show at the next draw. A layer from create() without arguments has opacity 0 and draws
 * nothing until that is raised.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// A rectangle of plain colour, the design area's size unless told otherwise.
class LayerColor : public Node {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;

  private:
    BlendFunc m_blend;
};

}  // namespace engine
