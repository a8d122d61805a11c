#pragma once

#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Frames of the named pictures shown one after another forever, delay seconds each.
void animateForever(engine::Node* owner, engine::Sprite* sprite, const std::vector<const char*>& frames,
                    float delay);
