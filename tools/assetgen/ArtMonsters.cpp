// Every monster kind, number and level with its pieces, their shots, debris and explosions. The
// level shows in colour and ornament: low plain green, medium blue with horns, high crimson with
// horns, spikes and a golden crown.
#include <cmath>
#include <string>

#include "ArtBook.h"
#include "Paint.h"
#include "resources/AssetCatalog.h"

namespace assetgen {

namespace {

using namespace paint;

// Builds every monster picture from one common body, and registers the pictures with their effects
// in an ArtBook. addMonsterArt lists the species with canvas size and pieces; addSpecies crosses
// them with three levels, forms the file name and picks a painter. Each body picture goes through
// drawMonster, which takes colours from the level and proportions from the species and layers the
// parts from back to front. The halves of a dead monster reuse that drawing through a clip. Names,
// level order and piece words form a contract with whoever looks the pictures up.
enum class Pose { Up, Down, Neutral, Defense, Attack };

// skin covers the body, belly the lighter patch on it, and accent the added parts such as spikes,
// wings, shells and claws.
struct Look {
    Rgb skin, belly, accent;
    int ornament;  // 0 low, 1 medium, 2 high
};

// Level 2 and any other value fall to the last case. The ornament number is compared as a
// threshold in drawMonster: 1 and up adds horns, 2 adds spikes and a crown.
Look lookOf(int level) {
    switch (level) {
        case 0:
            return {hex(0x7ed957), hex(0xd8f7b0), hex(0x3d9a36), 0};
        case 1:
            return {hex(0x4f9dff), hex(0xc8e4ff), hex(0x2a5fc4), 1};
        default:
            return {hex(0xff4b5c), hex(0xffd0b0), hex(0x9a1f3a), 2};
    }
}

// Centre, half width and half height in canvas pixels, plus the row of the eyes. All parts are
// placed as multiples of rx and ry, so they follow the body when it changes.
struct Body {
    double cx, cy, rx, ry;  // the main blob
    double faceY;
};

// Handles one or two eyes. A single eye sits in the middle and is 1.5 times as large; with two,
// index 0 is the left one.
void eyes(cairo_t* cr, const Body& b, Pose pose, int count, double size) {
    const double spread = count == 1 ? 0 : b.rx * 0.38;
    for (int i = 0; i < count; ++i) {
        const double ex = b.cx + (count == 1 ? 0 : (i ? spread : -spread));
        const double r = size * (count == 1 ? 1.5 : 1.0);
        ellipse(cr, ex, b.faceY, r, r * 1.1);
        rounded(cr, WHITE, std::max(2.0, size / 5));
        // The pupils look up while the monster falls and slightly down while it rises.
        const double look = pose == Pose::Down ? -0.35 : pose == Pose::Up ? 0.1 : 0;
        ellipse(cr, ex + r * 0.1, b.faceY + r * look, r * 0.48, r * 0.55);
        setColor(cr, INK);
        cairo_fill(cr);
        ellipse(cr, ex - r * 0.1, b.faceY + r * look - r * 0.22, r * 0.16, r * 0.16);
        setColor(cr, WHITE);
        cairo_fill(cr);
        if (pose == Pose::Attack || pose == Pose::Defense) {
            // The sign mirrors the brow so that its low end points to the middle of the face,
            // which gives a frown. A single eye uses the same slant as the right one.
            const double dir = (count == 1 || i) ? -1 : 1;
            cairo_move_to(cr, ex - r * 1.1 * dir, b.faceY - r * 1.3);
            cairo_line_to(cr, ex + r * 0.9 * dir, b.faceY - r * 0.8);
            outline(cr, std::max(3.0, size / 3));
        }
    }
}

// The mouth hangs 0.42 ry below the eyes, so moving faceY moves the whole face. Falling gives a
// small round mouth, attacking a wide bright one, and every other pose a grin with two teeth.
void mouth(cairo_t* cr, const Body& b, Pose pose, double size) {
    const double my = b.faceY + b.ry * 0.42, w = b.rx * 0.35;
    if (pose == Pose::Down) {
        ellipse(cr, b.cx, my + size * 0.3, size * 0.5, size * 0.6);
        setColor(cr, hex(0x5a1a2a));
        cairo_fill_preserve(cr);
        outline(cr, std::max(2.0, size / 6));
    } else if (pose == Pose::Attack) {
        ellipse(cr, b.cx, my + size * 0.4, w * 1.1, size * 0.9);
        setColor(cr, hex(0xfff3a0));
        cairo_fill_preserve(cr);
        outline(cr, std::max(2.0, size / 5));
    } else {
        cairo_move_to(cr, b.cx - w, my);
        cairo_curve_to(cr, b.cx - w / 2, my + size * 0.9, b.cx + w / 2, my + size * 0.9, b.cx + w, my);
        cairo_close_path(cr);
        setColor(cr, hex(0x5a1a2a));
        cairo_fill_preserve(cr);
        outline(cr, std::max(2.0, size / 6));
        // The teeth hang from the straight upper lip at 45% of the half width, and are filled
        // after the outline so that they stay white.
        for (double tx : {-0.45, 0.45}) {
            cairo_move_to(cr, b.cx + w * tx - size * 0.18, my + 1);
            cairo_line_to(cr, b.cx + w * tx, my + size * 0.35);
            cairo_line_to(cr, b.cx + w * tx + size * 0.18, my + 1);
            cairo_close_path(cr);
            setColor(cr, WHITE);
            cairo_fill(cr);
        }
    }
}

void horns(cairo_t* cr, const Body& b, Rgb color) {
    for (int side : {-1, 1}) {
        // Only x is multiplied by side, so the second horn is a mirror image. The base lies inside
        // the head and the tip reaches 1.33 ry above the centre.
        const double hx = b.cx + side * b.rx * 0.55, hy = b.cy - b.ry * 0.78;
        cairo_move_to(cr, hx - side * b.rx * 0.16, hy + b.ry * 0.1);
        cairo_curve_to(cr, hx + side * b.rx * 0.05, hy - b.ry * 0.3, hx + side * b.rx * 0.3, hy - b.ry * 0.45,
                       hx + side * b.rx * 0.4, hy - b.ry * 0.55);
        cairo_curve_to(cr, hx + side * b.rx * 0.2, hy - b.ry * 0.2, hx + side * b.rx * 0.2, hy,
                       hx + side * b.rx * 0.12, hy + b.ry * 0.12);
        cairo_close_path(cr);
        shaded(cr, color, std::max(2.0, b.rx / 18));
    }
}

void crown(cairo_t* cr, const Body& b) {
    // The base sits at 0.86 ry above the centre, inside the top of the body, so no gap shows on a
    // round head.
    const double w = b.rx * 0.8, base = b.cy - b.ry * 0.86, top = base - b.ry * 0.45;
    cairo_move_to(cr, b.cx - w / 2, base);
    cairo_line_to(cr, b.cx - w / 2, top + b.ry * 0.1);
    cairo_line_to(cr, b.cx - w / 4, base - b.ry * 0.2);
    cairo_line_to(cr, b.cx, top);
    cairo_line_to(cr, b.cx + w / 4, base - b.ry * 0.2);
    cairo_line_to(cr, b.cx + w / 2, top + b.ry * 0.1);
    cairo_line_to(cr, b.cx + w / 2, base);
    cairo_close_path(cr);
    shaded(cr, GOLD, std::max(2.0, b.rx / 20));
    ellipse(cr, b.cx, base - b.ry * 0.14, b.rx * 0.07, b.rx * 0.07);
    rounded(cr, hex(0x3fd0ff), 1.5);
}

void backSpikes(cairo_t* cr, const Body& b, Rgb color) {
    for (int i = 0; i < 5; ++i) {
        // Five angles from 0.35 above the left horizontal to 0.35 above the right one, about 0.61
        // apart. With y pointing down, angles between pi and 2 pi are the upper side.
        const double a = M_PI + 0.35 + i * (M_PI - 0.7) / 4;
        // The roots start at 0.95 of the body radius, inside its edge, so the body must be drawn
        // afterwards to cover them.
        const double x = b.cx + b.rx * 0.95 * std::cos(a), y = b.cy + b.ry * 0.95 * std::sin(a);
        const double tx = b.cx + b.rx * 1.25 * std::cos(a), ty = b.cy + b.ry * 1.25 * std::sin(a);
        // A short step along the edge, across the spike's direction, that gives the root its
        // width.
        const double nx = -std::sin(a) * b.rx * 0.1, ny = std::cos(a) * b.ry * 0.1;
        cairo_move_to(cr, x - nx, y - ny);
        cairo_line_to(cr, tx, ty);
        cairo_line_to(cr, x + nx, y + ny);
        cairo_close_path(cr);
    }
    shaded(cr, color, std::max(2.0, b.rx / 22));
}

// Attackers are boxy little machines; everything else is a round blob.
void blob(cairo_t* cr, const Body& b, const Look& look, double lw, bool boxy) {
    if (boxy)
        roundedRect(cr, b.cx - b.rx, b.cy - b.ry, 2 * b.rx, 2 * b.ry, b.rx * 0.45);
    else
        ellipse(cr, b.cx, b.cy, b.rx, b.ry);
    rounded(cr, look.skin, lw);
    // The belly patch ends at 0.85 ry below the centre, so it stays within the body and leaves an
    // edge of skin.
    ellipse(cr, b.cx, b.cy + b.ry * 0.35, b.rx * 0.6, b.ry * 0.5);
    setColor(cr, look.belly, 0.7);
    cairo_fill(cr);
    gloss(cr, b.cx - b.rx * 0.35, b.cy - b.ry * 0.55, b.rx * 0.32, b.ry * 0.16);
}

// Draws the line twice because a stroke uses up the path: first 6 wider for a 3-pixel dark edge,
// then in colour. The ball at the end comes last and hides the cut end.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double thick, Rgb color) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    outline(cr, thick + 6);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    outline(cr, thick, color);
    ellipse(cr, x1, y1, thick * 0.7, thick * 0.7);
    rounded(cr, color, 3);
}

// Arms up while rising, down while falling.
void arms(cairo_t* cr, const Body& b, Pose pose, Rgb color, double thick) {
    // Negative values raise the hand. With ry = 44.8 the hand ends about 24 pixels above the
    // shoulder when rising and about 19 below it when falling.
    const double lift = pose == Pose::Up ? -0.9 : pose == Pose::Down ? 0.7 : 0.2;
    for (int side : {-1, 1}) {
        // The shoulder lies inside the body at 0.8 rx, so the arms have to be drawn before the
        // blob.
        const double x0 = b.cx + side * b.rx * 0.8, y0 = b.cy + b.ry * 0.1;
        limb(cr, x0, y0, x0 + side * b.rx * 0.45, y0 + b.ry * lift * 0.6, thick, color);
    }
}

void shieldOverlay(cairo_t* cr, const Body& b) {
    // The larger half axis sets the radius, so a wide or a tall body is enclosed alike.
    const double r = std::max(b.rx, b.ry) * 1.22;
    star(cr, b.cx, b.cy, r * 1.12, r * 0.94, 14);
    // The fill is nearly clear at the centre and denser towards the edge, so the monster remains
    // visible behind it.
    cairo_pattern_t* p = cairo_pattern_create_radial(b.cx, b.cy, r * 0.5, b.cx, b.cy, r * 1.1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.95, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.95, 1, 0.55);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, std::max(3.0, r / 25), hex(0xe6fbff));
}

