/*
 * Assembles whole screens from the pictures of an ArtBook and writes each one to a PNG file. Each
 * writer creates an Image, draws on its context from back to front and saves it last, so the order
 * of the calls decides what covers what. Single pictures go through place(), which counts y upward
 * from the bottom of a 614 high screen. The hero goes through drawPose(), which takes the clip
 * origin in canvas coordinates with y down, hence arguments such as 614 - 150 beside plain heights
 * for place().
 */
#include "HeroPreview.h"

#include <cmath>
#include <vector>

#include "Paint.h"

namespace assetgen {

namespace {

// One symbol of a rest pose: picture, registration in pixels, position in points, degrees, scale.
struct Placement {
    // Name handed to ArtBook::paint(). The pointer is not owned; the tables below fill it with
    // string literals, which live as long as the program.
    const char* picture;
    // (rx, ry) is the pixel of the picture that lands on (x, y) of the clip, and the picture turns
    // and scales about it. A positive rotation turns clockwise on the canvas, because the canvas y
    // axis points down.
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

// The flame stands first so that the body parts and the rocket cover it. The rocket covers body
// and head but lies under both arms. Flame and rocket have scale 1, the body parts about 0.3 and
// the weapon about 0.4.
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

// This pose uses level 5 pictures, all at scale 0.8 and unrotated. Here the arms and the weapon
// come before the body, so the body covers them where they overlap, and the weapon lies between
// the left hand and the left glove.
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
void drawPose(const ArtBook& book, cairo_t* cr, const std::vector<Placement>& pose, double ox, double oy,
              double zoom) {
    // The transforms act on the picture in reverse order of the calls: the registration pixel
    // moves to the origin, then the picture is scaled, turned and carried to its place. With
    // origin (380, 680) and zoom 2, the head of LAUNCH has its registration pixel at x = 380 +
    // 73.103 * 2 = 526.206 and y = 680 - 250.448 * 2 = 179.104.
    for (const Placement& p : pose) {
        Image picture = book.paint(p.picture);
        // Save and restore keep the transform of one part from adding to that of the next.
        cairo_save(cr);
        // Subtracting y turns the clip's upward axis into the canvas's downward one. Zoom applies
        // to the offsets here and to the picture below, so the parts keep fitting together when it
        // changes.
        cairo_translate(cr, ox + p.x * zoom, oy - p.y * zoom);
        cairo_rotate(cr, p.rotation * M_PI / 180);
        cairo_scale(cr, p.sx * zoom, p.sy * zoom);
        cairo_translate(cr, -p.rx, -p.ry);
        // Set after the transforms, because Caro ties a source to the user space in effect at this
        // call; set earlier, the picture would not follow its part.
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// A picture placed on a 1024 x 614 screen whose y axis points up.
void place(const ArtBook& book, cairo_t* cr, const char* name, double x, double y, double ax, double ay,
           double scale = 1, bool flip = false) {
    // (ax, ay) is the anchor as a fraction of the picture's size, ay counted from the bottom edge,
    // and it lands on (x, y). With ay 0 the bottom edge sits at height y, with ay 1 the top edge
    // does: y 594 with ay 1 leaves 20 pixels above the picture.
    Image picture = book.paint(name);
    cairo_save(cr);
    cairo_translate(cr, x, 614 - y);
    // A negative x scale mirrors the picture about its anchor, so a flipped picture keeps its
    // extent only when ax is 0.5.
    cairo_scale(cr, flip ? -scale : scale, scale);
    cairo_translate(cr, -ax * picture.width(), -(1 - ay) * picture.height());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void writeRunPreview(const ArtBook& book, const std::string& path, double seaY) {
    Image screen(1024, 614);
    cairo_t* cr = screen.cr();
    // A new image is transparent; this colour fills what the pictures leave open.
    cairo_set_source_rgb(cr, 35 / 255.0, 63 / 255.0, 102 / 255.0);
    cairo_paint(cr);
    place(book, cr, "images/game/background_start_00_01.png", 0, 256, 0, 0);
    place(book, cr, "images/game/background_start_00_02.png", 0, 0, 0, 0);
    place(book, cr, "images/game/background_prev_02.png", 0, 768, 0, 0);
    place(book, cr, "background_start_01.png", 980, 50, 0.5, 0.5);
    place(book, cr, "background_start_05.png", 75, 36, 0.5, 0.5);
    place(book, cr, "background_start_06.png", 700, 20, 0.5, 0.5);
    place(book, cr, "images/game/background_start_02.png", 512, 256, 0.5, 0.5);
    place(book, cr, "background_start_03.png", 764, 60, 0.5, 0.5, 0.75, true);
    place(book, cr, "background_start_03.png", 512, 30, 0.5, 0.5);
    // Each strip is drawn twice with centres 1024 apart, so that strips 1024 wide meet at x = 0.
    for (const char* strip : {"background_start_04.png", "background_start_07.png"})
        for (double x : {512.0, -512.0}) place(book, cr, strip, x, 39, 0.5, 0.5);
    place(book, cr, "background_start_fish_01.png", 800, 60, 0.5, 0.5, 0.4);
    // The origin comes to canvas y 464, and the flame's registration point, at y -60 in the clip,
    // to canvas y 524.
    drawPose(book, cr, LAUNCH, 440, 614 - 150, 1);
    // Drawn after the hero, so the water covers him where they overlap. The first picture is
    // centred on seaY and the other three hang from it by their lower left corners: with seaY 100
    // their lower edges are at -412, 80 and -176. For a width of 1024, x - 512 is the left edge
    // that belongs to the centre x.
    for (double x : {-512.0, 512.0}) {
        place(book, cr, "images/game/seawater_bottom_01.png", x, seaY, 0.5, 0.5);
        place(book, cr, "images/game/seawater_bottom_02.png", x - 512, seaY - 512, 0, 0);
        place(book, cr, "images/game/seawater_top_01.png", x - 512, seaY - 20, 0, 0);
        place(book, cr, "images/game/seawater_top_02.png", x - 512, seaY - 276, 0, 0);
    }
    screen.writePng(path);
}

void writeCoverPreview(const ArtBook& book, const std::string& path) {
    Image screen(1024, 614);
    cairo_t* cr = screen.cr();
    place(book, cr, "images/cover/cover_background_01.jpg", 0, 200, 0, 0);
    place(book, cr, "images/cover/cover_background_02.jpg", 0, -56, 0, 0);
    place(book, cr, "cover_title.png", 964, 432, 1, 0.5);
    const char* captions[] = {"cover_start.png", "cover_rate.png", "cover_more.png"};
    for (int i = 0; i < 3; ++i) {
        // The middles of the buttons come out at 243, 157 and 71, with their right edges all at x
        // 914.
        const double y = 307 - 64 - 86 * i;
        place(book, cr, i == 1 ? "cover_button_down.png" : "cover_button_up.png", 914, y, 1, 0.5);
        place(book, cr, captions[i], 914 - 130, y + 4, 0.5, 0.5);
    }
    place(book, cr, "shared_music_on.png", 35, 594, 0, 1);
    place(book, cr, "shared_sound_off.png", 102, 594, 0, 1);
    screen.writePng(path);
}

void writePlayPreview(const ArtBook& book, const std::string& path) {
    Image screen(1024, 614);
    cairo_t* cr = screen.cr();
    place(book, cr, "images/game/background_prev_01.png", 0, 256, 0, 0);
    place(book, cr, "images/game/background_prev_02.png", 0, 0, 0, 0);
    // The clip origin is canvas (400, 264), so the registration point of the body lands on
    // (510.602, 149.946). The monsters follow and would cover the hero where they overlap him.
    drawPose(book, cr, STROKE, 400, 614 - 350, 1);
    place(book, cr, "monster_origin_one_low_body_up.png", 300, 200, 0.5, 0.5, 0.75);
    place(book, cr, "monster_defense_two_medium_body_defense.png", 700, 330, 0.5, 0.5, 0.8);
    place(book, cr, "monster_attack_two_high_body_down.png", 850, 150, 0.5, 0.5, 0.65);
    place(book, cr, "monster_boss_two_high_body_up.png", 160, 420, 0.5, 0.5, 0.75);
    place(book, cr, "monster_attack_three_low_body_up.png", 950, 400, 0.5, 0.5, 0.65);
    place(book, cr, "monster_attack_three_effect_02.png", 860, 402, 0.5, 0.5, 0.65);
    place(book, cr, "monster_attack_one_effect.png", 300, 330, 0.5, 0.5, 0.65);
    place(book, cr, "prop_coin_high.png", 560, 130, 0.5, 0.5, 0.35);
    place(book, cr, "prop_bottle.png", 560, 137, 0.5, 0.5, 0.35);
    place(book, cr, "game_speed_arrow.png", 250, 260, 0.5, 0.5);
    place(book, cr, "game_distance.png", 20, 589, 0, 1);
    place(book, cr, "game_speed.png", 20, 549, 0, 1);
    // The hearts are centred at x 468, 512 and 556, which keeps the row in the middle of the 1024
    // wide screen.
    for (int i = 0; i < 3; ++i) place(book, cr, "game_life_heart.png", 512 - 44 + 44 * i, 589, 0.5, 1);
    place(book, cr, "shared_button_square_up.png", 1004, 594, 1, 1);
    // This point is 35 in from the button's right and top edges, the centre of a button 70 pixels
    // square.
    place(book, cr, "game_pause.png", 969, 559, 0.5, 0.5);
    screen.writePng(path);
}

void writeEquipPreview(const ArtBook& book, const std::string& path) {
    Image screen(1024, 614);
    cairo_t* cr = screen.cr();
    place(book, cr, "images/equip/equip_background_01.jpg", 512, 358, 0.5, 0.5);
    place(book, cr, "images/equip/equip_background_02.jpg", 0, 0, 0, 0);
    place(book, cr, "images/equip/equip_paper_background_01.png", 1024, 32, 1, 0);
    place(book, cr, "images/equip/equip_paper_background_02.png", 0, 0, 0, 0);
    place(book, cr, "equip_hero_box.png", 960, 281, 1, 0.5);
    // The right edge also selects the icon: 794 is below 800 and takes the coin, 984 takes the
    // crystal. Moving the boxes across 800 would change the icons.
    for (double right : {794.0, 984.0}) {
        place(book, cr, "equip_coin_box.png", right, 604, 1, 1);
        place(book, cr, right < 800 ? "shared_coin.png" : "shared_crystal.png", right - 162, 580, 0, 0.5);
    }
    place(book, cr, "shared_button_square_up.png", 978, 580, 1, 0.5, 0.6);
    place(book, cr, "equip_get_more.png", 957, 580, 0.5, 0.5, 0.9);
    place(book, cr, "equip_upgrades.png", 200, 604, 0, 1);
    place(book, cr, "equip_back_up.png", 40, 606, 0, 1);
    place(book, cr, "equip_continue_up.png", 934, 64, 1, 0);
    const char* icons[] = {"images/hero/hero_head_3.png", "images/hero/hero_weapon_4.png",
                           "images/hero/hero_right_boot_3.png", "images/hero/hero_rocket_2.png"};
    // Runs parallel to icons: entry i scales picture i, and the loop below expects four entries in
    // both.
    const double iconScale[] = {0.4, 0.4, 1.0, 0.38};
    for (int i = 0; i < 4; ++i) {
        // The row tops are 520, 418, 316 and 214; icon and button are centred 46 lower, at 474 in
        // the first row.
        const double top = 525 - 5 - 102 * i;
        place(book, cr, "shared_box_square.png", 86, top, 0, 1);
        place(book, cr, icons[i], 132, top - 46, 0.5, 0.5, iconScale[i]);
        place(book, cr, "shared_box_long.png", 192, top, 0, 1);
        place(book, cr, "shared_button_narrow_up.png", 617, top - 46, 1, 0.5);
    }
    place(book, cr, "shared_box_narrow_long.png", 86, 40, 0, 0);
    place(book, cr, "shared_button_narrow_up.png", 611, 75, 1, 0.5);
    drawPose(book, cr, STANDING, 674, 614 - 147, 1);
    screen.writePng(path);
}

void writeHeroPreview(const ArtBook& book, const std::string& path) {
    const double zoom = 2;
    Image sheet(1400, 720);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.55, 0.78, 0.95);
    cairo_paint(cr);
    // The three origins set the poses side by side. Each y is the canvas height of the clip's zero
    // line, so at zoom 2 the head of the stroke has its registration point at (247.206, 216.592).
    drawPose(book, cr, STROKE, 0, 520, zoom);
    drawPose(book, cr, LAUNCH, 380, 680, zoom);
    drawPose(book, cr, STANDING, 760, 700, zoom * 1.0);
    paint::caption(cr, "stroke (rest)", 200, 30, 22, paint::WHITE);
    paint::caption(cr, "launch", 540, 30, 22, paint::WHITE);
    paint::caption(cr, "equipment screen, level 5", 1000, 30, 22, paint::WHITE);
    sheet.writePng(path);
}

}  // namespace assetgen
