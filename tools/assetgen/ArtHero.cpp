// The hero's body parts at the sizes his clips declare. Every picture is drawn around the pivot the
// clips give it (the neck, hips, shoulders, wrists, the sword's grip) so the joints meet in every
// pose; equipment improves with its level in material, trim, gems and glow.
#include <cmath>
#include <string>

#include "ArtBook.h"
#include "Paint.h"
#include "resources/ResourceName.h"

namespace assetgen {

namespace {

using namespace paint;
namespace Game = ResourceName::Image::Game;

const Rgb SKIN = hex(0xffd2a8);
const Rgb HAIR = hex(0x7a4a22);

// The drawing functions test rank, not the picture's level, when they choose trim. The two are
// equal for legs, boots, swords and rockets but differ for armour, which goes through a table.
struct Material {
    Rgb base;
    int rank;  // 1..9: rivets from 3, gold trim from 5, a gem from 7, sparkles at 9
};

// The level must be 1 to 9, as it indexes the colours directly after subtracting 1.
Material material(int level) {
    const Rgb colors[9] = {hex(0x6abf4b), hex(0xb0763a), hex(0xcd8a3a), hex(0x9aa6b5), hex(0x6fa8dc),
                           hex(0x2fd08a), hex(0xe8455a), hex(0x9a5af0), hex(0xffc824)};
    return {colors[level - 1], level};
}

// Armour comes in five levels: cloth, leather, iron, steel, gold (pictures 6-9 go on past gold).
Material armour(int level) {
    // Indexed by picture level, with entry 0 as a filler so that levels count from 1. Level 3
    // gives tier 4, so its rank is 4 and rivets appear; level 5 jumps to tier 9, the gold that
    // level 9 uses too.
    const int tier[10] = {0, 1, 2, 4, 5, 9, 6, 7, 8, 9};
    return material(tier[level]);
}

// Scales the line with the picture: 124 gives about 5.6, and anything under 55 gets the minimum of
// 2.5.
double outlineWidth(double size) { return std::max(2.5, size / 22.0); }

// The outline is a quarter of the radius but at least 1.5, so gems under radius 6 keep a visible
// edge.
void gem(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    star(cr, cx, cy, r, r * 0.7, 4);
    rounded(cr, color, std::max(1.5, r / 4));
    gloss(cr, cx - r * 0.25, cy - r * 0.3, r * 0.3, r * 0.2, 0.9);
}

// Callers pass fixed seeds, chosen to differ between pictures: the level for bodies, 20 more for
// heads, 40 and 41 for the boots, 66 for the rocket and 90 for the sword.
void sparkles(cairo_t* cr, double x0, double y0, double x1, double y1, int seed) {
    Random r(seed);
    for (int i = 0; i < 4; ++i) {
        star(cr, r.range(x0, x1), r.range(y0, y1), 7, 1.6, 4);
        setColor(cr, WHITE, 0.95);
        cairo_fill(cr);
    }
}

void rivets(cairo_t* cr, std::initializer_list<std::pair<double, double>> spots, double r) {
    for (const auto& [x, y] : spots) {
        ellipse(cr, x, y, r, r);
        rounded(cr, hex(0xe8e8f0), 1.2);
    }
}

// Torso 124 x 177: neck at (63, 18), shoulders near (12, 68) and (102, 51), hips at (28, 171)
// and (104, 168), pelvis pivot (54, 151).
Image body(int level) {
    // As in the other pictures, the order of drawing is the layering: the base shape comes first
    // and later details cover it. The trim depends on the rank from armour, not on the level.
    Image img(124, 177);
    cairo_t* cr = img.cr();
    const Material m = armour(level);
    const double lw = outlineWidth(124);
    cairo_move_to(cr, 30, 22);
    cairo_curve_to(cr, 10, 30, 4, 60, 8, 90);
    cairo_curve_to(cr, 10, 130, 12, 160, 22, 174);
    cairo_line_to(cr, 108, 174);
    cairo_curve_to(cr, 116, 160, 118, 130, 118, 90);
    cairo_curve_to(cr, 120, 60, 112, 30, 94, 22);
    cairo_close_path(cr);
    rounded(cr, m.base, lw);
    if (m.rank >= 4) {
        cairo_move_to(cr, 62, 30);
        cairo_line_to(cr, 62, 140);
        outline(cr, 3, m.base.darker(0.35));
        rivets(cr, {{26, 50}, {98, 50}, {24, 110}, {100, 110}}, 4);
    }
    // Both curves are collected in one path, where each move starts a new piece, and a single
    // outline strokes them together.
    if (m.rank == 2) {
        for (double y : {60.0, 90.0}) {
            cairo_move_to(cr, 14, y);
            cairo_curve_to(cr, 40, y + 8, 84, y + 8, 112, y);
        }
        outline(cr, 3, m.base.darker(0.3));
    }
    if (m.rank == 4 || m.rank == 3) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 6; ++col) {
                // Odd rows shift by 8, half the spacing of 16, so the rings interlock: row 0
                // starts at x 22, row 1 at 30.
                ellipse(cr, 22 + col * 16 + (row % 2) * 8, 42 + row * 18, 6, 5);
                outline(cr, 1.5, m.base.darker(0.3));
            }
    }
    // The belt and then its buckle go over the chest pattern, whose last row at y 114 ends above
    // them.
    roundedRect(cr, 12, 128, 102, 18, 6);
    shaded(cr, m.rank >= 5 ? GOLD : hex(0x7a4a22), lw * 0.8);
    roundedRect(cr, 52, 126, 22, 22, 5);
    shaded(cr, m.rank >= 5 ? hex(0xfff0a0) : hex(0xd9b25a), lw * 0.7);
    if (m.rank >= 5) {
        cairo_move_to(cr, 20, 26);
        cairo_curve_to(cr, 40, 40, 84, 40, 104, 26);
        outline(cr, 5, GOLD);
        star(cr, 62, 78, 20, 9, 5);
        rounded(cr, GOLD, 2.5);
    }
    // Sits on the centre of the star drawn just before, so it has to come later. Radius 9 against
    // the star's 20 leaves the points showing.
    if (m.rank >= 7) gem(cr, 62, 78, 9, m.rank == 9 ? hex(0xff3b6b) : hex(0x3fd0ff));
    gloss(cr, 40, 50, 18, 24, 0.35);
    // Levels 5 and 9 share colour and rank, so the seed is the one thing that sets their two
    // pictures apart.
    if (m.rank == 9) sparkles(cr, 15, 30, 110, 120, level);
    return img;
}