void rivets(cairo_t* cr, const Body& b) {
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            // These points suit a boxy body only: at 0.75 of both half axes they would lie outside
            // an ellipse, since 0.5625 + 0.5625 is more than 1.
            ellipse(cr, b.cx + sx * b.rx * 0.75, b.cy + sy * b.ry * 0.75, b.rx * 0.07, b.rx * 0.07);
            rounded(cr, hex(0xe8e8f0), 1.5);
        }
}

// The category must be spelled as listed, since it is both compared and put into file names. The
// number must be 1 to 4 because it indexes NUMBERS after subtracting one, and the size scales the
// whole drawing.
struct Species {
    std::string category;  // origin, defense, attack, boss
    int number;            // 1-based
    int size;              // canvas side
};

// The kind's own shape behind and around the common blob.
void kindShape(cairo_t* cr, const Species& s, const Body& b, const Look& look, Pose pose, double lw) {
    // A species without a branch here, such as the first origin kind, gets nothing extra. Most
    // shapes start inside the body and rely on it to hide their roots; the shell and the plates
    // are meant to lie on top.
    const std::string& c = s.category;
    if (c == "origin" && s.number == 2) {  // squid
        for (int i = 0; i < 5; ++i) {
            // The sign flips the curl of the tentacles, so they swing the other way when the
            // monster rises.
            const double x = b.cx + (i - 2) * b.rx * 0.38, wave = pose == Pose::Up ? 0.25 : -0.2;
            cairo_move_to(cr, x, b.cy + b.ry * 0.5);
            cairo_curve_to(cr, x + b.rx * wave, b.cy + b.ry * 1.0, x - b.rx * wave, b.cy + b.ry * 1.2,
                           x + b.rx * wave * 0.5, b.cy + b.ry * 1.45);
            outline(cr, b.rx * 0.2 + 5);
            cairo_move_to(cr, x, b.cy + b.ry * 0.5);
            cairo_curve_to(cr, x + b.rx * wave, b.cy + b.ry * 1.0, x - b.rx * wave, b.cy + b.ry * 1.2,
                           x + b.rx * wave * 0.5, b.cy + b.ry * 1.45);
            outline(cr, b.rx * 0.2, look.skin.darker(0.1));
        }
    } else if (c == "origin" && s.number == 3) {  // bat wings
        for (int side : {-1, 1}) {
            // A negative value lifts the wing's outer points, since y grows downwards.
            const double up = pose == Pose::Up ? -0.6 : 0.3;
            cairo_move_to(cr, b.cx + side * b.rx * 0.6, b.cy - b.ry * 0.2);
            cairo_line_to(cr, b.cx + side * b.rx * 1.75, b.cy + b.ry * (up - 0.3));
            cairo_line_to(cr, b.cx + side * b.rx * 1.55, b.cy + b.ry * (up + 0.25));
            cairo_line_to(cr, b.cx + side * b.rx * 1.25, b.cy + b.ry * (up + 0.05));
            cairo_line_to(cr, b.cx + side * b.rx * 1.1, b.cy + b.ry * (up + 0.5));
            cairo_line_to(cr, b.cx + side * b.rx * 0.7, b.cy + b.ry * 0.35);
            cairo_close_path(cr);
            shaded(cr, look.accent, lw);
        }
    } else if (c == "origin" && s.number == 4) {  // puffer spikes all round
        // Fourteen spikes at equal angles go into one path and are shaded together; their roots at
        // 0.9 of the radius vanish under the body.
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * M_PI / 14 + 0.1;
            cairo_move_to(cr, b.cx + b.rx * 0.9 * std::cos(a - 0.12), b.cy + b.ry * 0.9 * std::sin(a - 0.12));
            cairo_line_to(cr, b.cx + b.rx * 1.3 * std::cos(a), b.cy + b.ry * 1.3 * std::sin(a));
            cairo_line_to(cr, b.cx + b.rx * 0.9 * std::cos(a + 0.12), b.cy + b.ry * 0.9 * std::sin(a + 0.12));
            cairo_close_path(cr);
        }
        shaded(cr, look.belly.darker(0.1), lw * 0.8);
    } else if (c == "defense" && s.number == 1) {  // a shell over the top of the body
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, s.size, b.cy - b.ry * 0.05);
        // The full ellipse is drawn, but the clip lets only the part above this line through,
        // which gives a dome.
        cairo_clip(cr);
        ellipse(cr, b.cx, b.cy, b.rx * 1.08, b.ry * 1.08);
        rounded(cr, look.accent, lw);
        // Restoring brings back the clip that was active before, which matters when half is
        // drawing: resetting it instead would let the rest of the monster spill over the jagged
        // cut.
        cairo_restore(cr);
        cairo_move_to(cr, b.cx - b.rx * 1.08, b.cy - b.ry * 0.05);
        cairo_line_to(cr, b.cx + b.rx * 1.08, b.cy - b.ry * 0.05);
        outline(cr, lw);
        for (int i = -1; i <= 1; ++i) {
            star(cr, b.cx + i * b.rx * 0.5, b.cy - b.ry * (i == 0 ? 0.62 : 0.4), b.rx * 0.2, b.rx * 0.17, 6);
            outline(cr, lw * 0.7, look.skin.lighter(0.35));
        }
    } else if (c == "defense" && s.number == 2) {  // crab claws
        // Rising lifts the claws to 1.0 ry above the centre, against 0.7 ry in the other poses.
        const double open = pose == Pose::Up ? 0.5 : 0.2;
        for (int side : {-1, 1}) {
            const double x = b.cx + side * b.rx * 1.05, y = b.cy - b.ry * (0.5 + open);
            limb(cr, b.cx + side * b.rx * 0.7, b.cy, x, y + b.ry * 0.3, b.rx * 0.18, look.accent);
            ellipse(cr, x, y, b.rx * 0.34, b.ry * 0.3);
            rounded(cr, look.accent, lw);
            cairo_move_to(cr, x - side * b.rx * 0.05, y - b.ry * 0.02);
            cairo_line_to(cr, x + side * b.rx * 0.34, y - b.ry * 0.28);
            outline(cr, lw * 1.4);
        }
    } else if (c == "defense" && s.number == 3) {  // armoured plates
        for (int i = 0; i < 4; ++i) {
            // The plates are 0.32 ry apart and 0.44 ry high, so each overlaps the one above by
            // 0.12 ry.
            const double y = b.cy - b.ry * 0.75 + i * b.ry * 0.32;
            ellipse(cr, b.cx, y, b.rx * (0.8 + 0.08 * (i % 2)), b.ry * 0.22);
        }
        shaded(cr, look.accent.lighter(0.15), lw * 0.8);
    } else if (c == "attack" && s.number == 1) {  // cannon on the head
        // The barrel ends 0.65 ry above the centre, inside the body, which covers its lower end.
        roundedRect(cr, b.cx - b.rx * 0.22, b.cy - b.ry * 1.35, b.rx * 0.44, b.ry * 0.7, b.rx * 0.08);
        shaded(cr, hex(0x6c7280), lw);
        roundedRect(cr, b.cx - b.rx * 0.3, b.cy - b.ry * 1.42, b.rx * 0.6, b.ry * 0.2, b.rx * 0.06);
        shaded(cr, hex(0x4a4f5c), lw);
    } else if (c == "attack" && s.number == 2) {  // antenna that fires the laser
        cairo_move_to(cr, b.cx, b.cy - b.ry * 0.9);
        cairo_line_to(cr, b.cx, b.cy - b.ry * 1.3);
        outline(cr, lw * 1.5);
        ellipse(cr, b.cx, b.cy - b.ry * 1.35, b.rx * 0.14, b.rx * 0.14);
        rounded(cr, hex(0xff5af0), lw * 0.8);
    } else if (c == "attack" && s.number == 3) {  // dragon: wings and a tail behind the body
        const double up = pose == Pose::Up ? -0.35 : 0.1;
        for (int side : {-1, 1}) {
            cairo_move_to(cr, b.cx + side * b.rx * 0.3, b.cy - b.ry * 0.5);
            cairo_line_to(cr, b.cx + side * b.rx * 1.55, b.cy + b.ry * (up - 0.75));
            cairo_line_to(cr, b.cx + side * b.rx * 1.35, b.cy + b.ry * (up - 0.1));
            cairo_line_to(cr, b.cx + side * b.rx * 1.1, b.cy + b.ry * (up - 0.25));
            cairo_line_to(cr, b.cx + side * b.rx * 0.9, b.cy + b.ry * (up + 0.2));
            cairo_close_path(cr);
            shaded(cr, look.accent, lw);
        }
        cairo_move_to(cr, b.cx + b.rx * 0.8, b.cy + b.ry * 0.5);
        cairo_curve_to(cr, b.cx + b.rx * 1.3, b.cy + b.ry * 0.6, b.cx + b.rx * 1.4, b.cy + b.ry * 0.1,
                       b.cx + b.rx * 1.5, b.cy - b.ry * 0.1);
        outline(cr, lw * 3, look.accent);
    } else if (c == "boss" && s.number == 1) {  // royal cape
        cairo_move_to(cr, b.cx - b.rx * 0.7, b.cy - b.ry * 0.4);
        cairo_curve_to(cr, b.cx - b.rx * 1.5, b.cy + b.ry * 0.3, b.cx - b.rx * 1.3, b.cy + b.ry * 1.1,
                       b.cx - b.rx * 0.9, b.cy + b.ry * 1.15);
        cairo_line_to(cr, b.cx + b.rx * 0.9, b.cy + b.ry * 1.15);
        cairo_curve_to(cr, b.cx + b.rx * 1.3, b.cy + b.ry * 1.1, b.cx + b.rx * 1.5, b.cy + b.ry * 0.3,
                       b.cx + b.rx * 0.7, b.cy - b.ry * 0.4);
        cairo_close_path(cr);
        shaded(cr, hex(0x7a3fd0), lw);
    } else if (c == "boss" && s.number == 2) {  // demon wings
        for (int side : {-1, 1}) {
            const double up = pose == Pose::Up ? -0.4 : 0.1;
            cairo_move_to(cr, b.cx + side * b.rx * 0.5, b.cy - b.ry * 0.3);
            cairo_curve_to(cr, b.cx + side * b.rx * 1.05, b.cy + b.ry * (up - 0.9), b.cx + side * b.rx * 1.5,
                           b.cy + b.ry * (up - 0.6), b.cx + side * b.rx * 1.55, b.cy + b.ry * (up - 0.2));
            // Three scallops run back towards the body, each starting where the last one ended, at
            // 1.3, 1.05 and 0.8 rx.
            for (int k = 0; k < 3; ++k)
                cairo_curve_to(cr, b.cx + side * b.rx * (1.45 - k * 0.25), b.cy + b.ry * (up + 0.1),
                               b.cx + side * b.rx * (1.38 - k * 0.25), b.cy + b.ry * (up + 0.1),
                               b.cx + side * b.rx * (1.3 - k * 0.25), b.cy + b.ry * (up + 0.3));
            cairo_line_to(cr, b.cx + side * b.rx * 0.6, b.cy + b.ry * 0.3);
            cairo_close_path(cr);
            shaded(cr, hex(0x3a2f5c), lw);
        }
    }
}

