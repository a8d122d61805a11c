#pragma once

#include <string>
#include <vector>

#include "animation/FlashSymbol.h"

class Action;
class ImageDelegate;

namespace engine {
class Sprite;
}

// The pictures the hero puppet is cut from, each at the size its clip data was made for.
enum class HeroPart {
    RIGHT_BOOT,
    RIGHT_LEG,
    LEFT_BOOT,
    LEFT_LEG,
    BODY,
    WEAPON,
    SWORD_GLOW,
    HEAD,
    ROCKET,
    RIGHT_ARM,
    RIGHT_HAND,
    RIGHT_GLOVE,
    LEFT_ARM,
    LEFT_HAND,
    LEFT_GLOVE,
};

struct HeroPartImage {
    // Equipment parts follow the saved levels; the others are one picture, made by name.
    bool isEquipment;
    FlashSymbol symbol;
    const char* name;
    float width;
    float height;
};

namespace HeroParts {

const HeroPartImage& imageOf(HeroPart part);
// The picture of every part, the equipment's for the saved levels; none twice.
std::vector<std::string> pictures(const ImageDelegate& delegate);
// Prepares the delegate for the part's picture and creates its symbol in the bound clip.
engine::Sprite* create(ImageDelegate& delegate, HeroPart part);

// A fixed placement of one part in a pose without tracks; registration in pixels from the top-left
// corner, y down.
struct Placement {
    HeroPart part;
    double regX, regY;
    double x, y;
    double rotation;
    double scaleX, scaleY;
};

// Each part in its own 100 x 100 holder at the clip's origin, so positions are clip coordinates.
void buildFixedPose(Action* action, ImageDelegate& delegate, const Placement* placements, int count);

}  // namespace HeroParts
