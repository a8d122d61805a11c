/*
 * Builds mock game screens by painting pictures from the art book onto one canvas and writing that
 * canvas as a PNG. Pictures go through place, which counts heights upwards from the bottom edge,
 * while drawHero is handed canvas heights that grow downwards, hence the 614 - y in its calls on
 * the game-sized screens. Painting order is depth order: a later picture covers an earlier one, so
 * moving a call changes what hides what.
 */
#include "Previews.h"

#include <cmath>
#include <vector>

#include "HeroPoses.h"
#include "Paint.h"

namespace assetgen {

namespace {

// A picture placed on a 1024 x 614 screen whose y axis points up.
void place(const ArtBook& book, cairo_t* cr, const char* name, double x, double y, double ax, double ay,
           double scale = 1, bool flip = false) {
    // ax and ay name the point of the picture that lands on (x, y), as fractions of its size from
    // its lower left corner: (0, 1) is the upper left corner, (0.5, 0.5) the middle.
    Image picture = book.paint(name);
    cairo_save(cr);
    // Cairo's y axis points down, so a height of 50 becomes canvas row 564.
    cairo_translate(cr, x, 614 - y);
    // Scaling follows the move to (x, y), so the picture shrinks or mirrors about its anchor and
    // the anchor stays put.
    cairo_scale(cr, flip ? -scale : scale, scale);
    // Counted in unscaled picture pixels. A picture 40 high with ay = 0 moves up by 40 and rests
    // its bottom edge on y; with ay = 1 it does not move and hangs from y by its top edge.
    cairo_translate(cr, -ax * picture.width(), -(1 - ay) * picture.height());
    // Cairo ties a source to the transformation in force when it is set, so this has to come after
    // the calls above.
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void writeRunPreview(const ArtBook& book, const std::string& path, double seaY) {
    Image screen(1024, 614);
    cairo_t* cr = screen.cr();
    cairo_set_source_rgb(cr, 35 / 255.0, 63 / 255.0, 102 / 255.0);
    cairo_paint(cr);
    place(book, cr, "images/game/background_start_00_01.png", 0, 256, 0, 0);
    place(book, cr, "images/game/background_start_00_02.png", 0, 0, 0, 0);
    place(book, cr, "images/game/background_prev_02.png", 0, 768, 0, 0);
    place(book, cr, "background_start_01.png", 980, 50, 0.5, 0.5);
    place(book, cr, "background_start_05.png", 75, 36, 0.5, 0.5);
    place(book, cr, "background_start_06.png", 700, 20, 0.5, 0.5);
    place(book, cr, "images/game/background_start_02.png", 512, 256, 0.5, 0.5);
    // The mirrored three-quarter copy is painted first, so the full-size one covers it where they
    // overlap.
    place(book, cr, "background_start_03.png", 764, 60, 0.5, 0.5, 0.75, true);
    place(book, cr, "background_start_03.png", 512, 30, 0.5, 0.5);
    // The two copies sit 1024 apart, one screen width; the one centred on -512 reaches the screen
    // only if the strip is wider than 1024.
    for (const char* strip : {"background_start_04.png", "background_start_07.png"})
        for (double x : {512.0, -512.0}) place(book, cr, strip, x, 39, 0.5, 0.5);
    place(book, cr, "background_start_fish_01.png", 800, 60, 0.5, 0.5, 0.4);
    drawHero(book, cr, HeroPose::Launch, 440, 614 - 150, 1);
    // Painted after the hero, so the water lies over him where they meet. x is the middle of a
    // column 1024 wide and x - 512 its left edge: -1024 and 0. The last three pictures have their
    // lower edges 512, 20 and 276 below seaY.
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
        // Rows step down by 86: 243, 157 and 71. Button and caption share y, apart from the
        // caption's lift of 4.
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
    drawHero(book, cr, HeroPose::Stroke, 400, 614 - 350, 1);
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
    // Hearts are centred on 468, 512 and 556, so the row stays in the middle of the screen.
    for (int i = 0; i < 3; ++i) place(book, cr, "game_life_heart.png", 512 - 44 + 44 * i, 589, 0.5, 1);
    place(book, cr, "shared_button_square_up.png", 1004, 594, 1, 1);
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
    for (double right : {794.0, 984.0}) {
        place(book, cr, "equip_coin_box.png", right, 604, 1, 1);
        // The icon starts 162 left of its box's right edge: the coin at 632, the crystal at 822.
        place(book, cr, right < 800 ? "shared_coin.png" : "shared_crystal.png", right - 162, 580, 0, 0.5);
    }
    place(book, cr, "shared_button_square_up.png", 978, 580, 1, 0.5, 0.6);
    place(book, cr, "equip_get_more.png", 957, 580, 0.5, 0.5, 0.9);
    place(book, cr, "equip_upgrades.png", 200, 604, 0, 1);
    place(book, cr, "equip_back_up.png", 40, 606, 0, 1);
    place(book, cr, "equip_continue_up.png", 934, 64, 1, 0);
    const char* icons[] = {"images/hero/hero_head_3.png", "images/hero/hero_weapon_4.png",
                           "images/hero/hero_right_boot_3.png", "images/hero/hero_rocket_2.png"};
    const double iconScale[] = {0.4, 0.4, 1.0, 0.38};
    for (int i = 0; i < 4; ++i) {
        // Row tops fall at 520, 418, 316 and 214. Icon and button are centred 46 below the top, so
        // changing the step moves a whole row together.
        const double top = 525 - 5 - 102 * i;
        place(book, cr, "shared_box_square.png", 86, top, 0, 1);
        place(book, cr, icons[i], 132, top - 46, 0.5, 0.5, iconScale[i]);
        place(book, cr, "shared_box_long.png", 192, top, 0, 1);
        place(book, cr, "shared_button_narrow_up.png", 617, top - 46, 1, 0.5);
    }
    place(book, cr, "shared_box_narrow_long.png", 86, 40, 0, 0);
    place(book, cr, "shared_button_narrow_up.png", 611, 75, 1, 0.5);
    drawHero(book, cr, HeroPose::Standing, 674, 614 - 147, 1);
    screen.writePng(path);
}

void writeHeroPreview(const ArtBook& book, const std::string& path) {
    const double zoom = 2;
    // This sheet has its own size and no upward axis, so the heights below are plain canvas rows.
    Image sheet(1400, 720);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.55, 0.78, 0.95);
    cairo_paint(cr);
    drawHero(book, cr, HeroPose::Stroke, 0, 520, zoom);
    drawHero(book, cr, HeroPose::Launch, 380, 680, zoom);
    drawHero(book, cr, HeroPose::Standing, 760, 700, zoom * 1.0);
    paint::caption(cr, "stroke (rest)", 200, 30, 22, paint::WHITE);
    paint::caption(cr, "launch", 540, 30, 22, paint::WHITE);
    paint::caption(cr, "equipment screen, level 5", 1000, 30, 22, paint::WHITE);
    sheet.writePng(path);
}

}  // namespace assetgen
