#pragma once

#include <string>

#include "monsters/MonsterTypes.h"

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

// Picture names of the monster sheets and the frames made from them; sprites come from the resource manager.
class MonsterImages {
  public:
    // "monster_" + category + "_" + number + "_" + level + "_" + piece + ".png".
    static std::string bodyImage(const char* category, const char* number, MonsterLevel level,
                                 const char* piece);
    static const char* levelName(MonsterLevel level);
    static const char* numberName(int kind);

    // Through the resource manager for the owning monster, which gives them back when it goes.
    // Null when the picture is missing; showing a null frame leaves the sprite as it was.
    static engine::SpriteFrame* createFrame(engine::Node* owner, const std::string& name);
};