// All numbers are fractions of the canvas side. At most one of the conditions holds for a species,
// so their order does not matter; the others keep the default body.
Body bodyOf(const Species& s) {
    const double S = s.size;
    Body b{S / 2, S * 0.53, S * 0.3, S * 0.28, S * 0.47};
    // The squid sits high to leave room below: its tentacles reach 1.45 ry under the centre, which
    // is about 0.78 of the canvas.
    if (s.category == "origin" && s.number == 2) b = {S / 2, S * 0.4, S * 0.3, S * 0.26, S * 0.38};
    // The narrow body makes room for the bat wings. At 1.75 rx they reach 0.385 of the canvas from
    // the middle, while the default rx of 0.3 would take them past the edge.
    if (s.category == "origin" && s.number == 3) b = {S / 2, S * 0.52, S * 0.22, S * 0.22, S * 0.48};
    if (s.category == "boss") b = {S / 2, S * 0.52, S * 0.3, S * 0.28, S * 0.48};
    if (s.category == "defense" && s.number == 2) b = {S / 2, S * 0.56, S * 0.33, S * 0.24, S * 0.52};
    // The eyes sit lower than usual so that their centres are below the shell, whose edge lies at
    // about 0.516 of the canvas.
    if (s.category == "defense" && s.number == 1) b = {S / 2, S * 0.53, S * 0.3, S * 0.28, S * 0.58};
    if (s.category == "attack" && s.number == 3) b = {S * 0.55, S * 0.55, S * 0.26, S * 0.26, S * 0.47};
    return b;
}