// Head 316 x 226: a big round face over the neck pivot (141, 179), headgear by armour level.
Image head(int level) {
    Image img(316, 226);
    cairo_t* cr = img.cr();
    const Material m = armour(level);
    // The face and headgear are placed relative to this centre and radius, so moving the centre
    // shifts the whole head against the neck pivot, which the clips hold fixed.
    const double cx = 150, cy = 112, r = 92, lw = 6;
    ellipse(cr, cx, cy + 4, r, r * 0.95);
    rounded(cr, SKIN, lw);
    // Both cheeks share one path and one fill; the alpha of 0.55 lets the skin show through.
    ellipse(cr, cx - 56, cy + 38, 18, 11);
    ellipse(cr, cx + 56, cy + 38, 18, 11);
    setColor(cr, hex(0xff8a8a), 0.55);
    cairo_fill(cr);
    // The side factor mirrors the eyes and brows about the centre. The offsets of 3 and 6 for
    // pupil and highlight are not multiplied by it, so both eyes look the same way instead of
    // squinting.
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 34, cy + 14, 15, 20);
        setColor(cr, WHITE);
        // Keeps the path after filling, so that the next call can outline the same ellipse.
        cairo_fill_preserve(cr);
        outline(cr, 4);
        ellipse(cr, cx + side * 34 + 3, cy + 18, 9, 12);
        setColor(cr, hex(0x2a4a8a));
        cairo_fill(cr);
        ellipse(cr, cx + side * 34 + 6, cy + 12, 4, 4);
        setColor(cr, WHITE);
        cairo_fill(cr);
        cairo_move_to(cr, cx + side * 20, cy - 16);
        // From level 4 the outer ends tilt in opposite directions: from y 90 the left one drops to
        // 94 and the right one rises to 86, which gives a cocked look.
        cairo_line_to(cr, cx + side * 50, cy - 22 + (level >= 4 ? side * -4 : 0));
        outline(cr, 6, HAIR.darker(0.2));
    }
    cairo_move_to(cr, cx - 22, cy + 50);
    cairo_curve_to(cr, cx - 8, cy + 66, cx + 12, cy + 66, cx + 26, cy + 48);
    outline(cr, 5);
    // Level 1 has no helmet, so this branch returns early and skips all the trim further down. The
    // cloth end of the headband reaches x 302, which is part of why the picture is so wide.
    if (level == 1) {  // hair and a headband
        cairo_move_to(cr, cx - r, cy - 8);
        cairo_curve_to(cr, cx - r, cy - 110, cx + r, cy - 110, cx + r, cy - 8);
        cairo_curve_to(cr, cx + 60, cy - 44, cx - 40, cy - 40, cx - r, cy - 8);
        shaded(cr, HAIR, lw);
        roundedRect(cr, cx - r + 4, cy - 52, 2 * r - 8, 22, 10);
        shaded(cr, m.base, 4);
        cairo_move_to(cr, cx + r - 10, cy - 42);
        cairo_curve_to(cr, cx + r + 30, cy - 50, cx + r + 50, cy - 20, cx + r + 60, cy - 30);
        outline(cr, 12, m.base.darker(0.1));
        return img;
    }
    // Helmet: a dome over the top half with a rim; rank adds visor, horns, wings and a crest.
    cairo_move_to(cr, cx - r - 8, cy - 14);
    cairo_curve_to(cr, cx - r - 8, cy - 130, cx + r + 8, cy - 130, cx + r + 8, cy - 14);
    cairo_close_path(cr);
    rounded(cr, m.base, lw);
    // The rim spans cy - 30 to cy - 4 and so hides the flat lower edge of the dome at cy - 14.
    roundedRect(cr, cx - r - 14, cy - 30, 2 * r + 28, 26, 12);
    shaded(cr, m.rank >= 5 ? GOLD : m.base.darker(0.2), lw);
    if (m.rank >= 3)
        rivets(cr, {{cx - 70, cy - 17}, {cx - 24, cy - 17}, {cx + 24, cy - 17}, {cx + 70, cy - 17}}, 5);
    if (m.rank >= 4) {
        roundedRect(cr, cx - 9, cy - 118, 18, 88, 8);
        shaded(cr, m.base.darker(0.25), 4);
    }
    // Ranks 4 and 5 are head levels 3 and 4. Level 4 therefore wears horns and wings together,
    // while level 5, of rank 9, has wings alone.
    if (m.rank == 4 || m.rank == 5) {  // horns
        for (int side : {-1, 1}) {
            cairo_move_to(cr, cx + side * 78, cy - 56);
            cairo_curve_to(cr, cx + side * 120, cy - 70, cx + side * 130, cy - 110, cx + side * 122,
                           cy - 150);
            cairo_curve_to(cr, cx + side * 110, cy - 116, cx + side * 100, cy - 96, cx + side * 70, cy - 84);
            cairo_close_path(cr);
            shaded(cr, hex(0xfff6e0), 4);
        }
    }
    if (m.rank >= 5) {  // wings on the sides
        for (int side : {-1, 1}) {
            // Three feathers from top to bottom, each shorter than the last: the tips lie 158, 148
            // and 138 from the centre. A lower feather overlaps the one above it.
            for (int f = 0; f < 3; ++f) {
                cairo_move_to(cr, cx + side * 96, cy - 40 + f * 14);
                cairo_curve_to(cr, cx + side * (120 + f * 6), cy - 80 + f * 16, cx + side * (140 - f * 4),
                               cy - 92 + f * 18, cx + side * (158 - f * 10), cy - 96 + f * 26);
                cairo_curve_to(cr, cx + side * 130, cy - 56 + f * 14, cx + side * 118, cy - 40 + f * 12,
                               cx + side * 96, cy - 26 + f * 14);
                cairo_close_path(cr);
                shaded(cr, WHITE, 3.5);
            }
        }
        star(cr, cx, cy - 70, 20, 9, 5);
        rounded(cr, hex(0xfff0a0), 3);
    }
    if (m.rank >= 7) gem(cr, cx, cy - 18, 11, hex(0xff3b6b));
    gloss(cr, cx - 40, cy - 84, 34, 16, 0.45);
    if (m.rank == 9) sparkles(cr, cx - 90, cy - 110, cx + 90, cy - 40, level + 20);
    return img;
}

