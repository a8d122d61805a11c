#pragma once

#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A sprite of the named frame or picture, registered with the owner's resources; a missing picture
// gives an empty sprite so a run still builds.
engine::Sprite* createRunSprite(engine::Node* owner, const char* name);

// Frames of the named pictures shown one after another forever, delay seconds each.
void animateForever(engine::Node* owner, engine::Sprite* sprite, const std::vector<const char*>& frames,
                    float delay);

// Scales a per-frame amount (written for 60 frames per second) to a step of dt seconds.
inline float perFrame(float amount, float dt) { return amount * dt * 60.f; }
