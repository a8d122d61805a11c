// The scrolling sky, the start scene at the water surface, the rising sea, fish, bubbles and flames.
#include <cmath>
#include <memory>

#include "ArtBook.h"
#include "Paint.h"
#include "resources/ResourceName.h"

namespace assetgen {

namespace {

using namespace paint;
namespace Game = ResourceName::Image::Game;

// skyLoop starts and ends on this colour and startScene begins with it, so changing it here moves
// both sides of the join together.
const Rgb SKY_LOW = hex(0x56b4f5);   // where the start scene meets the first sky piece
const Rgb SKY_HIGH = hex(0x2f6cc8);  // half-way round the sky loop
const Rgb HORIZON = hex(0xd4f1ff);
// The sea in startScene and the back water strip share these two colours; seaBody sets its own
// gradient.
const Rgb SEA_TOP = hex(0x5fd0f0);
const Rgb SEA_DEEP = hex(0x0b4f94);

constexpr double TWO_PI = 2 * M_PI;

// A piece cut out of a taller drawing, cached so the drawing is made once per process.
Painter cutFrom(std::shared_ptr<Image> whole, int top, int height) {
    // The lambda holds its own shared_ptr, so the whole drawing lives as long as any painter cut
    // from it, even after addSceneryArt returns.
    return [whole, top, height] {
        Image piece(whole->width(), height);
        // The negative offset moves row top of the drawing up to row 0 of the piece. With top 512
        // and height 256, the piece receives rows 512 to 767.
        cairo_set_source_surface(piece.cr(), whole->surface(), 0, -top);
        cairo_paint(piece.cr());
        return piece;
    };
}

// make() runs right here, not when a painter is first called, so addSceneryArt draws its four
// large pictures while it registers them. The pieces then only copy from the finished image.
std::shared_ptr<Image> lazy(std::function<Image()> make) { return std::make_shared<Image>(make()); }

// The sky loop: next (rows 0-767) above prev (rows 768-1535); its colour wraps round so next's top
// meets prev's bottom, and its ends stay clear of clouds because prev's bottom also meets the start
// scene.
Image skyLoop() {
    const int w = 1024, h = 1536;
    Image img(w, h);
    cairo_t* cr = img.cr();
    for (int y = 0; y < h; ++y) {
        const double u = (h - y) / static_cast<double>(h);
        // The mix factor follows one full cosine wave: 0 at the top row, 0.5 at row 384, 1 at row
        // 768 and almost 0 again at the bottom row. The colour therefore has no jump where the
        // loop wraps.
        const Rgb c = SKY_LOW.mix(SKY_HIGH, (1 - std::cos(TWO_PI * u)) / 2);
        cairo_rectangle(cr, 0, y, w, 1);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // Clouds and stars draw from this one sequence, so changing the number of clouds, or the
    // values taken for each, also moves every star.
    Random r(77);
    for (int i = 0; i < 14; ++i) {
        // Cloud centres stay 110 rows away from both ends of the loop. They may lie across the
        // inner cuts, because the pieces come from one drawing and match there.
        const double x = r.range(60, w - 60), y = r.range(110, h - 110), s = r.range(28, 70),
                     a = r.range(0.55, 0.9);
        cloud(cr, x, y, s, a);
    }
    for (int i = 0; i < 40; ++i) {
        star(cr, r.range(10, w - 10), r.range(20, h - 20), 5, 2, 4);
        setColor(cr, WHITE, 0.5);
        cairo_fill(cr);
    }
    return img;
}

// The start scene: sky over the sea, the horizon at row 512 where the two pieces meet.
Image startScene() {
    const int w = 1024, h = 768, horizon = 512;
    Image img(w, h);
    cairo_t* cr = img.cr();
    verticalGradient(cr, w, 0, horizon, SKY_LOW, HORIZON);
    ellipse(cr, 820, 300, 70, 70);
    // The glow is strongest up to radius 60 and fades to nothing at 190. Painting the whole
    // surface is harmless, since beyond that radius the gradient stays fully transparent.
    cairo_pattern_t* glow = cairo_pattern_create_radial(820, 300, 60, 820, 300, 190);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    ellipse(cr, 820, 300, 62, 62);
    rounded(cr, hex(0xffe45c), 0);
    cloud(cr, 180, 160, 55, 0.9);
    cloud(cr, 560, 110, 42, 0.85);
    cloud(cr, 380, 330, 65, 0.95);
    cloud(cr, 940, 430, 40, 0.9);
    // The sea is painted after the clouds, so it covers whatever part of them reaches below the
    // horizon.
    verticalGradient(cr, w, horizon, h, SEA_TOP, SEA_DEEP);
    Random r(12);
    for (int i = 0; i < 90; ++i) {
        // The power of 1.4 pulls t towards 0 and crowds the glints near the horizon, where they
        // are short and thin. As t goes from 0 to 1, y runs from 516 to 764 and the length from 8
        // to 68; t = 0.5 gives row 640 and length 38.
        const double t = std::pow(r.next(), 1.4), y = horizon + 4 + t * (h - horizon - 8);
        const double len = 8 + 60 * t;
        cairo_move_to(cr, r.range(-20, w), y);
        cairo_rel_line_to(cr, len, 0);
        setColor(cr, WHITE, 0.25 + 0.2 * (1 - t));
        cairo_set_line_width(cr, 1 + 2 * t);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The bright line covers rows 511 and 512, so the cut at 512 leaves one row of it in each
    // piece.
    cairo_rectangle(cr, 0, horizon - 1, w, 2);
    setColor(cr, WHITE, 0.6);
    cairo_fill(cr);
    return img;
}

// The island on the horizon: its shore line is the middle row of the picture.
Image island() {
    const int w = 420, h = 300;
    // Heights are measured upwards from the shore at row 150. No shape is filled below it, which
    // leaves the lower half of the picture empty.
    const double shore = h / 2.0;
    Image img(w, h);
    cairo_t* cr = img.cr();
    cairo_move_to(cr, 20, shore);
    cairo_curve_to(cr, 80, shore - 40, 160, shore - 70, 230, shore - 58);
    cairo_curve_to(cr, 300, shore - 48, 360, shore - 24, 400, shore);
    cairo_close_path(cr);
    shaded(cr, hex(0x58c24a), 4);
    cairo_move_to(cr, 40, shore);
    cairo_curve_to(cr, 120, shore - 14, 300, shore - 14, 380, shore);
    cairo_close_path(cr);
    shaded(cr, hex(0xffe0a0), 3);
    roundedRect(cr, 262, shore - 118, 26, 80, 6);
    shaded(cr, WHITE, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 262, shore - 104 + i * 24, 26, 9);
        setColor(cr, hex(0xff4b4b));
        cairo_fill(cr);
    }
    roundedRect(cr, 258, shore - 132, 34, 18, 4);
    shaded(cr, hex(0xffd22e), 3);
    cairo_move_to(cr, 120, shore - 48);
    cairo_curve_to(cr, 118, shore - 80, 126, shore - 110, 140, shore - 126);
    outline(cr, 9, hex(0x8a5a2b));
    for (int i = 0; i < 5; ++i) {
        // Five fronds fan out from the top of the trunk, from -2.6 to -0.4 radians. Rows grow
        // downwards, so negative angles point up. The end points are based 16 rows lower than the
        // trunk top, which makes the tips droop.
        const double a = -2.6 + i * 0.55;
        cairo_move_to(cr, 140, shore - 126);
        cairo_curve_to(cr, 140 + 30 * std::cos(a), shore - 136 + 30 * std::sin(a),
                       140 + 50 * std::cos(a + 0.3), shore - 126 + 40 * std::sin(a + 0.3),
                       140 + 56 * std::cos(a + 0.4), shore - 110 + 40 * std::sin(a + 0.4));
        outline(cr, 7, hex(0x2f9a3a));
    }
    return img;
}

// Both sines complete a whole number of waves over 1024 pixels, so the height at x = 1024 equals
// that at x = 0 and the strip tiles; waves must stay an integer and the picture 1024 wide. The
// result stays within 1.5 * amplitude of base: base 26 with amplitude 9 lies between 12.5 and
// 39.5.
double crestLine(double x, double base, double amplitude, int waves, double phase) {
    return base + amplitude * std::sin(TWO_PI * waves * x / 1024.0 + phase) +
           amplitude * 0.5 * std::sin(TWO_PI * (waves + 3) * x / 1024.0 + phase * 2);
}

// Leaves a closed path from the crest down to bottom for the caller to fill. The crest is sampled
// every 4 pixels, so w must be a multiple of 4 for the last sample to land on the right edge.
void wavePath(cairo_t* cr, double w, double base, double amplitude, int waves, double phase, double bottom) {
    cairo_move_to(cr, 0, bottom);
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, crestLine(x, base, amplitude, waves, phase));
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
}

// Start-scene water strip: 1024 wide, tiling sideways; the back strip is water, the front one foam.
Image waterStrip(bool front) {
    const int w = 1024, h = front ? 44 : 80;
    Image img(w, h);
    cairo_t* cr = img.cr();
    if (!front) {
        wavePath(cr, w, 40, 5, 8, 0, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, SEA_TOP.r, SEA_TOP.g, SEA_TOP.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, SEA_DEEP.r, SEA_DEEP.g, SEA_DEEP.b, 0.9);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        // Drops the closed shape kept by the fill. Stroking it would also draw its sides and
        // bottom, and the sides would show as upright lines where strips meet.
        cairo_new_path(cr);
        // With no current point, the first cairo_line_to acts as a move, so the loop needs no
        // separate start. The arguments repeat those given to wavePath, which keeps the white line
        // on the edge of the water.
        for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, crestLine(x, 40, 5, 8, 0));
        outline(cr, 4, WHITE);
    } else {
        for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, crestLine(x, 22, 4, 12, 1.3));
        setColor(cr, WHITE, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Random r(5);
        for (int i = 0; i < 26; ++i) {
            const double x = r.range(0, w - 40);
            // Each fleck takes the crest height at its own x and sits 6 to 22 rows below it, so
            // the foam follows the wave.
            ellipse(cr, x, crestLine(x, 22, 4, 12, 1.3) + r.range(6, 22), r.range(6, 18), 2.5);
            setColor(cr, WHITE, 0.5);
            cairo_fill(cr);
        }
    }
    return img;
}

// The rising sea: body (rows 0-767, crest at the top) and the front layer hanging 20 rows lower.
Image seaBody() {
    const int w = 1024, h = 768;
    Image img(w, h);
    cairo_t* cr = img.cr();
    wavePath(cr, w, 26, 9, 5, 0.4, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.82, 0.95, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 0.08, 0.5, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.2, 0.5, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Must use the same wave arguments as the wavePath call above, or the white crest would drift
    // off the edge of the water. cairo_fill has already cleared the path, so only the crest is
    // stroked.
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, crestLine(x, 26, 9, 5, 0.4));
    setColor(cr, WHITE, 0.95);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return img;
}

// Contains strokes only and no filled water, so whatever lies behind this layer shows between the
// streaks.
Image seaFront() {
    const int w = 1024, h = 512;
    Image img(w, h);
    cairo_t* cr = img.cr();
    Random r(19);
    for (int i = 0; i < 70; ++i) {
        // The power of 1.6 gathers the streaks near the top; y runs from 40 to 492. The opacity
        // falls with depth as well, from about 0.25 at row 40 to about 0.06 at row 492.
        const double x = r.range(0, w), y = 40 + std::pow(r.next(), 1.6) * (h - 60), len = r.range(20, 70);
        // Each streak is drawn three times, one picture width apart, so what leaves on the right
        // comes back on the left. A streak from 1000 to 1060 also gets a copy from -24 to 36,
        // which keeps the sideways tiling unbroken.
        for (double wrap : {-1024.0, 0.0, 1024.0}) {
            cairo_move_to(cr, x + wrap, y);
            cairo_rel_curve_to(cr, len / 3, -6, len * 2 / 3, 6, len, 0);
        }
        setColor(cr, WHITE, 0.22 * (1 - y / h) + 0.05);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, crestLine(x, 14, 4, 9, 2.0));
    setColor(cr, WHITE, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return img;
}

Image crate() {
    Image img(90, 84);
    cairo_t* cr = img.cr();
    roundedRect(cr, 6, 6, 78, 72, 6);
    shaded(cr, hex(0xd9963f), 4);
    for (double y : {24.0, 42.0, 60.0}) {
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 80, y);
    }
    outline(cr, 2, hex(0x8a5a2b));
    cairo_move_to(cr, 12, 12);
    cairo_line_to(cr, 78, 72);
    cairo_move_to(cr, 78, 12);
    cairo_line_to(cr, 12, 72);
    outline(cr, 6, hex(0xa86b2d));
    // The border is stroked again because the planks and the crossed braces were painted over the
    // first one.
    roundedRect(cr, 6, 6, 78, 72, 6);
    outline(cr, 4);
    return img;
}

Image barrel() {
    Image img(70, 66);
    cairo_t* cr = img.cr();
    cairo_move_to(cr, 12, 6);
    cairo_curve_to(cr, 2, 24, 2, 42, 12, 60);
    cairo_line_to(cr, 58, 60);
    cairo_curve_to(cr, 68, 42, 68, 24, 58, 6);
    cairo_close_path(cr);
    shaded(cr, hex(0xe25b3c), 4);
    // At rows 18 and 48 the curved sides lie at about x = 6.8 and 63.2, so hoops from 7 to 63 end
    // right on the edge of the barrel. Moving a hoop to another row means changing its ends too.
    for (double y : {18.0, 48.0}) {
        cairo_move_to(cr, 7, y);
        cairo_line_to(cr, 63, y);
    }
    outline(cr, 5, hex(0x5c5f66));
    return img;
}

Image buoy() {
    Image img(84, 84);
    cairo_t* cr = img.cr();
    ellipse(cr, 42, 42, 36, 36);
    ellipse(cr, 42, 42, 16, 16);
    // Both circles are in the same path, and the even-odd rule turns the inner one into a hole.
    // The default winding rule could fill it in.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rounded(cr, WHITE, 4);
    for (int i = 0; i < 4; ++i) {
        // The red bands are centred on the diagonals and each spans 0.7 radians, about 40 degrees.
        // The inner arc runs backwards to close the band, and the new sub-path prevents a line
        // from the previous band to this one.
        const double a = i * M_PI / 2 + M_PI / 4;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 42, 42, 36, a - 0.35, a + 0.35);
        cairo_arc_negative(cr, 42, 42, 16, a + 0.35, a - 0.35);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xff4b4b));
    cairo_fill(cr);
    // Both rims are stroked last, since the red bands run right up to them and cover half of the
    // line.
    ellipse(cr, 42, 42, 36, 36);
    outline(cr, 4);
    ellipse(cr, 42, 42, 16, 16);
    outline(cr, 3);
    return img;
}

