// Bottles the monsters leave behind, their contents and the bomb's blast.
#include <cmath>

#include "ArtBook.h"
#include "Paint.h"
#include "resources/ResourceName.h"

namespace assetgen {

namespace {

using namespace paint;
namespace Game = ResourceName::Image::Game;

// Only lays down the closed outline, so the caller must fill and stroke it. The shape mirrors
// about x = 100 and spans x 14 to 186, the same two ends that the glass gradient in bottle() uses.
void bottlePath(cairo_t* cr) {
    cairo_move_to(cr, 78, 40);
    cairo_line_to(cr, 78, 86);
    cairo_curve_to(cr, 30, 100, 14, 140, 14, 180);
    cairo_curve_to(cr, 14, 240, 46, 272, 100, 272);
    cairo_curve_to(cr, 154, 272, 186, 240, 186, 180);
    cairo_curve_to(cr, 186, 140, 170, 100, 122, 86);
    cairo_line_to(cr, 122, 40);
    cairo_close_path(cr);
}

// Glass that lets the content behind it show through.
Image bottle() {
    Image img(200, 280);
    cairo_t* cr = img.cr();
    bottlePath(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(14, 0, 186, 0);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.75, 0.95, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(glass, 0.4, 0.85, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.45, 0.75, 0.95, 0.5);
    cairo_set_source(cr, glass);
    // Filling with preserve keeps the path alive for the outline that follows; a plain cairo_fill
    // would clear it and leave the glass without an edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    outline(cr, 6, hex(0x1f4f7a));
    cairo_move_to(cr, 40, 150);
    cairo_curve_to(cr, 34, 180, 38, 220, 56, 244);
    setColor(cr, WHITE, 0.75);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    ellipse(cr, 64, 124, 8, 14);
    setColor(cr, WHITE, 0.7);
    cairo_fill(cr);
    // The stopper spans rows 6 to 50, so painting it after the glass hides the flat top of the
    // neck at row 40.
    roundedRect(cr, 72, 6, 56, 44, 10);
    shaded(cr, hex(0xc98a4a), 5);
    roundedRect(cr, 70, 76, 60, 14, 6);
    shaded(cr, hex(0x7fd0ff), 4);
    return img;
}

Image lifeContent() {
    Image img(120, 110);
    heartPath(img.cr(), 60, 58, 100);
    rounded(img.cr(), hex(0xff4b6e), 5);
    gloss(img.cr(), 40, 34, 14, 9, 0.8);
    return img;
}

Image coinContent() {
    Image img(120, 110);
    // The lower spots come first, so coins higher in the pile are painted over those beneath them.
    const double spots[][2] = {{36, 76}, {84, 76}, {60, 80}, {48, 50}, {74, 52}, {60, 28}};
    for (const auto& s : spots) coin(img.cr(), s[0], s[1], 24);
    return img;
}

// Every offset scales with r, so the bomb keeps its proportions at any size. Line widths are r /
// 12 but stop at 2 once r drops below 24; r = 40 gives about 3.3. The body is painted after the
// neck and covers its lower end.
void bombShape(cairo_t* cr, double cx, double cy, double r) {
    roundedRect(cr, cx - r * 0.28, cy - r * 1.12, r * 0.56, r * 0.36, r * 0.08);
    shaded(cr, hex(0x6c7280), std::max(2.0, r / 12));
    cairo_move_to(cr, cx, cy - r * 1.1);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.45, cx + r * 0.5, cy - r * 1.3, cx + r * 0.55, cy - r * 1.5);
    outline(cr, std::max(2.0, r / 12), hex(0x8a5a2b));
    star(cr, cx + r * 0.58, cy - r * 1.52, r * 0.3, r * 0.12, 8);
    rounded(cr, hex(0xffb020), 0);
    ellipse(cr, cx, cy, r, r);
    rounded(cr, hex(0x3a3f5c), std::max(2.0, r / 12));
    gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.2, 0.6);
}

Image bombContent() {
    Image img(120, 120);
    bombShape(img.cr(), 60, 78, 40);
    return img;
}

Image crystalContent() {
    Image img(60, 76);
    crystal(img.cr(), 30, 38, 66, hex(0x3fd0ff));
    return img;
}

// Six frames of a blast that swells, burns out and leaves smoke.
Image blast(int frame) {
    Image img(320, 320);
    cairo_t* cr = img.cr();
    const double t = (frame + 1) / 6.0;
    // The square root makes the blast grow fastest at the start: r is about 79 in frame 0 and
    // reaches 120 in frame 5.
    const double r = 50 + 70 * std::sqrt(t);
    // Frames 0 to 3 are at full strength, then frame 4 drops to 0.65 and frame 5 to 0.3.
    const double fade = frame < 4 ? 1.0 : 1.0 - (frame - 3) * 0.35;
    Random rnd(frame * 7 + 1);
    // All nine puffs are gathered into one path and filled once, so the translucent smoke does not
    // get denser where they overlap.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * M_PI / 9 + frame * 0.3;
        const double d = r * 0.6 * t;
        ellipse(cr, 160 + d * std::cos(a), 160 + d * std::sin(a), r * 0.42, r * 0.42);
    }
    setColor(cr, hex(0x6c6a73), 0.55 * fade);
    cairo_fill(cr);
    star(cr, 160, 160, r, r * 0.62, 12, frame * 0.2);
    setColor(cr, hex(0xff5a1f), fade);
    cairo_fill(cr);
    // The last frame leaves out the inner star and the hot core. Until then the core shrinks while
    // r grows, from a radius of about 28 in frame 0 to about 15 in frame 4.
    if (frame < 5) {
        star(cr, 160, 160, r * 0.72, r * 0.45, 10, -frame * 0.25);
        setColor(cr, hex(0xffb020), fade);
        cairo_fill(cr);
        ellipse(cr, 160, 160, r * 0.35 * (1.2 - t), r * 0.35 * (1.2 - t));
        setColor(cr, hex(0xfff6c0), fade);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        // In the last frame d is 120 * 1.15 = 138, so a spark of radius 6 reaches 144 from the
        // centre and stays inside the 160 available.
        const double a = rnd.range(0, 2 * M_PI), d = r * (0.8 + 0.35 * t);
        ellipse(cr, 160 + d * std::cos(a), 160 + d * std::sin(a), 6, 6);
        setColor(cr, hex(0xffd22e), fade);
        cairo_fill(cr);
    }
    return img;
}

}  // namespace

void addPropArt(ArtBook& book) {
    book.add(Game::PROP_BOTTLE, bottle);
    book.add(Game::PROP_LIFE_LOW, lifeContent);
    book.add(Game::PROP_COIN_HIGH, coinContent);
    book.add(Game::PROP_BOMB_HIGH, bombContent);
    book.add(Game::PROP_CRYSTAL, crystalContent);
    const char* blasts[] = {Game::PROP_BOMB_EXPLODE_01, Game::PROP_BOMB_EXPLODE_02,
                            Game::PROP_BOMB_EXPLODE_03, Game::PROP_BOMB_EXPLODE_04,
                            Game::PROP_BOMB_EXPLODE_05, Game::PROP_BOMB_EXPLODE_06};
    // The order of the array sets the frame number, so the first name gets blast(0). Each lambda
    // copies i and so keeps its own frame.
    for (int i = 0; i < 6; ++i) book.add(blasts[i], [i] { return blast(i); });
}

}  // namespace assetgen
