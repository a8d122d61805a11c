/*
 * Animates the change from the running scene to the next one while running as a scene itself.
 * Entering starts the coming scene and schedules update(), which adds up elapsed time, turns it
 * into a progress from 0 to 1 and passes that to the subclass's applyProgress(). At 1, finish()
 * undoes what the animation did to the scenes and has the director replace the transition with the
 * coming scene. Both scenes stay retained until the transition is destroyed.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// The leaving scene is whichever one runs at construction, not at onEnter(), and may be null. The
// coming one must not be null, which the create() functions check first.
TransitionScene::TransitionScene(float duration, Scene* inScene)
    : m_inScene(inScene), m_outScene(Director::getInstance().getRunningScene()), m_duration(duration) {
    m_inScene->retain();
    if (m_outScene) m_outScene->retain();
}

TransitionScene::~TransitionScene() {
    m_inScene->release();
    if (m_outScene) m_outScene->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Nothing is tapped while scenes are on the move.
    Director::getInstance().getTouchDispatcher().setDispatchEvents(false);
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
    m_elapsed = 0.f;
    // Sets the starting look at once, since nothing else does so until the first update().
    applyProgress(0.f);
    // Driven by its own update rather than actions on the scenes, so nothing outlives it.
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getTouchDispatcher().setDispatchEvents(true);
    if (m_outScene) m_outScene->onExit();
    m_inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The flag stays false until finish() copies the director's answer into it.
    if (m_outScene && m_cleanupOutScene) m_outScene->cleanup();
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which avoids the division and lets the first update()
    // finish.
    return m_duration > 0.f ? std::min(m_elapsed / m_duration, 1.f) : 1.f;
}

void TransitionScene::update(float dt) {
    m_elapsed += dt;
    float progress = getProgress();
    applyProgress(progress);
    if (progress >= 1.f) finish();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene::visit(renderer, parentToWorld);
    // The coming scene is visited last, so it covers the leaving one where both are visible.
    if (m_outScene) m_outScene->visit(renderer, parentToWorld);
    m_inScene->visit(renderer, parentToWorld);
}

void TransitionScene::finish() {
    unscheduleUpdate();
    m_inScene->setVisible(true);
    m_inScene->setPosition(0.f, 0.f);
    // A fade hides the leaving scene; one kept for later would otherwise still be hidden when
    // shown again.
    if (m_outScene) m_outScene->setVisible(true);
    // Whether the leaving scene is dropped or pushed under was decided when this transition came in.
    Director& director = Director::getInstance();
    m_cleanupOutScene = director.isSendCleanupToScene();
    director.replaceScene(m_inScene);
}

TransitionMoveIn* TransitionMoveIn::create(float duration, Scene* scene, MoveInFrom edge) {
    if (!scene) return nullptr;
    auto* transition = new TransitionMoveIn(duration, scene, edge);
    transition->init();
    transition->autorelease();
    return transition;
}

void TransitionMoveIn::applyProgress(float progress) {
    const Size& size = Director::getInstance().getWinSize();
    Vec2 start;
    switch (m_edge) {
        case MoveInFrom::LEFT:
            start = Vec2(-size.width, 0.f);
            break;
        case MoveInFrom::RIGHT:
            start = Vec2(size.width, 0.f);
            break;
        case MoveInFrom::TOP:
            start = Vec2(0.f, size.height);
            break;
        case MoveInFrom::BOTTOM:
            start = Vec2(0.f, -size.height);
            break;
    }
    // The offset shrinks as the eased value grows: from LEFT with a width of 480, an eased value
    // of 0.75 gives x = -480 * 0.25 = -120.
    getInScene()->setPosition(start * (1.f - ActionEase::ease(EaseCurve::Out, 2.f, progress)));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) return nullptr;
    auto* transition = new TransitionFade(duration, scene, color);
    transition->init();
    transition->autorelease();
    return transition;
}

void TransitionFade::applyProgress(float progress) {
    // The scenes swap at the middle, where the cover is opaque and hides the jump.
    bool secondHalf = progress >= 0.5f;
    if (getOutScene()) getOutScene()->setVisible(!secondHalf);
    getInScene()->setVisible(secondHalf);
}

std::uint8_t TransitionFade::getCoverOpacity() const {
    // Progress 0.25 is halfway to the middle: the distance is 0.5, and 127.5 rounds to an opacity
    // of 128.
    float distanceFromMiddle = std::min(std::abs(getProgress() - 0.5f) * 2.f, 1.f);
    return static_cast<std::uint8_t>(std::lround(255.f * (1.f - distanceFromMiddle)));
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    TransitionScene::visit(renderer, parentToWorld);
    Rect area = Director::getInstance().getDesignResolution().getVisibleRect();
    std::uint8_t alpha = getCoverOpacity();
    // Premultiplied, as the standard blend expects.
    auto premultiply = [alpha](std::uint8_t channel) {
        // The product is computed as int, so it cannot overflow a byte: 200 at alpha 128 gives
        // 25600 / 255 = 100.
        return static_cast<std::uint8_t>(channel * alpha / 255);
    };
    Color4B color{premultiply(m_color.r), premultiply(m_color.g), premultiply(m_color.b), alpha};
    auto corner = [&](float x, float y) { return QuadVertex{x, y, color, 0.f, 0.f}; };
    Quad cover{corner(area.getMinX(), area.getMinY()), corner(area.getMaxX(), area.getMinY()),
               corner(area.getMinX(), area.getMaxY()), corner(area.getMaxX(), area.getMaxY())};
    renderer.drawQuads(&cover, 1, DrawState{});
}

}  // namespace engine
