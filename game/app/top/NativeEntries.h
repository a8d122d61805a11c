#pragma once

#include <string>
#include <vector>

#include "engine/director/Director.h"

// What a host calls, on the rendering thread: the desktop host directly, a Java host through the
// native methods of the engine's renderer class. Touch points are surface pixels, y down.
class NativeEntries {
  public:
    static constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";
    // The platform's key codes.
    static constexpr int KEYCODE_BACK = 4;
    static constexpr int KEYCODE_MENU = 82;

    // Every time the GL surface is created. The first time launches the game, unless a file the
    // first screen needs is missing or damaged: then nothing launches, `problem` names the file and
    // the answer is false. Later times only reload the GL state the lost context took with it.
    static bool surfaceCreated(int width, int height, std::string* problem = nullptr);
    // Once the assets can be read: reads the asset manifest and begins decoding the first screen's
    // pictures on other threads, so that they are ready, or nearly, when the surface comes.
    static void prepareAssets();
    static void drawFrame();

    static void touchesBegin(const std::vector<engine::TouchPoint>& points);
    static void touchesMove(const std::vector<engine::TouchPoint>& points);
    static void touchesEnd(const std::vector<engine::TouchPoint>& points);
    static void touchesCancel(const std::vector<engine::TouchPoint>& points);
    // True when the key is one the game handles.
    static bool keyDown(int keyCode);
    static bool handlesKey(int keyCode) { return keyCode == KEYCODE_BACK || keyCode == KEYCODE_MENU; }
    static void accelerometer(float x, float y, float z, double timestamp);

    // Whether advertising is switched on: asked before the host shows its full-screen advertisement.
    static bool shouldShowAd();

    static void pause();
    static void resume();
    // The process is about to end: the scenes leave and the GL objects go while the context is current.
    static void quit();

  private:
    static void reloadGLState();
};
