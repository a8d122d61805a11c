/*
 * Builds picture names from a category, a number word, a level word and a piece, and passes
 * finished names to the resource manager.
 */
#include "monsters/MonsterImages.h"

#include "resources/ResourceManager.h"

std::string MonsterImages::bodyImage(const char* category, const char* number, MonsterLevel level,
                                     const char* piece) {
    // Category defense, number two, the medium level and piece body_defense give
    // monster_defense_two_medium_body_defense.png.
    return std::string("monster_") + category + "_" + number + "_" + levelName(level) + "_" + piece + ".png";
}

const char* MonsterImages::levelName(MonsterLevel level) {
    switch (level) {
        case MONSTER_LEVEL_MEDIUM:
            return "medium";
        case MONSTER_LEVEL_HIGH:
            return "high";
        default:
            return "low";
    }
}

const char* MonsterImages::numberName(int kind) {
    static const char* const names[] = {"one", "two", "three", "four"};
    // Kinds count from zero, so 2 gives "three"; a kind outside 0 to 3 falls back to "one".
    return kind >= 0 && kind < 4 ? names[kind] : names[0];
}

engine::SpriteFrame* MonsterImages::createFrame(engine::Node* owner, const std::string& name) {
    return ResourceManager::getInstance()->createFrame(owner, name.c_str());
}
