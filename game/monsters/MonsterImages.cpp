#include "monsters/MonsterImages.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

std::string MonsterImages::bodyImage(const char* category, const char* number, MonsterLevel level,
                                     const char* piece) {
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
    return kind >= 0 && kind < 4 ? names[kind] : names[0];
}

engine::Sprite* MonsterImages::createSprite(const std::string& name) {
    engine::SpriteFrame* frame = createFrame(name);
    engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    return sprite ? sprite : engine::Sprite::create();
}

engine::SpriteFrame* MonsterImages::createFrame(const std::string& name) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) return frame;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(name);
    if (!texture) return nullptr;
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
    cache.addSpriteFrame(frame, name);
    return frame;
}
