#pragma once

#include <memory>

namespace engine {
class GLRenderer;
}

// The application object: launches the game on the first surface and follows the app into the
// background and back. One per process, created by the first surface creation.
class AppDelegate {
  public:
    // Null until the first surface has been created.
    static AppDelegate* getInstance();
    static AppDelegate* create();
    ~AppDelegate();

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Deletes the renderer's GL objects; the context must still be current.
    void detachGLView();
    // Null before launch attached the GL view.
    engine::GLRenderer* getRenderer() const { return m_renderer.get(); }

  private:
    AppDelegate() = default;
    void attachGLView();
    void runFirstScene();

    std::unique_ptr<engine::GLRenderer> m_renderer;
};