// Faces left; the start scene mirrors it to face right.
Image fin() {
    Image img(72, 62);
    cairo_t* cr = img.cr();
    cairo_move_to(cr, 4, 58);
    cairo_curve_to(cr, 20, 40, 34, 16, 58, 4);
    cairo_curve_to(cr, 54, 24, 58, 44, 68, 58);
    cairo_close_path(cr);
    shaded(cr, hex(0x6f7f95), 4);
    gloss(cr, 36, 30, 6, 14, 0.35);
    return img;
}

// Faces left; frame two has the tail flapped the other way.
Image fish(bool flap) {
    Image img(120, 72);
    cairo_t* cr = img.cr();
    // Both tail tips shift the same way while the root stays at row 36: they lie at rows 24 and 68
    // with flap, and at 4 and 48 without.
    const double tail = flap ? 10 : -10;
    cairo_move_to(cr, 88, 36);
    cairo_line_to(cr, 116, 14 + tail);
    cairo_line_to(cr, 110, 36);
    cairo_line_to(cr, 116, 58 + tail);
    cairo_close_path(cr);
    shaded(cr, hex(0xff8a3d), 3.5);
    cairo_move_to(cr, 50, 18);
    cairo_curve_to(cr, 56, 4, 72, 4, 78, 16);
    cairo_close_path(cr);
    shaded(cr, hex(0xff8a3d), 3);
    // The body comes after the tail and the back fin so that it hides their roots; it spans x 8 to
    // 96, and the tail starts at 88.
    ellipse(cr, 52, 36, 44, 22);
    rounded(cr, hex(0xffb347), 4);
    for (double x : {58.0, 72.0}) {
        cairo_move_to(cr, x, 20);
        cairo_curve_to(cr, x + 6, 30, x + 6, 42, x, 52);
    }
    outline(cr, 2.5, hex(0xd9631f));
    ellipse(cr, 24, 31, 7, 7);
    rounded(cr, WHITE, 2);
    // The pupil sits 2 pixels left of the centre of the white, so the fish looks the way it swims.
    ellipse(cr, 22, 31, 3.5, 3.5);
    setColor(cr, INK);
    cairo_fill(cr);
    gloss(cr, 48, 24, 24, 6, 0.5);
    return img;
}

