/*
 * Turns window events and the bot's input into calls of the game's native entries. Touches from
 * both sources meet in touchBegan and touchEnded, and a focus change becomes a pause or a resume.
 * A resize goes to the director instead of the native entries.
 */
#include "common/NativeInput.h"

#include "app/top/NativeEntries.h"

namespace {

// Begin, move and end carry this same id, which ties them together as one finger's gesture.
constexpr int FINGER = 0;

}  // namespace

void NativeInput::onTouchMoved(const engine::Vec2& point) {
    NativeEntries::touchesMove({{FINGER, point.x, point.y}});
}

void NativeInput::onKeyMenu() { NativeEntries::keyDown(NativeEntries::KEYCODE_MENU); }

void NativeInput::onAcceleration(float x, float y, float z) { NativeEntries::accelerometer(x, y, z, 0.0); }

void NativeInput::onFocusLost() { NativeEntries::pause(); }

void NativeInput::onFocusGained() { NativeEntries::resume(); }

void NativeInput::onResized(int widthPixels, int heightPixels) {
    // A minimised window can report a side of 0; such a size is dropped and the director keeps the
    // last usable one.
    if (widthPixels <= 0 || heightPixels <= 0) return;
    showAllOfTheLayout(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
}

void NativeInput::touchBegan(float x, float y) { NativeEntries::touchesBegin({{FINGER, x, y}}); }

void NativeInput::touchEnded(float x, float y) { NativeEntries::touchesEnd({{FINGER, x, y}}); }

void NativeInput::back() { NativeEntries::keyDown(NativeEntries::KEYCODE_BACK); }

void showAllOfTheLayout(float widthPixels, float heightPixels) {
    engine::Director& director = engine::Director::getInstance();
    director.setShowAll(true);
    director.setFrameSize(widthPixels, heightPixels);
}