int eyeCount(const Species& s) {
    if (s.category == "attack" && s.number == 2) return 1;
    return 2;
}

// The fireball thrower's snout points left, the way it throws when it is not mirrored.
void snout(cairo_t* cr, const Body& b, const Look& look, Pose pose, double lw) {
    // The snout hangs from the same face row as the eyes and takes the place of the mouth.
    const double sx = b.cx - b.rx * 0.72, sy = b.faceY + b.ry * 0.58;
    ellipse(cr, sx, sy, b.rx * 0.5, b.ry * 0.3);
    rounded(cr, look.belly, lw);
    for (double dx : {-0.3, -0.12}) {
        ellipse(cr, sx + b.rx * dx, sy - b.ry * 0.08, b.rx * 0.05, b.ry * 0.04);
        setColor(cr, INK);
        cairo_fill(cr);
    }
    // The fireball thrower is registered with a body_up piece and no body_attack, so it is the
    // rising picture that shows the flame.
    if (pose == Pose::Attack || pose == Pose::Up) {
        ellipse(cr, sx - b.rx * 0.5, sy + b.ry * 0.05, b.rx * 0.16, b.ry * 0.12);
        rounded(cr, hex(0xffa020), lw * 0.6);
    }
    cairo_move_to(cr, sx - b.rx * 0.38, sy + b.ry * 0.12);
    cairo_curve_to(cr, sx - b.rx * 0.1, sy + b.ry * 0.22, sx + b.rx * 0.2, sy + b.ry * 0.2, sx + b.rx * 0.4,
                   sy + b.ry * 0.05);
    outline(cr, lw * 0.8);
}

