#include "HeroPoses.h"

#include <cmath>
#include <span>

#include "animation/HeroRestPoses.h"
#include "resources/ResourceName.h"

namespace assetgen {

namespace {

namespace Game = ResourceName::Image::Game;

// The picture of a part with its equipment at `level`.
const char* pictureOf(HeroPart part, int level) {
    const int i = level - 1;
    switch (part) {
        case HeroPart::RIGHT_BOOT:
            return Game::HERO_RIGHT_BOOTS[i];
        case HeroPart::RIGHT_LEG:
            return Game::HERO_RIGHT_LEGS[i];
        case HeroPart::LEFT_BOOT:
            return Game::HERO_LEFT_BOOTS[i];
        case HeroPart::LEFT_LEG:
            return Game::HERO_LEFT_LEGS[i];
        case HeroPart::BODY:
            return Game::HERO_BODIES[i];
        case HeroPart::WEAPON:
            return Game::HERO_WEAPONS[i];
        case HeroPart::SWORD_GLOW:
            return Game::HERO_WEAPON_LIGHT_COMMON;
        case HeroPart::HEAD:
            return Game::HERO_HEADS[i];
        case HeroPart::ROCKET:
            return Game::HERO_ROCKETS[i];
        case HeroPart::RIGHT_ARM:
            return Game::HERO_RIGHT_ARM_COMMON;
        case HeroPart::RIGHT_HAND:
            return Game::HERO_RIGHT_HAND_COMMON;
        case HeroPart::RIGHT_GLOVE:
            return Game::HERO_RIGHT_GLOVES[i];
        case HeroPart::LEFT_ARM:
            return Game::HERO_LEFT_ARM_COMMON;
        case HeroPart::LEFT_HAND:
            return Game::HERO_LEFT_HAND_COMMON;
        case HeroPart::LEFT_GLOVE:
            return Game::HERO_LEFT_GLOVES[i];
    }
    return Game::HERO_LEFT_ARM_COMMON;
}

// The rocket's flame below the launch pose, as the hero's clip shows it on its first frame (drawn by name:
// the flame is no part of the puppet).
constexpr HeroParts::Placement LAUNCH_FIRE{HeroPart::ROCKET, 40, 75, 75, -60, 0, 1, 1};

// Draws one picture with its clip placement, the clip origin at (ox, oy) of the canvas (y down),
// the clip's y axis up.
void drawPlacement(const ArtBook& book, cairo_t* cr, const char* pictureName, const HeroParts::Placement& p,
                   double ox, double oy, double zoom) {
    Image picture = book.paint(pictureName);
    cairo_save(cr);
    cairo_translate(cr, ox + p.x * zoom, oy - p.y * zoom);
    cairo_rotate(cr, p.rotation * M_PI / 180);
    cairo_scale(cr, p.scaleX * zoom, p.scaleY * zoom);
    cairo_translate(cr, -p.regX, -p.regY);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void drawPlacements(const ArtBook& book, cairo_t* cr, std::span<const HeroParts::Placement> pose, int level,
                    double ox, double oy, double zoom) {
    for (const HeroParts::Placement& p : pose)
        drawPlacement(book, cr, pictureOf(p.part, level), p, ox, oy, zoom);
}

}  // namespace

void drawHero(const ArtBook& book, cairo_t* cr, HeroPose pose, double ox, double oy, double zoom) {
    switch (pose) {
        case HeroPose::Stroke:
            drawPlacements(book, cr, HeroRestPoses::STROKE, 1, ox, oy, zoom);
            break;
        case HeroPose::Launch:
            drawPlacement(book, cr, Game::ROCKET_FIRE_01, LAUNCH_FIRE, ox, oy, zoom);
            drawPlacements(book, cr, HeroRestPoses::LAUNCH, 1, ox, oy, zoom);
            break;
        case HeroPose::Standing:
            drawPlacements(book, cr, HeroRestPoses::STANDING, 5, ox, oy, zoom);
            break;
    }
}

}  // namespace assetgen