// A limb segment: a rounded tube from one joint to the other.
void tube(cairo_t* cr, double x0, double y0, double x1, double y1, double thick, Rgb color) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, INK);
    // The ink pass is 5 wider than the colour laid over it, which leaves an outline of 2.5 on
    // either side. Round caps extend both ends by half the width, so neighbouring segments overlap
    // at a joint when it bends.
    cairo_set_line_width(cr, thick + 5);
    cairo_stroke(cr);
    // Stroking clears the path, so the line has to be laid again for each pass.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, color);
    cairo_set_line_width(cr, thick);
    cairo_stroke(cr);
    // The highlight is a quarter as wide and moved left by a fifth of the thickness: for 22 that
    // is 5.5 wide and 4.4 to the left. The shift is horizontal whatever the slant of the limb.
    cairo_move_to(cr, x0 - thick * 0.2, y0);
    cairo_line_to(cr, x1 - thick * 0.2, y1);
    setColor(cr, color.lighter(0.35));
    cairo_set_line_width(cr, thick * 0.25);
    cairo_stroke(cr);
}

// Takes the level straight as the rank, without the armour table, so leg 5 has rank 5 and gold
// knees while body 5 already has rank 9.
Image legPicture(int level, bool right) {
    Image img(38, 54);
    cairo_t* cr = img.cr();
    const Material m = material(level);
    const Rgb cloth = m.base.darker(0.15);
    // The two legs have joints of their own instead of mirrored ones. These ends must stay on the
    // pivots in the clips, or the leg comes apart from hip and boot.
    if (right)
        tube(cr, 16, 11, 27, 49, 22, cloth);
    else
        tube(cr, 23, 11, 10, 49, 22, cloth);
    if (m.rank >= 4) {
        const double kx = right ? 22 : 15;
        ellipse(cr, kx, 32, 8, 7);
        rounded(cr, m.rank >= 5 ? GOLD : hex(0xc8d0da), 2);
    }
    return img;
}