void drawMonster(cairo_t* cr, const Species& s, int level, Pose pose) {
    const Look look = lookOf(level);
    const Body b = bodyOf(s);
    // Outlines grow with the canvas but never go below 3: a side of 160 gives 4 and 240 gives 6.
    const double lw = std::max(3.0, s.size / 40.0);
    // From here on the call order is the stacking order, from the back to the front.
    if (look.ornament >= 2) backSpikes(cr, b, look.accent);
    // The shell and the plates are skipped here and drawn after the body, because it would hide
    // them.
    if (!(s.category == "defense" && (s.number == 1 || s.number == 3))) kindShape(cr, s, b, look, pose, lw);
    // The squid, the bat and the crab have limbs or wings of their own in kindShape and get no
    // arms.
    const bool armed = !(s.category == "origin" && (s.number == 2 || s.number == 3)) &&
                       !(s.category == "defense" && s.number == 2);
    if (armed && pose != Pose::Defense) arms(cr, b, pose, look.skin.darker(0.1), b.rx * 0.16);
    const bool boxy = s.category == "attack" && s.number < 3;
    blob(cr, b, look, lw, boxy);
    if (boxy) rivets(cr, b);
    const bool overBody = s.category == "defense" && (s.number == 1 || s.number == 3);
    if (overBody) kindShape(cr, s, b, look, pose, lw);
    // Horns, eyes and mouth follow the shell and plates so that these do not cover the face.
    if (look.ornament >= 1) horns(cr, b, look.ornament == 2 ? hex(0xfff0c8) : hex(0xf2f2f2));
    eyes(cr, b, pose, eyeCount(s), b.rx * 0.22);
    if (s.category == "attack" && s.number == 3)
        snout(cr, b, look, pose, lw);
    else
        mouth(cr, b, pose, b.rx * 0.2);
    // The cannon and the antenna occupy the top of the head, so these two kinds go without a crown
    // even at the highest level. Bosses wear one at every level.
    const bool headgear = s.category == "attack" && s.number < 3;
    if ((look.ornament >= 2 || s.category == "boss") && !headgear) crown(cr, b);
    // The shield is translucent and has to be last to tint the whole monster.
    if (pose == Pose::Defense) shieldOverlay(cr, b);
}

