/*
 * Maps each puppet part to its picture and size through one table, and builds sprites from that
 * table. The part value is the row index: pictures walks the rows to list names, while create
 * copies a row's size into the delegate and then asks it for the symbol. buildFixedPose calls
 * create for each placement and hands the finished holders to the action.
 */
#include "animation/HeroParts.h"

#include <algorithm>
#include <utility>

#include "animation/Action.h"
#include "animation/ImageDelegate.h"
#include "animation/Transform.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceName.h"

namespace {

namespace Game = ResourceName::Image::Game;

HeroPartImage equipment(FlashSymbol symbol, float width, float height) {
    return {true, symbol, nullptr, width, height};
}

HeroPartImage named(const char* name, float width, float height) {
    // The symbol here only fills the field; readers test isEquipment first and then use the name.
    return {false, SYMBOL_BODY, name, width, height};
}

}  // namespace

namespace HeroParts {

const HeroPartImage& imageOf(HeroPart part) {
    // In the order of HeroPart.
    static const HeroPartImage images[] = {
        equipment(SYMBOL_RIGHT_BOOT, 74, 71),
        equipment(SYMBOL_RIGHT_LEG, 38, 54),
        equipment(SYMBOL_LEFT_BOOT, 74, 71),
        equipment(SYMBOL_LEFT_LEG, 38, 54),
        equipment(SYMBOL_BODY, 124, 177),
        equipment(SYMBOL_WEAPON, 120, 250),
        named(Game::HERO_WEAPON_LIGHT_COMMON, 254, 500),
        equipment(SYMBOL_HEAD, 316, 226),
        equipment(SYMBOL_ROCKET, 120, 260),
        named(Game::HERO_RIGHT_ARM_COMMON, 54, 49),
        named(Game::HERO_RIGHT_HAND_COMMON, 34, 60),
        equipment(SYMBOL_RIGHT_GLOVE, 51, 66),
        named(Game::HERO_LEFT_ARM_COMMON, 41, 62),
        named(Game::HERO_LEFT_HAND_COMMON, 61, 50),
        equipment(SYMBOL_LEFT_GLOVE, 85, 54),
    };
    // The index is unchecked, so a new part needs its row at the same place as in the enum. HEAD,
    // for example, has value 7 and picks the eighth row, 316 x 226.
    return images[static_cast<int>(part)];
}

std::vector<std::string> pictures(const ImageDelegate& delegate) {
    std::vector<std::string> all;
    for (int part = 0; part <= static_cast<int>(HeroPart::LEFT_GLOVE); ++part) {  // the last part
        const HeroPartImage& image = imageOf(static_cast<HeroPart>(part));
        std::string picture = image.isEquipment ? delegate.pictureOf(image.symbol) : image.name;
        // An empty name means the saved level has no picture. The linear search keeps the names in
        // part order.
        if (!picture.empty() && std::find(all.begin(), all.end(), picture) == all.end())
            all.push_back(std::move(picture));
    }
    return all;
}

engine::Sprite* create(ImageDelegate& delegate, HeroPart part) {
    const HeroPartImage& image = imageOf(part);
    if (image.isEquipment) {
        // The size must be set before createSymbol, which reads it from the image info for both
        // the frame and the sprite.
        delegate.getImageInfo().prepare(image.width, image.height);
        return delegate.createSymbol(image.symbol);
    }
    delegate.getImageInfo().prepare(image.width, image.height, image.name);
    return delegate.createSymbol(image.name);
}

void buildFixedPose(Action* action, ImageDelegate& delegate, const Placement* placements, int count) {
    for (int i = 0; i < count; ++i) {
        const Placement& p = placements[i];
        engine::Node* holder = engine::Node::create();
        holder->setContentSize({100.f, 100.f});
        engine::Sprite* sprite = create(delegate, p.part);
        // A part without a sprite adds no holder, so the action can receive fewer nodes than
        // count.
        if (!sprite) continue;
        const engine::Size& size = sprite->getContentSize();
        sprite->setAnchorPoint({0.f, 0.f});
        // The anchor depends on the content size, so this has to follow create. Registration x 62
        // on the 124 wide body, for example, is its middle.
        sprite->setAnchorPoint(
            Transform::registrationAnchor(static_cast<float>(p.regX), static_cast<float>(p.regY), size));
        sprite->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
        sprite->setRotation(static_cast<float>(p.rotation));
        sprite->setScaleX(static_cast<float>(p.scaleX));
        sprite->setScaleY(static_cast<float>(p.scaleY));
        holder->addChild(sprite);
        // Holders go in by array order, which the pose tables keep back to front.
        action->addNode(holder);
    }
}

}  // namespace HeroParts