// Boots 74 x 71 around the ankle pivot; toes point away from the body's middle.
Image bootPicture(int level, bool right) {
    Image img(74, 71);
    cairo_t* cr = img.cr();
    const Material m = material(level);
    const double ax = right ? 32 : 37, ay = right ? 24 : 35;
    // Multiplying x offsets by this turns the toes right or left, so one outline serves both
    // boots. The sole stays at row 66 while the ankle differs, which makes the shaft start at row
    // 8 on the right and 19 on the left.
    const double dir = right ? 1 : -1;
    const double sole = 66, top = ay - 16;
    cairo_move_to(cr, ax - dir * 14, top);
    cairo_line_to(cr, ax + dir * 14, top);
    cairo_line_to(cr, ax + dir * 16, sole - 20);
    cairo_curve_to(cr, ax + dir * 30, sole - 22, ax + dir * 38, sole - 12, ax + dir * 38, sole - 4);
    cairo_line_to(cr, ax + dir * 38, sole);
    cairo_line_to(cr, ax - dir * 18, sole);
    cairo_close_path(cr);
    rounded(cr, m.base, 3.5);
    roundedRect(cr, ax - 20, sole - 5, 58, 6, 3);
    // The sole has to lie under the toes. The rectangle above suits the right boot, from x 12 to
    // 70; for the left one it is dropped and laid again towards the other side. Without the reset
    // both rectangles would be painted.
    if (!right) {
        cairo_new_path(cr);
        roundedRect(cr, ax - 38, sole - 5, 58, 6, 3);
    }
    shaded(cr, hex(0x4a3226), 2.5);
    roundedRect(cr, ax - 17, top - 4, 34, 10, 4);
    shaded(cr, m.rank >= 5 ? GOLD : m.base.lighter(0.3), 3);
    if (m.rank >= 3) rivets(cr, {{ax - dir * 6, ay + 4}, {ax + dir * 6, ay + 14}}, 3);
    if (m.rank >= 6) {  // a little wing on the heel
        cairo_move_to(cr, ax - dir * 14, ay);
        cairo_curve_to(cr, ax - dir * 30, ay - 14, ax - dir * 34, ay - 6, ax - dir * 36, ay + 4);
        cairo_curve_to(cr, ax - dir * 28, ay + 4, ax - dir * 22, ay + 10, ax - dir * 14, ay + 12);
        cairo_close_path(cr);
        shaded(cr, WHITE, 2.5);
    }
    if (m.rank >= 8) gem(cr, ax + dir * 4, ay + 8, 5, hex(0x3fd0ff));
    // The bool counts as 0 or 1, so the left boot uses seed 40 and the right one 41.
    if (m.rank == 9) sparkles(cr, ax - 20, ay - 10, ax + 30, sole - 10, 40 + right);
    return img;
}

