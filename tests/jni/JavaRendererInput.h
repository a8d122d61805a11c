/*
 * Turns the bot's actions into static native calls on the renderer class through Jvm, so a Java
 * exception in one fails the running test.
 */
#pragma once

#include "JvmTest.h"
#include "app/top/NativeEntries.h"
#include "common/PlayerInput.h"

// The bot's touches, tilt and back key go in through the Java renderer's native methods.
class JavaRendererInput : public PlayerInput {
  public:
    void touchBegan(float x, float y) override {
        Jvm::callVoid(RENDERER, "nativeTouchesBegin", "(IFF)V", FINGER, x, y);
    }
    void touchEnded(float x, float y) override {
        Jvm::callVoid(RENDERER, "nativeTouchesEnd", "(IFF)V", FINGER, x, y);
    }
    void tilt(float x) override {
        // The signature's J makes the VM read 64 bits, hence jlong{0} and not a plain 0.
        Jvm::callVoid(RENDERER, "nativeAccelerometer", "(FFFJ)V", x, 0.f, -1.f, jlong{0});
    }
    void back() override { pressBack(); }

    static bool pressBack() {
        return Jvm::callBoolean(RENDERER, "nativeKeyDown", "(I)Z", NativeEntries::KEYCODE_BACK);
    }

  private:
    static constexpr int FINGER = 0;
};
