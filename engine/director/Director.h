#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Scheduler.h"
#include "engine/director/DesignResolution.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class AbstractUpdater;
class ActionManager;
class Renderer;
class Scene;
class Touch;

enum class Projection { TWO_D, THREE_D };

// A finger as the host reports it: frame pixels, y growing downwards.
struct TouchPoint {
    int id;
    float x;
    float y;
};

// The one frame loop of the process: it owns the scheduler, the action manager and the scene stack,
// and maps the design area onto the frame. The host calls mainLoop() once per frame interval.
class Director {
  public:
    static Director& getInstance();

    // The frame loop. A stopped loop does nothing at all, not even release the frame's objects.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void startAnimation();
    void stopAnimation() { m_animating = false; }
    bool isAnimating() const { return m_animating; }
    // One frame: time, scheduler, pending scene change, drawing, the pool, then the updater.
    void mainLoop();
    float getDeltaTime() const { return m_deltaTime; }
    unsigned long getTotalFrames() const { return m_totalFrames; }
    // Borrowed, not owned; null removes it.
    void registerUpdater(AbstractUpdater* updater) { m_updater = updater; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    // Called between frames once the first is out, for assets that arrive in the background to take
    // their turn (which ones, in what order, is the loader's business). Empty removes it.
    void setLoader(std::function<void()> loader) { m_loader = std::move(loader); }
    Renderer* getRenderer() const { return m_renderer; }

    // The scene stack. Changes take effect in the next frame, after the scheduler has run.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    // Releases every scene and stops the loop at the start of the next frame.
    void end() { m_purgeRequested = true; }
    Scene* getRunningScene() const { return m_runningScene; }
    std::size_t getSceneCount() const { return m_scenes.size(); }
    // False while the scene being left is pushed under the new one, so it keeps its actions.
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // Screen. The frame is in pixels; everything else is in design points.
    void setFrameSize(float width, float height);
    // Whether the design area is fitted inside the frame with bars instead of covering it.
    void setShowAll(bool showAll);
    const Size& getFrameSize() const { return m_resolution.getFrameSize(); }
    void setDesignResolutionSize(float width, float height);
    const DesignResolution& getDesignResolution() const { return m_resolution; }
    // The design area's size: what scenes are laid out in.
    const Size& getWinSize() const { return m_resolution.getDesignSize(); }
    Size getVisibleSize() const { return m_resolution.getVisibleRect().size; }
    Vec2 getVisibleOrigin() const { return m_resolution.getVisibleRect().origin; }
    Vec2 convertToDesign(const Vec2& framePixel) const { return m_resolution.frameToDesign(framePixel); }
    Vec2 convertToFrame(const Vec2& designPoint) const { return m_resolution.designToFrame(designPoint); }
    void setProjection(Projection projection) { m_projection = projection; }
    Projection getProjection() const { return m_projection; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    // Input from the host. Touches become design points; a finger already down is not begun again,
    // and moves or ends of fingers that are not down are ignored.
    void handleTouchesBegin(const std::vector<TouchPoint>& points);
    void handleTouchesMove(const std::vector<TouchPoint>& points);
    void handleTouchesEnd(const std::vector<TouchPoint>& points);
    void handleTouchesCancel(const std::vector<TouchPoint>& points);
    void handleKey(KeypadKey key) { m_keypadDispatcher.dispatchKey(key); }
    void handleAcceleration(const Acceleration& acceleration) { m_accelerometer.deliver(acceleration); }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() { return m_keypadDispatcher; }
    Accelerometer& getAccelerometer() { return m_accelerometer; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }

  private:
    std::vector<Touch*> moveTouches(const std::vector<TouchPoint>& points);
    void finishTouches(const std::vector<TouchPoint>& points, bool cancelled);
    Director();
    void computeDeltaTime();
    void drawScene();
    void setNextScene();
    void purge();

    Scheduler m_scheduler;
    ActionManager* m_actionManager;

    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = false;
    bool m_purgeRequested = false;
    double m_lastFrameTime = 0.0;
    float m_deltaTime = 0.f;
    unsigned long m_totalFrames = 0;
    AbstractUpdater* m_updater = nullptr;
    Renderer* m_renderer = nullptr;
    std::function<void()> m_loader;

    std::vector<Scene*> m_scenes;     // retained; the back is the top
    Scene* m_runningScene = nullptr;  // retained
    Scene* m_nextScene = nullptr;     // one of m_scenes
    bool m_sendCleanupToScene = false;

    TouchDispatcher m_touchDispatcher;
    KeypadDispatcher m_keypadDispatcher;
    Accelerometer m_accelerometer;
    std::map<int, Touch*> m_touches;  // retained, by finger id

    Size m_frameSize;
    Size m_requestedDesignSize;
    bool m_showAll = false;
    DesignResolution m_resolution;
    Projection m_projection = Projection::TWO_D;
    bool m_displayStats = false;
};

}  // namespace engine