// Bare skin and no level, so one picture per side goes with every set of equipment. The canvases
// differ because the arms are held at different angles.
Image upperArm(bool right) {
    Image img(right ? 54 : 41, right ? 49 : 62);
    if (right)
        tube(img.cr(), 12, 10, 42, 37, 20, SKIN);
    else
        tube(img.cr(), 29, 15, 12, 50, 20, SKIN);
    return img;
}

Image forearm(bool right) {
    Image img(right ? 34 : 61, right ? 60 : 50);
    if (right)
        tube(img.cr(), 14, 11, 17, 49, 18, SKIN);
    else
        tube(img.cr(), 50, 19, 10, 33, 18, SKIN);
    return img;
}

// Gloves: a fist with a cuff towards the forearm.
Image glove(int level, bool right) {
    // The right arm comes from above and the left one from the side, so canvas, cuff and fist are
    // set separately for each hand.
    const int w = right ? 51 : 85, h = right ? 66 : 54;
    Image img(w, h);
    cairo_t* cr = img.cr();
    const Material m = armour(level);
    const double fx = right ? 25 : 28, fy = right ? 36 : 28;
    if (right)
        roundedRect(cr, 11, 4, 28, 22, 6);
    else
        roundedRect(cr, 44, 14, 34, 28, 7);
    // The cuff is painted before the fist, which overlaps it and hides the seam: on the right the
    // cuff ends at row 26 and the fist starts at row 17.
    shaded(cr, m.rank >= 5 ? GOLD : m.base.darker(0.15), 3);
    ellipse(cr, fx, fy, 20, 19);
    rounded(cr, m.base, 3.5);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, fx - 14, fy + i * 7);
        cairo_line_to(cr, fx - 4, fy + i * 7);
    }
    outline(cr, 2, m.base.darker(0.35));
    if (m.rank >= 4) rivets(cr, {{fx + 6, fy - 8}, {fx + 8, fy + 6}}, 3);
    if (m.rank >= 7) gem(cr, fx + 4, fy, 5, hex(0xff3b6b));
    gloss(cr, fx - 6, fy - 9, 8, 5, 0.5);
    return img;
}

