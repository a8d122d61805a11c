/*
 * Builds shapes, captions, buttons, panels and small ornaments as Cairo vector drawing. The shape
 * builders only append a closed sub-path to the context's current path; a fill or stroke helper
 * then paints that path and clears it, so a shape is built first and painted right after. The
 * image makers create an Image, layer such shapes on its context from back to front and return it.
 * Captions are measured, shrunk if too wide and then painted, and text beyond ASCII needs
 * useCjkFont to have run first.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen::paint {

// Linear per channel: t = 0 gives this colour and t = 1 gives o. Nothing clamps t, so values
// outside 0 to 1 overshoot.
Rgb Rgb::mix(Rgb o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }

// Splits 0xRRGGBB into channels from 0 to 1: 0xc98a00 gives 201/255, 138/255 and 0.
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that opposite corners can't overlap: a 100 x 20
    // box asked for 30 gets 10 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path Cairo would draw a line from the current point to the first arc. The
    // straight sides need no calls, since cairo_arc joins each arc to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Traces a unit circle under a scaled matrix. The matrix is restored before anyone strokes, so the
// line keeps an even width, while the path survives because cairo_restore does not touch it.
// Neither rx nor ry may be 0, as Cairo rejects a matrix that can't be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first tip straight up on a y-down canvas. Five
        // points give ten corners 36 degrees apart, even ones on the outer radius and odd ones on
        // the inner.
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, rises along the left lobe to the notch and returns by the mirrored
    // right lobe. With s = 100 the tip is 45 below the centre and the notch 30 above it.
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.9 * s, cy - 0.1 * s, cx - 0.45 * s, cy - 0.75 * s, cx, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 0.45 * s, cy - 0.75 * s, cx + 0.9 * s, cy - 0.1 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void plusPath(cairo_t* cr, double cx, double cy, double size, double thickness) {
    const double a = size / 2, t = thickness / 2;
    // The twelve corners in order around the cross, from the top left of the upper arm; thickness
    // must stay below size for the arms to show.
    const double pts[12][2] = {{-t, -a}, {t, -a}, {t, -t}, {a, -t}, {a, t},   {t, t},
                               {t, a},   {-t, a}, {-t, t}, {-a, t}, {-a, -t}, {-t, -t}};
    cairo_new_sub_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, cx + p[0], cy + p[1]);
    cairo_close_path(cr);
}

// Strokes and clears the current path. The colour, width and round joins and caps stay set on the
// context afterwards.
void outline(cairo_t* cr, double lineWidth, Rgb color) {
    setColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

namespace {

// Takes over the caller's reference to the pattern. It can be released before painting because the
// context holds its own once the source is set. A lineWidth of 0 means fill only.
void fillAndOutline(cairo_t* cr, cairo_pattern_t* pattern, double lineWidth) {
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    if (lineWidth > 0) {
        cairo_fill_preserve(cr);
        outline(cr, lineWidth);
    } else {
        cairo_fill(cr);
    }
}

}  // namespace

void shaded(cairo_t* cr, Rgb base, double lineWidth) {
    double x0, y0, x1, y1;
    // The gradient is fitted to the path's own extents, so the path must be complete before the
    // call. The base colour sits 55% of the way down.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb top = base.lighter(0.35), bottom = base.darker(0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    fillAndOutline(cr, p, lineWidth);
}

void rounded(cairo_t* cr, Rgb base, double lineWidth) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0, r = std::max(w, h);
    // The light starts up and left of the middle. For a 100 x 100 path it grows from radius 5
    // around (35, 30) to radius 75 around (45, 45), with the plain base colour halfway.
    cairo_pattern_t* p = cairo_pattern_create_radial(x0 + w * 0.35, y0 + h * 0.3, r * 0.05, x0 + w * 0.45,
                                                     y0 + h * 0.45, r * 0.75);
    const Rgb light = base.lighter(0.45), dark = base.darker(0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    fillAndOutline(cr, p, lineWidth);
}

// Paints a white sheen that fades from alpha at the top to 0.05 at the bottom. Call it with no
// path pending, or that path is filled too.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// Shared by every painting thread: cairo locks the face while it reads glyphs from it.
cairo_font_face_t* cjkFace = nullptr;

bool isBeyondAscii(const std::string& text) {
    // Bytes of a multi-byte UTF-8 character have the high bit set. The cast matters where char is
    // signed, since such bytes would compare as negative.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

// Call this before painting threads start, as cjkFace is a plain pointer. The FreeType library and
// face stay open because the Cairo face keeps reading from them.
void useCjkFont(const std::string& fontFile) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot read the font " + fontFile);
    cjkFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_ft_font_face_set_synthesize(cjkFace, CAIRO_FT_SYNTHESIZE_BOLD);
}

// The border width visible outside the glyphs: size 28 gives 4, and sizes below 10.5 stay at 1.5.
double captionOutline(double size) { return std::max(1.5, size / 7); }

namespace {

// One face serves the whole string, so a single character beyond ASCII moves all of it to the CJK
// face. The bold flag then has no effect, because that face is always emboldened.
void selectCaptionFace(cairo_t* cr, const std::string& text, double size, bool bold) {
    if (isBeyondAscii(text)) {
        if (!cjkFace) throw std::logic_error("no CJK face for the caption " + text);
        cairo_set_font_face(cr, cjkFace);
    } else {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(cr, size);
}

}  // namespace

// Measures the ink of the glyphs without their border; callers add captionOutline on both sides
// themselves.
cairo_text_extents_t captionExtents(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_save(cr);
    selectCaptionFace(cr, text, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return e;
}

// Here x and y are the baseline origin, not a centre, while top and bottom only set the span of
// the fill gradient.
void captionAt(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, double top,
               double bottom, Rgb border, bool bold) {
    cairo_save(cr);
    selectCaptionFace(cr, text, size, bold);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    setColor(cr, border);
    // A stroke is centred on the glyph edge and the fill then covers its inner half, so doubling
    // the width leaves the full captionOutline showing outside. The stroke must therefore come
    // before the fill.
    cairo_set_line_width(cr, captionOutline(size) * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb light = fill.lighter(0.3), dark = fill.darker(0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void caption(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
             double maxWidth, Rgb border, bool bold) {
    cairo_text_extents_t e = captionExtents(cr, text, size, bold);
    const double stroke = captionOutline(size);
    if (e.width + stroke * 2 > maxWidth) {
        // Text and border shrink together. At size 70 with ink 180 wide, the border adds 20; a
        // maxWidth of 100 halves the size to 35. The extents must be measured again, since the
        // placement below uses them.
        size *= maxWidth / (e.width + stroke * 2);
        e = captionExtents(cr, text, size, bold);
    }
    // Subtracting the bearings centres the ink rather than the advance box. With width 40,
    // x_bearing 2 and cx 100 the origin is 78, so the ink runs from 80 to 120.
    captionAt(cr, text, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing, size, fill,
              cy - e.height / 2, cy + e.height / 2, border, bold);
}

Image button(int w, int h, Rgb base, bool pressed, double radius) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    const double lw = std::max(3.0, h / 14.0);
    // Depth is how far the dark plate shows below the face. For h = 70, lw is 5 and the raised
    // face spans y 3.5 to 58.5 over a plate at 11.5 to 66.5; pressed, both span 6.5 to 66.5 and
    // the lip vanishes.
    const double depth = pressed ? lw * 0.6 : lw * 1.6;
    roundedRect(cr, lw / 2 + 1, lw / 2 + 1 + depth, w - lw - 2, h - lw - 2 - depth, radius);
    setColor(cr, base.darker(0.45));
    cairo_fill_preserve(cr);
    outline(cr, lw);
    const Rgb face = pressed ? base.darker(0.15) : base;
    roundedRect(cr, lw / 2 + 1, lw / 2 + 1 + (pressed ? depth : 0), w - lw - 2, h - lw - 2 - depth, radius);
    shaded(cr, face, lw);
    if (!pressed) gloss(cr, w / 2.0, h * 0.3, w / 2.0 - radius * 0.8 - lw, h * 0.15);
    return img;
}

static double panelInset(int w, int h) { return std::max(8.0, std::min(w, h) * 0.09); }

Image panel(int w, int h, Rgb face, Rgb rim, double inset) {
    Image img(w, h);
    cairo_t* cr = img.cr();
    const double lw = std::max(3.0, std::min(w, h) / 40.0);
    const double r = std::min(w, h) * 0.12;
    roundedRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, r);
    shaded(cr, rim, lw);
    // The face lies over the rim plate, so the inset is the visible rim's width and must stay
    // below half the shorter side.
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r * 0.7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, inset, 0, h - inset);
    const Rgb top = face.lighter(0.25), bottom = face.darker(0.08);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, lw * 0.6, rim.darker(0.45));
    return img;
}

Image panel(int w, int h, Rgb face, Rgb rim) { return panel(w, h, face, rim, panelInset(w, h)); }

Image titledPanel(int w, int h, Rgb face, Rgb rim, double band, Rgb bandColor, double inset) {
    Image img = panel(w, h, face, rim, inset);
    cairo_t* cr = img.cr();
    // Repeats the corner radius that panel gives its face; change both together, or the band no
    // longer follows the face's corners.
    const double r = std::min(w, h) * 0.12 * 0.7;
    cairo_save(cr);
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
    cairo_clip(cr);
    // The band is measured from the image's top edge and clipped to the face, so a band of 40 with
    // an inset of 9 shows 31 of colour.
    cairo_rectangle(cr, 0, 0, w, band);
    shaded(cr, bandColor, 0);
    cairo_move_to(cr, 0, band);
    cairo_line_to(cr, w, band);
    outline(cr, 3, rim.darker(0.45));
    gloss(cr, w / 2.0, inset + band * 0.22, w / 2.0 - inset * 2, band * 0.16, 0.4);
    cairo_restore(cr);
    return img;
}

Image titledPanel(int w, int h, Rgb face, Rgb rim, double band, Rgb bandColor) {
    return titledPanel(w, h, face, rim, band, bandColor, panelInset(w, h));
}

Image shadowedCaptionImage(const std::string& text, int w, int h, Rgb fill, double size, double alignX) {
    Image img(w, h);
    const double drop = std::max(1.5, h / 15.0);
    // Leaves a margin of 2 on each side plus space for the shadow's offset.
    const double room = w - 4 - drop;
    const double inked =
        std::min(room, captionExtents(img.cr(), text, size).width + 2 * captionOutline(size));
    // An alignX of 0 puts the text left, 0.5 in the middle and 1 right. With w = 200, h = 60 and
    // 92 inked, drop is 4, room is 192 and cx is 48, 98 or 148.
    const double cx = 2 + inked / 2 + alignX * (room - inked), cy = (h - drop) / 2;
    caption(img.cr(), text, cx + drop, cy + drop, size, INK, room, INK);
    caption(img.cr(), text, cx, cy, size, fill, room);
    return img;
}

Image captionImage(const std::string& text, int w, int h, Rgb fill, double size) {
    Image img(w, h);
    caption(img.cr(), text, w / 2.0, h / 2.0, size, fill, w - 4);
    return img;
}

// Measures follow r, with minimum line widths for small coins: at r = 7 the rim is 1.5 instead of
// 1.
void coin(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
    rounded(cr, GOLD, std::max(1.5, r / 7));
    ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    outline(cr, std::max(1.0, r / 12), hex(0xc98a00));
    star(cr, cx, cy, r * 0.42, r * 0.2, 5);
    setColor(cr, hex(0xfff1a8));
    cairo_fill(cr);
    gloss(cr, cx - r * 0.25, cy - r * 0.45, r * 0.45, r * 0.22, 0.7);
}

void crystal(cairo_t* cr, double cx, double cy, double h, Rgb base) {
    const double w = h * 0.72;
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy - h * 0.12);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy - h * 0.12);
    cairo_close_path(cr);
    rounded(cr, base, std::max(1.5, h / 16));
    // The crossing line is an open sub-path of its own, so closing the path below joins only the
    // inner facets, and one stroke draws both.
    cairo_move_to(cr, cx - w / 2, cy - h * 0.12);
    cairo_line_to(cr, cx + w / 2, cy - h * 0.12);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx - w * 0.18, cy - h * 0.12);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx + w * 0.18, cy - h * 0.12);
    cairo_close_path(cr);
    outline(cr, std::max(1.0, h / 30), base.lighter(0.6));
    cairo_move_to(cr, cx - w * 0.3, cy - h * 0.2);
    cairo_line_to(cr, cx - w * 0.1, cy - h * 0.4);
    setColor(cr, WHITE, 0.9);
    cairo_set_line_width(cr, std::max(1.0, h / 18));
    cairo_stroke(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double s, double alpha) {
    // Each puff is an x offset, y offset and radius in units of s; heights are flattened to 0.8.
    const double puffs[6][3] = {{-1.0, 0.2, 0.42},  {-0.5, -0.15, 0.58}, {0.15, -0.32, 0.7},
                                {0.8, -0.05, 0.55}, {1.25, 0.22, 0.36},  {0.1, 0.2, 0.6}};
    cairo_save(cr);
    // The puffs are gathered into one path and filled once, so overlaps don't build up when alpha
    // is below 1. This bluish copy sits 0.08 s lower and shows as shade beneath the white one.
    for (const auto& p : puffs)
        ellipse(cr, cx + p[0] * s, cy + p[1] * s + s * 0.08, p[2] * s, p[2] * s * 0.8);
    setColor(cr, hex(0x9cc8ee), alpha);
    cairo_fill(cr);
    for (const auto& p : puffs) ellipse(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, p[2] * s * 0.8);
    setColor(cr, WHITE, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void verticalGradient(cairo_t* cr, double w, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A xorshift step, so the same starting state repeats the same sequence, and a state of 0 would
// stay 0. The low 24 bits divided by 2^24 give a value from 0 up to but not including 1.
double Random::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return (m_state & 0xffffff) / 16777216.0;
}

}  // namespace assetgen::paint