Image drop() {
    Image img(24, 32);
    cairo_t* cr = img.cr();
    cairo_move_to(cr, 12, 2);
    cairo_curve_to(cr, 16, 12, 22, 16, 22, 21);
    cairo_curve_to(cr, 22, 27, 17, 30, 12, 30);
    cairo_curve_to(cr, 7, 30, 2, 27, 2, 21);
    cairo_curve_to(cr, 2, 16, 8, 12, 12, 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 30);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.75, 0.95, 0.9);
    cairo_set_source(cr, p);
    // The path is kept so that the white rim follows exactly the same shape as the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 2, WHITE);
    return img;
}

Image bubble() {
    Image img(32, 32);
    cairo_t* cr = img.cr();
    ellipse(cr, 16, 16, 13, 13);
    // The low opacity lets the scene show through, while the rim stays solid. Radius 13 plus half
    // of the rim's 2.5 is 14.25, which fits within the 16 pixels from centre to edge.
    setColor(cr, hex(0xbfeeff), 0.3);
    cairo_fill_preserve(cr);
    outline(cr, 2.5, WHITE);
    gloss(cr, 12, 11, 4.5, 3, 0.9);
    return img;
}

// Flame pointing down; the eight frames flicker in length and width.
Image flame(int frame) {
    Image img(80, 150);
    cairo_t* cr = img.cr();
    const double flicker = std::sin(frame * 2.1) * 0.5 + 0.5;
    // flicker lies between 0 and 1, so the length stays within 110 to 140 and the lowest possible
    // tip is row 148 of 150. Frame 0 has flicker 0.5, length 125 and width 36.
    const double length = 110 + 30 * flicker, width = 30 + 6 * std::cos(frame * 1.7);
    const Rgb layers[3] = {hex(0xff5a1f), hex(0xffb020), hex(0xfff3a0)};
    for (int i = 0; i < 3; ++i) {
        // The layers shrink by factors 1, 0.72 and 0.44 but share the top edge at row 8, so they
        // are painted from the outside in. In frame 0 their tips are at rows 133, 98 and 63.
        const double k = 1 - i * 0.28;
        cairo_move_to(cr, 40 - width * k, 8);
        // Only the left side's control point moves by 3 pixels, to the right in odd frames and to
        // the left in even ones, which makes the flame sway near its tip.
        cairo_curve_to(cr, 40 - width * k, 8 + length * k * 0.5, 40 - 6 * k + (frame % 2 ? 3 : -3),
                       8 + length * k * 0.8, 40, 8 + length * k);
        cairo_curve_to(cr, 40 + 6 * k, 8 + length * k * 0.8, 40 + width * k, 8 + length * k * 0.5,
                       40 + width * k, 8);
        cairo_close_path(cr);
        setColor(cr, layers[i], i == 0 ? 0.9 : 1.0);
        cairo_fill(cr);
    }
    return img;
}

}  // namespace