// Swords 120 x 250, grip pivot (46, 199): the blade grows longer, wider and brighter with the level.
Image sword(int level) {
    Image img(120, 250);
    cairo_t* cr = img.cr();
    const Material m = material(level);
    const double cx = 46, guardY = 178;
    // Level 1 gives a length of 126 and a tip at row 52, level 9 gives 174 and row 4. A longer
    // blade would soon run out of the top of the picture.
    const double length = 120 + level * 6, half = 9 + level * 0.9;
    const double tip = guardY - length;
    const Rgb blade = level == 1   ? hex(0xc8975a)
                      : level == 2 ? hex(0xd9a05a)
                      : level <= 4 ? hex(0xdfe6ee)
                                   : m.base.lighter(0.45);
    // The translucent halo, twice as wide as the blade at the guard, is painted first so that the
    // blade covers its middle and only a fringe remains.
    if (level >= 6) {
        cairo_move_to(cr, cx - half * 2, guardY - 4);
        cairo_line_to(cr, cx, tip - 14);
        cairo_line_to(cr, cx + half * 2, guardY - 4);
        cairo_close_path(cr);
        setColor(cr, m.base.lighter(0.3), 0.35);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - half, guardY);
    // The point takes up twice the half width, so a wider blade also gets a longer point and keeps
    // its angle.
    cairo_line_to(cr, cx - half, tip + half * 2);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx + half, tip + half * 2);
    cairo_line_to(cr, cx + half, guardY);
    cairo_close_path(cr);
    shaded(cr, blade, 3.5);
    cairo_move_to(cr, cx, guardY - 6);
    cairo_line_to(cr, cx, tip + half * 2);
    outline(cr, 2.5, blade.darker(0.3));
    cairo_move_to(cr, cx - half * 0.55, guardY - 10);
    cairo_line_to(cr, cx - half * 0.55, tip + half * 2.5);
    outline(cr, 2.5, WHITE);
    // At level 9 this is 46.5 to either side, which uses up all the room left of the grip at x 46.
    const double guard = 24 + level * 2.5;
    roundedRect(cr, cx - guard, guardY - 2, guard * 2, 12, 5);
    shaded(cr, level >= 5 ? GOLD : m.base, 3);
    // The handle covers rows 186 to 218, with the pivot at row 199 inside it, so the hand closes
    // on the handle.
    roundedRect(cr, cx - 6, guardY + 8, 12, 32, 4);
    shaded(cr, hex(0x6b3d1e), 3);
    ellipse(cr, cx, guardY + 44, 9, 9);
    rounded(cr, level >= 5 ? GOLD : m.base, 3);
    if (level >= 3) gem(cr, cx, guardY + 4, 5 + level * 0.4, level >= 7 ? hex(0xff3b6b) : hex(0x3fd0ff));
    if (level == 9) sparkles(cr, cx - 20, tip, cx + 20, guardY - 20, 90);
    return img;
}

// The glow of a stroke: a bright crescent swept round the grip pivot (127, 211).
Image swordGlow() {
    Image img(254, 500);
    cairo_t* cr = img.cr();
    const double px = 127, py = 211;
    cairo_new_sub_path(cr);
    // Angles grow clockwise as y points down, so this arc runs from the left over the top to the
    // right.
    cairo_arc(cr, px, py, 200, -M_PI * 0.95, -M_PI * 0.05);
    // The way back uses a smaller radius and a shifted centre, so the band varies in thickness.
    // Straight above the pivot it reaches from row 11 to about row 71.
    cairo_arc_negative(cr, px + 18, py + 10, 150, -M_PI * 0.08, -M_PI * 0.92);
    cairo_close_path(cr);
    // The colour fades by distance from the pivot: clear at 140, warm and mostly opaque at 179,
    // which is 60 percent of the way, and nearly solid white at 205.
    cairo_pattern_t* p = cairo_pattern_create_radial(px, py, 140, px, py, 205);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.98, 0.85, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.95);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the one from
    // creation; without it the pattern would leak.
    cairo_pattern_destroy(p);
    return img;
}