Image picture(const Species& s, int level, Pose pose) {
    Image img(s.size, s.size);
    drawMonster(img.cr(), s, level, pose);
    return img;
}

// One half of the neutral body, split down a jagged line through the middle.
Image half(const Species& s, int level, bool left, Pose pose) {
    // The half keeps the full canvas size, so both halves can be placed where the whole body was
    // and still line up.
    Image img(s.size, s.size);
    cairo_t* cr = img.cr();
    const double S = s.size, mid = S / 2;
    cairo_move_to(cr, left ? 0 : S, 0);
    cairo_line_to(cr, mid, 0);
    // Ten steps swing 6 pixels to either side of the middle. For a side of 160 the first points
    // are (86, 16) and (74, 32). Both halves use the same line, so they fit together.
    for (int i = 1; i <= 10; ++i) cairo_line_to(cr, mid + (i % 2 ? 6 : -6), S * i / 10);
    cairo_line_to(cr, left ? 0 : S, S);
    cairo_close_path(cr);
    // Clipping also clears the path, so the jagged line is built again below for the wound.
    cairo_clip(cr);
    drawMonster(cr, s, level, pose);
    // The clip has to go first, or it would cut the wound stroke along its middle.
    cairo_reset_clip(cr);
    // Atop paints only where the monster already is, so the wound colour follows the body and
    // leaves the empty background transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_move_to(cr, mid, 0);
    for (int i = 1; i <= 10; ++i) cairo_line_to(cr, mid + (i % 2 ? 6 : -6), S * i / 10);
    outline(cr, 8, hex(0x9a1f3a));
    return img;
}

// The fireball monster's middle piece: a narrow slice of its body.
Image middle(const Species& s) {
    Image img(s.size, s.size);
    cairo_t* cr = img.cr();
    // Keeps the middle fifth of the width: for a side of 170 that is x = 68 to 102.
    cairo_rectangle(cr, s.size * 0.4, 0, s.size * 0.2, s.size);
    cairo_clip(cr);
    // The level is fixed at 2 to agree with the word high in the name this picture is registered
    // under.
    drawMonster(cr, s, 2, Pose::Neutral);
    return img;
}

