/*
 * Fills a node's rectangle with one untextured quad. The create overloads share make for the
 * reference counting and differ in which initialiser they run; these all end in the one taking a
 * width and height. The colour is kept as the node's colour and opacity, and draw combines the
 * displayed values of both anew each time.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/scene/QuadColor.h"

namespace engine {

namespace {

// The new layer's own reference is dropped at once if init fails, or left to the autorelease pool
// if it succeeds.
template <typename Init>
LayerColor* make(LayerColor* layer, Init init) {
    if (!init(layer)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

LayerColor* LayerColor::create() {
    return make(new LayerColor(), [](LayerColor* layer) { return layer->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return make(new LayerColor(), [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return make(new LayerColor(),
                [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
    // Read once: a later change of the window size does not resize the layer.
    const Size& win = Director::getInstance().getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Node::init by name, as a plain init() would lead back here through initWithColor without
    // end.
    if (!Node::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (getDisplayedOpacity() == 0 || size.width <= 0.f || size.height <= 0.f) return;
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    auto corner = [&](float x, float y) {
        const Vec2 world = nodeToWorld.apply(Vec2(x, y));
        return QuadVertex{world.x, world.y, color, 0.f, 0.f};
    };
    const Quad quad{corner(0, 0), corner(size.width, 0), corner(0, size.height),
                    corner(size.width, size.height)};
    DrawState state;
    state.blend = m_blend;
    renderer.drawQuads(&quad, 1, state);
}

}  // namespace engine