// The rocket 120 x 260 the hero stands in: open top at row 60 with a handlebar he holds; the
// fins, stripes, nozzle and decals improve with the level.
Image rocket(int level) {
    Image img(120, 260);
    cairo_t* cr = img.cr();
    const Material m = material(level);
    const Rgb hull = level <= 2 ? hex(0xff5a4a) : m.base;
    const double top = 60, bottom = 228;
    cairo_move_to(cr, 60, 62);
    cairo_line_to(cr, 60, 26);
    outline(cr, 6, hex(0x6c7280));
    roundedRect(cr, 36, 20, 48, 10, 5);
    shaded(cr, hex(0x4a4f5c), 3);
    // Fins and nozzle come before the hull, which then hides their inner edges. Each level moves
    // the outer corners one unit further out.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 60 + side * 28, bottom - 70);
        cairo_line_to(cr, 60 + side * (50 + level), bottom - 20 + level);
        cairo_line_to(cr, 60 + side * (54 + level), bottom + 22);
        cairo_line_to(cr, 60 + side * 26, bottom);
        cairo_close_path(cr);
        shaded(cr, level >= 5 ? GOLD : WHITE, 3.5);
    }
    roundedRect(cr, 40, bottom - 4, 40, 26, 5);
    shaded(cr, hex(0x6c7280), 3.5);
    cairo_move_to(cr, 32, top);
    cairo_curve_to(cr, 26, 120, 28, 190, 34, bottom);
    cairo_line_to(cr, 86, bottom);
    cairo_curve_to(cr, 92, 190, 94, 120, 88, top);
    cairo_close_path(cr);
    rounded(cr, hull, 4);
    // The dark ellipse lies over the straight top edge of the hull and makes it look like an open
    // tube.
    ellipse(cr, 60, top, 28, 8);
    shaded(cr, hull.darker(0.45), 3.5);
    // Integer division gives one stripe for levels 1 and 2, two for 3 to 5, three for 6 to 8 and
    // four at 9. The window follows later and covers the part of a stripe that meets it.
    for (int s = 0; s < 1 + level / 3; ++s) {
        const double y = 100 + s * 26;
        cairo_rectangle(cr, 29, y, 62, 9);
    }
    setColor(cr, level >= 5 ? GOLD : WHITE, 0.9);
    cairo_fill(cr);
    ellipse(cr, 60, 170, 14, 14);
    rounded(cr, hex(0x9fe4ff), 3);
    if (level >= 7) gem(cr, 60, 170, 8, hex(0xff3b6b));
    gloss(cr, 46, 140, 6, 50, 0.4);
    if (level == 9) sparkles(cr, 30, 90, 90, 220, 66);
    return img;
}

}  // namespace

// Registers 91 pictures: five without a level, five heads and nine levels of nine parts. Nothing
// is drawn here. A name that is already in the book makes add throw, which ends the registration
// halfway.
void addHeroArt(ArtBook& book) {
    book.add(Game::HERO_LEFT_ARM_COMMON, [] { return upperArm(false); });
    book.add(Game::HERO_RIGHT_ARM_COMMON, [] { return upperArm(true); });
    // The names that say hand receive the forearm; the fist itself belongs to the glove pictures.
    book.add(Game::HERO_LEFT_HAND_COMMON, [] { return forearm(false); });
    book.add(Game::HERO_RIGHT_HAND_COMMON, [] { return forearm(true); });
    book.add(Game::HERO_WEAPON_LIGHT_COMMON, swordGlow);
    // The lambdas capture n by value because they stay in the book after the loop has ended; a
    // reference would dangle.
    for (int n = 1; n <= 5; ++n) book.add(Game::HERO_HEADS[n - 1], [n] { return head(n); });
    // Nine is the upper limit for every painter here, since both the colour table and the armour
    // table end there.
    for (int n = 1; n <= 9; ++n) {
        const int i = n - 1;
        book.add(Game::HERO_BODIES[i], [n] { return body(n); });
        book.add(Game::HERO_LEFT_GLOVES[i], [n] { return glove(n, false); });
        book.add(Game::HERO_RIGHT_GLOVES[i], [n] { return glove(n, true); });
        book.add(Game::HERO_LEFT_LEGS[i], [n] { return legPicture(n, false); });
        book.add(Game::HERO_RIGHT_LEGS[i], [n] { return legPicture(n, true); });
        book.add(Game::HERO_LEFT_BOOTS[i], [n] { return bootPicture(n, false); });
        book.add(Game::HERO_RIGHT_BOOTS[i], [n] { return bootPicture(n, true); });
        book.add(Game::HERO_WEAPONS[i], [n] { return sword(n); });
        book.add(Game::HERO_ROCKETS[i], [n] { return rocket(n); });
    }
}

}  // namespace assetgen