Image bossBullet(int level) {
    Image img(64, 64);
    cairo_t* cr = img.cr();
    const Rgb c = level == 0 ? hex(0x9bff5a) : level == 1 ? hex(0x5ac8ff) : hex(0xff5a8c);
    // A half-transparent star makes the halo; the solid ball and the white centre are laid over
    // it.
    star(cr, 32, 32, 30, 20, 8);
    setColor(cr, c, 0.5);
    cairo_fill(cr);
    ellipse(cr, 32, 32, 18, 18);
    rounded(cr, c, 3);
    ellipse(cr, 32, 32, 8, 8);
    setColor(cr, WHITE);
    cairo_fill(cr);
    return img;
}

// The order must agree with the level numbers that lookOf takes, since the same index selects both
// the colours and the word in the name.
const char* LEVELS[] = {"low", "medium", "high"};
const char* NUMBERS[] = {"one", "two", "three", "four"};

// The plain piece named body ends in the last line, and so would a misspelt piece, without any
// error.
Pose poseOf(const std::string& piece) {
    if (piece == "body_up") return Pose::Up;
    if (piece == "body_down") return Pose::Down;
    if (piece == "body_defense") return Pose::Defense;
    if (piece == "body_attack") return Pose::Attack;
    return Pose::Neutral;
}

// Registers every piece at all three levels. Boss number 2 at level 2 with body_up becomes
// monster_boss_two_high_body_up.png, a name the cover scene asks for.
void addSpecies(ArtBook& book, const Species& s, std::initializer_list<const char*> pieces) {
    for (int level = 0; level < 3; ++level) {
        const std::string prefix =
            "monster_" + s.category + "_" + NUMBERS[s.number - 1] + "_" + LEVELS[level] + "_";
        // Turning each piece into a std::string makes the comparisons go by text and gives the
        // painters their own copy, so none depends on the list after this call.
        for (std::string piece : pieces) {
            const std::string name = prefix + piece + ".png";
            if (piece == "left" || piece == "right") {
                // The third defender has a neutral body picture and no rising one, so its halves
                // are cut from the neutral pose to match.
                const Pose pose = s.category == "defense" && s.number == 3 ? Pose::Neutral : Pose::Up;
                book.add(name, [s, level, piece, pose] { return half(s, level, piece == "left", pose); });
            } else if (piece == "effect") {
                // The shot depends on the level alone, so both bosses get the same three pictures.
                book.add(name, [level] { return bossBullet(level); });
            } else {
                book.add(name, [s, level, piece] { return picture(s, level, poseOf(piece)); });
            }
        }
    }
}

Image bloodBar(bool background) {
    // The background is 8 wider and 6 higher than the bar, which leaves a frame of 4 at the sides
    // and 3 above and below when the bar is centred on it.
    Image img(background ? 108 : 100, background ? 20 : 14);
    cairo_t* cr = img.cr();
    if (background) {
        // The inset of 1.5 keeps the 2.5-wide outline, which reaches 1.25 outwards, inside the
        // canvas.
        roundedRect(cr, 1.5, 1.5, 105, 17, 8);
        setColor(cr, INK, 0.85);
        cairo_fill_preserve(cr);
        outline(cr, 2.5, WHITE);
    } else {
        roundedRect(cr, 0, 0, 100, 14, 7);
        shaded(cr, hex(0xff3b4b), 0);
        gloss(cr, 50, 4, 44, 2.5, 0.6);
    }
    return img;
}

// Indices 0 to 3 have cases of their own; 4 and anything else draw the spark.
Image debris(int i) {
    Image img(60, 60);
    cairo_t* cr = img.cr();
    switch (i) {
        case 0:  // bone
            roundedRect(cr, 14, 25, 32, 10, 5);
            for (double x : {14.0, 46.0})
                for (double y : {24.0, 36.0}) ellipse(cr, x, y, 7, 7);
            // With this rule the places where the knobs overlap the shaft are filled; even-odd
            // would turn them into holes.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            shaded(cr, hex(0xfff6e0), 3);
            break;
        case 1:  // star
            star(cr, 30, 30, 26, 12, 5);
            rounded(cr, GOLD, 3);
            break;
        case 2:  // goo drop
            cairo_move_to(cr, 30, 6);
            cairo_curve_to(cr, 44, 24, 52, 34, 46, 46);
            cairo_curve_to(cr, 40, 56, 20, 56, 14, 46);
            cairo_curve_to(cr, 8, 34, 16, 24, 30, 6);
            rounded(cr, hex(0x9bff5a), 3);
            break;
        case 3:  // gear
            star(cr, 30, 30, 26, 20, 8);
            rounded(cr, hex(0x9aa0a8), 3);
            ellipse(cr, 30, 30, 8, 8);
            setColor(cr, INK);
            cairo_fill(cr);
            break;
        default:  // spark
            star(cr, 30, 30, 28, 6, 4, M_PI / 4);
            rounded(cr, hex(0xffffff), 2);
            break;
    }
    return img;
}

