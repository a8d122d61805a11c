/*
 * Drives the frame loop, the scene stack and the tracking of touches. Scene requests change the
 * stack at once but only note the next scene; drawScene makes the switch between the scheduler's
 * update and the drawing. The stack holds one reference to each of its scenes and the running
 * scene has another of its own, so a scene taken off the stack survives until the switch. Touches
 * live in a map by id from begin to end or cancel, with positions converted to design points.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/AbstractUpdater.h"
#include "engine/director/Clock.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed, so nodes that outlive static destruction can still reach it.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() : m_actionManager(ActionManager::create()) {
    // The scheduled callback captures a bare pointer, so this reference is what keeps the manager
    // alive for it.
    m_actionManager->retain();
    m_scheduler.scheduleUpdate(
        m_actionManager, [manager = m_actionManager](float dt) { manager->update(dt); },
        Scheduler::PRIORITY_SYSTEM, false);
}

void Director::startAnimation() {
    m_animating = true;
    // Restarting the measurement here keeps the time before the start out of the first frame's
    // delta.
    m_lastFrameTime = Clock::getTimeSource().monotonicSeconds();
}

void Director::mainLoop() {
    // A purge takes up the whole iteration: no frame is drawn and the updater is not called.
    if (m_purgeRequested) {
        purge();
        return;
    }
    if (!m_animating) return;
    // The loader waits until one frame has been drawn, so its work does not delay the first
    // picture.
    if (m_totalFrames > 0 && m_loader) m_loader();
    drawScene();
    AutoreleasePool::getInstance().drain();
    if (m_updater) m_updater->onEveryFrame(m_deltaTime);
}

void Director::computeDeltaTime() {
    // The source must hear of the frame before it is read, because VirtualClock advances only
    // here: at 1.0 with an interval of 0.25 it then reads 1.25, a delta of 0.25. Asked first, it
    // would give the previous frame's time.
    Clock::getTimeSource().frameStarted(m_animationInterval);
    double now = Clock::getTimeSource().monotonicSeconds();
    // Installing another time source can make the reading drop; the delta is then 0 rather than
    // negative.
    m_deltaTime = static_cast<float>(std::max(now - m_lastFrameTime, 0.0));
    m_lastFrameTime = now;
}

void Director::drawScene() {
    computeDeltaTime();
    m_scheduler.update(m_deltaTime);
    // Switching after the update lets a scene requested by a scheduled callback appear in this
    // same frame, without replacing the running scene in the middle of the update.
    if (m_nextScene) setNextScene();
    if (m_renderer) {
        m_renderer->beginFrame(m_resolution.getFrameSize(), m_resolution.getShownPixels(),
                               m_resolution.getVisibleRect());
        if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity());
        m_renderer->endFrame();
    }
    ++m_totalFrames;
}

void Director::runWithScene(Scene* scene) {
    if (!scene || m_runningScene || !m_scenes.empty()) return;
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    scene->retain();
    m_scenes.back()->release();
    m_scenes.back() = scene;
    m_sendCleanupToScene = true;
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    m_scenes.push_back(scene);
    // The covered scene stays on the stack to be resumed later, so it exits without cleanup,
    // unlike one that is replaced or popped.
    m_sendCleanupToScene = false;
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_scenes.empty()) return;
    Scene* top = m_scenes.back();
    m_scenes.pop_back();
    // The pending pointer owns no reference, so it must not outlast a scene popped before it was
    // ever entered.
    if (m_nextScene == top) m_nextScene = nullptr;
    top->release();
    if (m_scenes.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    // If the popped scene had not been entered yet, this may be the running scene again, and
    // setNextScene then does nothing.
    m_nextScene = m_scenes.back();
}

void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Cleared before the callbacks below, so a scene they request stays pending for the next
    // frame.
    m_nextScene = nullptr;
    if (next == m_runningScene) return;
    // A transition takes over the exit of the scene it leaves, and the entry of the one it brings.
    auto* leavingTransition = dynamic_cast<TransitionScene*>(m_runningScene);
    // When a finished transition hands over to the scene it brought in, that scene's entry
    // callbacks are skipped so they don't run twice.
    bool alreadyEntered = leavingTransition && leavingTransition->getInScene() == next;
    bool enteringTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // Taken before the exit callbacks, which could drop the stack's reference to this scene.
    next->retain();
    if (m_runningScene) {
        if (!enteringTransition) {
            m_runningScene->onExitTransitionDidStart();
            m_runningScene->onExit();
            if (m_sendCleanupToScene) m_runningScene->cleanup();
        }
        m_runningScene->release();
    }
    m_runningScene = next;
    if (!alreadyEntered) {
        m_runningScene->onEnter();
        m_runningScene->onEnterTransitionDidFinish();
    }
}

void Director::purge() {
    m_purgeRequested = false;
    m_nextScene = nullptr;
    if (m_runningScene) {
        Scene* running = m_runningScene;
        // Detached first, so the exit callbacks no longer find it as the running scene.
        m_runningScene = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    std::vector<Scene*> scenes;
    // The loop walks a private copy, so a cleanup that touches the stack cannot invalidate the
    // iteration.
    scenes.swap(m_scenes);
    for (Scene* scene : scenes) {
        scene->cleanup();
        scene->release();
    }
    stopAnimation();
    // mainLoop returns straight after a purge and skips its own drain.
    AutoreleasePool::getInstance().drain();
}

void Director::handleTouchesBegin(const std::vector<TouchPoint>& points) {
    std::vector<Touch*> began;
    for (const TouchPoint& point : points) {
        // An id that is already down is ignored, keeping its existing touch.
        if (m_touches.contains(point.id)) continue;
        Touch* touch = Touch::create(point.id, convertToDesign(Vec2(point.x, point.y)));
        // This reference belongs to the map and is given up in finishTouches.
        touch->retain();
        m_touches[point.id] = touch;
        began.push_back(touch);
    }
    if (!began.empty()) m_touchDispatcher.touchesBegan(began);
}

// Unknown ids are skipped. The returned pointers borrow the map's references.
std::vector<Touch*> Director::moveTouches(const std::vector<TouchPoint>& points) {
    std::vector<Touch*> moved;
    for (const TouchPoint& point : points) {
        auto it = m_touches.find(point.id);
        if (it == m_touches.end()) continue;
        it->second->moveTo(convertToDesign(Vec2(point.x, point.y)));
        moved.push_back(it->second);
    }
    return moved;
}

void Director::handleTouchesMove(const std::vector<TouchPoint>& points) {
    std::vector<Touch*> moved = moveTouches(points);
    if (!moved.empty()) m_touchDispatcher.touchesMoved(moved);
}

void Director::finishTouches(const std::vector<TouchPoint>& points, bool cancelled) {
    std::vector<Touch*> finished = moveTouches(points);
    if (finished.empty()) return;
    // Removed before dispatch, so a handler sees the ids as free; the references pass to
    // `finished` and are released once the handlers are done.
    for (Touch* touch : finished) m_touches.erase(touch->getId());
    if (cancelled) {
        m_touchDispatcher.touchesCancelled(finished);
    } else {
        m_touchDispatcher.touchesEnded(finished);
    }
    for (Touch* touch : finished) touch->release();
}

void Director::handleTouchesEnd(const std::vector<TouchPoint>& points) { finishTouches(points, false); }

void Director::handleTouchesCancel(const std::vector<TouchPoint>& points) { finishTouches(points, true); }

void Director::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    // Rebuilt from the requested size, not the computed one: a zero request means the frame
    // itself, so the design area keeps following the frame as it is resized.
    m_resolution = DesignResolution(m_frameSize, m_requestedDesignSize, m_showAll);
}

void Director::setShowAll(bool showAll) {
    m_showAll = showAll;
    m_resolution = DesignResolution(m_frameSize, m_requestedDesignSize, m_showAll);
}

void Director::setDesignResolutionSize(float width, float height) {
    m_requestedDesignSize = Size(width, height);
    m_resolution = DesignResolution(m_frameSize, m_requestedDesignSize, m_showAll);
}

}  // namespace engine
