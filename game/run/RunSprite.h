#pragma once

#include <vector>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// A sheet frame of that name, else the standalone image; a missing picture gives an empty sprite so
// a run still builds (the engine has logged the miss).
engine::Sprite* createRunSprite(const char* name);

// Frames of the named pictures shown one after another forever, delay seconds each.
void animateForever(engine::Sprite* sprite, const std::vector<const char*>& frames, float delay);

// Scales a per-frame amount (written for 60 frames per second) to a step of dt seconds.
inline float perFrame(float amount, float dt) { return amount * dt * 60.f; }