void addSceneryArt(ArtBook& book) {
    auto sky = lazy(skyLoop);
    // The four cuts follow on without gap or overlap: 512 + 256 + 512 + 256 = 1536 rows, the full
    // height of the loop. A change to a height or an offset must keep the next cut starting where
    // the last one ends.
    book.add(Game::GAME_BACKGROUND_NEXT_01, cutFrom(sky, 0, 512));
    book.add(Game::GAME_BACKGROUND_NEXT_02, cutFrom(sky, 512, 256));
    book.add(Game::GAME_BACKGROUND_PREV_01, cutFrom(sky, 768, 512));
    book.add(Game::GAME_BACKGROUND_PREV_02, cutFrom(sky, 1280, 256));
    auto start = lazy(startScene);
    book.add(Game::GAME_BACKGROUND_START_00_01, cutFrom(start, 0, 512));
    book.add(Game::GAME_BACKGROUND_START_00_02, cutFrom(start, 512, 256));
    book.add(Game::GAME_BACKGROUND_START_02, island);
    auto body = lazy(seaBody);
    book.add(Game::GAME_SEAWATER_BOTTOM_01, cutFrom(body, 0, 512));
    book.add(Game::GAME_SEAWATER_BOTTOM_02, cutFrom(body, 512, 256));
    auto front = lazy(seaFront);
    book.add(Game::GAME_SEAWATER_TOP_01, cutFrom(front, 0, 256));
    book.add(Game::GAME_SEAWATER_TOP_02, cutFrom(front, 256, 256));
    book.add(Game::GAME_BACKGROUND_START_01, crate);
    book.add(Game::GAME_BACKGROUND_START_03, fin);
    // The book is given painters that take no arguments, so a lambda fixes the choice of strip
    // here, as it does for the two fish frames.
    book.add(Game::GAME_BACKGROUND_START_04, [] { return waterStrip(false); });
    book.add(Game::GAME_BACKGROUND_START_05, barrel);
    book.add(Game::GAME_BACKGROUND_START_06, buoy);
    book.add(Game::GAME_BACKGROUND_START_07, [] { return waterStrip(true); });
    book.add(Game::GAME_BACKGROUND_START_FISH_01, [] { return fish(false); });
    book.add(Game::GAME_BACKGROUND_START_FISH_02, [] { return fish(true); });
    book.add(Game::GAME_BACKGROUND_START_FISH_03, drop);
    book.add(Game::GAME_SEAWATER_BUBBLE, bubble);
    const char* flames[] = {Game::ROCKET_FIRE_01, Game::ROCKET_FIRE_02, Game::ROCKET_FIRE_03,
                            Game::ROCKET_FIRE_04, Game::ROCKET_FIRE_05, Game::ROCKET_FIRE_06,
                            Game::ROCKET_FIRE_07, Game::ROCKET_FIRE_08};
    // Each lambda copies i, so ROCKET_FIRE_01 stays tied to frame 0 and ROCKET_FIRE_08 to frame 7;
    // capturing by reference would leave them all with a variable that is gone after the loop.
    for (int i = 0; i < 8; ++i) book.add(flames[i], [i] { return flame(i); });
}

}  // namespace assetgen
