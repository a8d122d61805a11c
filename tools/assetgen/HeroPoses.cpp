#include "HeroPoses.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// One symbol of a rest pose: picture, registration in pixels, position in points, degrees, scale.
struct Placement {
    const char* picture;
    double rx, ry, x, y, rotation, sx, sy;
};

// The rest poses of the stroke, launch and equipment clips, in drawing order, level 1 equipment.
const std::vector<Placement> STROKE = {
    {"images/hero/hero_right_boot_1.png", 32.05, 23.95, 131.847, 91.898, -14.999, 0.3, 0.3},
    {"images/hero/hero_right_leg_1.png", 15.75, 12.15, 123.957, 104.952, -14.999, 0.3, 0.3},
    {"images/hero/hero_left_boot_1.png", 37, 35.35, 84.25, 101.703, 45, 0.3, 0.3},
    {"images/hero/hero_left_leg_1.png", 24.05, 12.75, 101.447, 109.994, 45, 0.3, 0.3},
    {"images/hero/hero_body_1.png", 54, 150.65, 110.602, 114.054, 14.999, 0.3, 0.3},
    {"images/hero/hero_weapon_1.png", 46.05, 199.3, 75.193, 158.143, 36.773, 0.3999, 0.3998},
    {"images/hero/hero_head_1.png", 140.9, 178.85, 123.603, 151.704, -10.216, 0.2999, 0.2999},
    {"images/hero/hero_right_arm_common.png", 8.7, 6.95, 132.253, 139.149, -30, 0.3, 0.3},
    {"images/hero/hero_right_hand_common.png", 13.65, 9.2, 147.197, 135.994, -45, 0.3, 0.3},
    {"images/hero/hero_right_glove_1.png", 25.4, 25.65, 157.596, 126.996, -30, 0.3, 0.3},
    {"images/hero/hero_left_arm_common.png", 32.75, 12.55, 104.852, 141.209, 60, 0.3, 0.3},
    {"images/hero/hero_left_hand_common.png", 53.5, 17.05, 90.545, 141.194, 60, 0.3, 0.3},
    {"images/hero/hero_left_glove_1.png", 48.2, 30.5, 77.756, 152.103, 60, 0.3, 0.3},
};

const std::vector<Placement> LAUNCH = {
    {"rocket_fire_01.png", 40, 75, 75, -60, 0, 1, 1},
    {"images/hero/hero_right_boot_1.png", 32, 23.85, 89.6, 192.145, 0, 0.3, 0.3},
    {"images/hero/hero_right_leg_1.png", 15.65, 12.15, 85.345, 206.805, 0, 0.3, 0.3},
    {"images/hero/hero_left_boot_1.png", 37, 35.35, 56.2, 186.395, 0, 0.3, 0.3},
    {"images/hero/hero_left_leg_1.png", 24, 12.85, 62.45, 204.395, 0, 0.3, 0.3},
    {"images/hero/hero_body_1.png", 54, 150.5, 70.249, 210.752, 0, 0.3, 0.3},
    {"images/hero/hero_weapon_1.png", 46.1, 199.3, 24.662, 244.152, 21.771, 0.3999, 0.3999},
    {"images/hero/hero_head_1.png", 141.1, 178.7, 73.103, 250.448, -16.247, 0.2998, 0.2998},
    {"images/hero/hero_rocket_1.png", 60, 130, 75.2, 130.3, 0, 1, 1},
    {"images/hero/hero_right_arm_common.png", 9.05, 6.8, 84.705, 240.599, 21.9, 0.2995, 0.2995},
    {"images/hero/hero_right_hand_common.png", 13.55, 9.1, 91.407, 226.898, 96.899, 0.2995, 0.2995},
    {"images/hero/hero_right_glove_1.png", 25.2, 25.5, 77.699, 227.596, 111.9, 0.2995, 0.2995},
    {"images/hero/hero_left_arm_common.png", 32.75, 12.5, 57.695, 235.451, 45, 0.3, 0.3},
    {"images/hero/hero_left_hand_common.png", 53.4, 17.1, 43.85, 231.745, 45, 0.3, 0.3},
    {"images/hero/hero_left_glove_1.png", 48.1, 30.4, 28.704, 238.998, 45, 0.3, 0.3},
};

const std::vector<Placement> STANDING = {
    {"images/hero/hero_right_boot_5.png", 37, 35.5, 195.9, 28.5, 0, 0.8, 0.8},
    {"images/hero/hero_right_leg_5.png", 19, 12, 183.4, 77.35, 0, 0.8, 0.8},
    {"images/hero/hero_left_boot_5.png", 44.5, 30.5, 123.399, 32.5, 0, 0.8, 0.8},
    {"images/hero/hero_left_leg_5.png", 19, 12, 130.4, 76.85, 0, 0.8, 0.8},
    {"images/hero/hero_right_arm_common.png", 8.25, 13.25, 189.05, 166.55, 0, 0.8, 0.8},
    {"images/hero/hero_right_hand_common.png", 12, 8.75, 221.4, 142.9, 0, 0.8, 0.8},
    {"images/hero/hero_right_glove_5.png", 25.5, 26.65, 227.4, 100.93, 0, 0.8, 0.8},
    {"images/hero/hero_left_arm_common.png", 31.75, 12.25, 123.4, 165.55, 0, 0.8, 0.8},
    {"images/hero/hero_left_hand_common.png", 53.15, 20, 102.469, 128.55, 0, 0.8, 0.8},
    {"images/hero/hero_weapon_5.png", 43.75, 195, 34.999, 120.552, 0, 0.8, 0.8},
    {"images/hero/hero_left_glove_5.png", 42.5, 32, 51.349, 113.9, 0, 0.8, 0.8},
    {"images/hero/hero_body_5.png", 62, 154.8, 157.399, 87.812, 0, 0.8, 0.8},
    {"images/hero/hero_head_5.png", 143, 189.25, 158.498, 204.602, 0, 0.8, 0.8},
};

// Draws a pose with its clip origin at (ox, oy) of the canvas (y down), the clip's y axis up.
void drawPlacements(const ArtBook& book, cairo_t* cr, const std::vector<Placement>& pose, double ox,
                    double oy, double zoom) {
    for (const Placement& p : pose) {
        Image picture = book.paint(p.picture);
        cairo_save(cr);
        cairo_translate(cr, ox + p.x * zoom, oy - p.y * zoom);
        cairo_rotate(cr, p.rotation * M_PI / 180);
        cairo_scale(cr, p.sx * zoom, p.sy * zoom);
        cairo_translate(cr, -p.rx, -p.ry);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void drawHero(const ArtBook& book, cairo_t* cr, HeroPose pose, double ox, double oy, double zoom) {
    const std::vector<Placement>& placements = pose == HeroPose::Stroke   ? STROKE
                                               : pose == HeroPose::Launch ? LAUNCH
                                                                          : STANDING;
    drawPlacements(book, cr, placements, ox, oy, zoom);
}

}  // namespace assetgen