// The explosion that plays on a bombed monster's body.
Image burst(int frame) {
    Image img(200, 200);
    cairo_t* cr = img.cr();
    // The radius grows from 43 in frame 0 to 95 in frame 4, which just fits the 100 available.
    // Frames 0 to 2 are opaque, then the opacity drops to 0.7 and 0.4.
    const double t = (frame + 1) / 5.0, r = 30 + 65 * t, fade = frame < 3 ? 1 : 1 - (frame - 2) * 0.3;
    star(cr, 100, 100, r, r * 0.55, 10, frame * 0.4);
    setColor(cr, hex(0xff6a1f), fade);
    cairo_fill(cr);
    // The inner star turns against the outer one from frame to frame, so the flames seem to churn.
    star(cr, 100, 100, r * 0.7, r * 0.4, 8, -frame * 0.3);
    setColor(cr, hex(0xffd22e), fade);
    cairo_fill(cr);
    ellipse(cr, 100, 100, r * 0.3, r * 0.3);
    setColor(cr, WHITE, fade);
    cairo_fill(cr);
    return img;
}

Image bullet() {
    Image img(30, 52);
    cairo_t* cr = img.cr();
    cairo_move_to(cr, 15, 3);
    cairo_curve_to(cr, 27, 16, 26, 40, 15, 49);
    cairo_curve_to(cr, 4, 40, 3, 16, 15, 3);
    rounded(cr, hex(0xffe14a), 2.5);
    ellipse(cr, 15, 20, 4, 8);
    setColor(cr, WHITE);
    cairo_fill(cr);
    return img;
}

// The laser column: it grows from its bottom edge, so the whole height is beam.
Image laser() {
    Image img(48, 512);
    cairo_t* cr = img.cr();
    // The gradient runs across the beam and not along it, so the column looks the same at any
    // height. Its edges fade to nothing and the core is at x = 24.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 48, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.35, 0.95, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.35, 0.95, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.35, 0.95, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.95, 0);
    cairo_rectangle(cr, 0, 0, 48, 512);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return img;
}

// Flies left (the monster at the right is not flipped); the flame trails to the right.
Image fireball(int frame) {
    Image img(90, 60);
    cairo_t* cr = img.cr();
    // Bends the tail from frame to frame: 0, about 4.8, 2.6, -3.4 and -4.4 pixels. The head stays
    // on row 30, so the ball does not jump.
    const double wobble = std::sin(frame * 1.3) * 5;
    const Rgb layers[] = {hex(0xff4a1f), hex(0xffa020), hex(0xfff3a0)};
    for (int i = 0; i < 3; ++i) {
        // The layers shrink by factors 1, 0.7 and 0.4, from the red outside to the pale core.
        // Their fronts lie at x = 8, 14.6 and 21.2, and their tails end at 86, 69.2 and 52.4.
        const double k = 1 - i * 0.3;
        cairo_move_to(cr, 30 - 22 * k, 30);
        cairo_curve_to(cr, 30 - 22 * k, 30 - 24 * k, 60 * k, 30 - 20 * k + wobble, 30 + 56 * k,
                       30 + wobble * 0.5);
        cairo_curve_to(cr, 60 * k, 30 + 20 * k + wobble, 30 - 22 * k, 30 + 24 * k, 30 - 22 * k, 30);
        setColor(cr, layers[i]);
        cairo_fill(cr);
    }
    return img;
}

void addCommon(ArtBook& book) {
    book.add("monster_blood.png", [] { return bloodBar(false); });
    book.add("monster_blood_background.png", [] { return bloodBar(true); });
    for (int i = 0; i < 5; ++i) {
        // File names count from 1 while the painters count from 0, so frame 0 is stored under 01.
        const std::string n = std::to_string(i + 1);
        book.add("monster_common_dead_part_0" + n + ".png", [i] { return debris(i); });
        book.add("monster_explode_0" + n + ".png", [i] { return burst(i); });
        book.add("monster_attack_three_effect_0" + n + ".png", [i] { return fireball(i); });
    }
    // These two functions need no settings and are passed as painters directly.
    book.add("monster_attack_one_effect.png", bullet);
    book.add("monster_attack_two_effect.png", laser);
}

}  // namespace

// The piece lists differ because the kinds are shown in different states, and each list has to
// hold every picture the game asks for. A new species also needs its branches in bodyOf and
// kindShape, or it appears as a plain blob.
void addMonsterArt(ArtBook& book) {
    addCommon(book);
    for (int n = 1; n <= 4; ++n)
        addSpecies(book, {"origin", n, 160}, {"body_down", "body_up", "left", "right"});
    for (int n = 1; n <= 2; ++n)
        addSpecies(book, {"defense", n, 180}, {"body_defense", "body_down", "body_up", "left", "right"});
    // This defender is listed apart from the other two because it has a neutral body in place of
    // the rising and falling ones, and a larger canvas.
    addSpecies(book, {"defense", 3, 190}, {"body", "body_defense", "left", "right"});
    for (int n = 1; n <= 3; ++n)
        addSpecies(book, {"attack", n, 170}, {"body_down", "body_up", "left", "right"});
    addSpecies(book, {"boss", 1, 240}, {"body", "body_attack", "body_defense", "left", "right", "effect"});
    addSpecies(book, {"boss", 2, 240}, {"body_defense", "body_down", "body_up", "left", "right", "effect"});
    // Added by hand because it exists for one species at one level, outside the grid of
    // addSpecies. The size must match the 170 given above, or the slice would not line up with the
    // halves.
    book.add("monster_attack_three_high_middle.png", [] { return middle({"attack", 3, 170}); });
}

}  // namespace assetgen
