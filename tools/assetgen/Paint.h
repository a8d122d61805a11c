#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "Image.h"

// Small painters shared by every picture so that one cartoon style serves all: shaded fills with a
// light top, a dark rounded outline, a soft gloss, and outlined captions.
namespace assetgen::paint {

struct Rgb {
    double r, g, b;
    Rgb mix(Rgb other, double t) const;
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

Rgb hex(std::uint32_t rgb);
inline const Rgb INK = hex(0x2a1f3d);
inline const Rgb WHITE = {1, 1, 1};
inline const Rgb GOLD = hex(0xffc824);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A plus sign as one outline, arms of the given thickness.
void plusPath(cairo_t* cr, double cx, double cy, double size, double thickness);

// Fills the current path with a vertical light-to-dark gradient of base over its extents, then
// outlines it; the path is consumed. lineWidth 0 leaves out the outline.
void shaded(cairo_t* cr, Rgb base, double lineWidth);
// The same with a radial gradient lit from the upper left.
void rounded(cairo_t* cr, Rgb base, double lineWidth);
void outline(cairo_t* cr, double lineWidth, Rgb color = INK);
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

// The face for captions in Korean and Chinese, which DejaVu Sans lacks; set once before painting.
void useCjkFont(const std::string& fontFile);

// How far a caption's dark outline reaches beyond its glyphs.
double captionOutline(double size);
// The glyphs' own extents, outline left out, in the face and size caption() draws them with.
cairo_text_extents_t captionExtents(cairo_t* cr, const std::string& text, double size, bool bold = true);
// A caption set from its origin (x, baseline y), its fill shaded from row top to row bottom.
void captionAt(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, double top,
               double bottom, Rgb border = INK, bool bold = true);
// Centred caption with a dark outline; shrinks to fit maxWidth. Text beyond ASCII is drawn with the
// CJK face, emboldened.
void caption(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
             double maxWidth = 1e9, Rgb border = INK, bool bold = true);

// Whole pictures.
Image button(int w, int h, Rgb base, bool pressed, double radius);
Image panel(int w, int h, Rgb face, Rgb rim);
// The same with the rim as wide as asked: rows of text that start near the edge need a thin one.
Image panel(int w, int h, Rgb face, Rgb rim, double inset);
// A panel whose top band, where its title goes, is coloured.
Image titledPanel(int w, int h, Rgb face, Rgb rim, double band, Rgb bandColor);
Image titledPanel(int w, int h, Rgb face, Rgb rim, double band, Rgb bandColor, double inset);
Image captionImage(const std::string& text, int w, int h, Rgb fill, double size);
// The same over a dark drop shadow, for words drawn over changing scenery; alignX places narrow words
// from the left edge (0) through the middle (0.5) to the right edge (1).
Image shadowedCaptionImage(const std::string& text, int w, int h, Rgb fill, double size, double alignX);
void coin(cairo_t* cr, double cx, double cy, double r);
void cloud(cairo_t* cr, double cx, double cy, double size, double alpha);
// Fills rows y0 to y1 of width w with a gradient from top to bottom.
void verticalGradient(cairo_t* cr, double w, double y0, double y1, Rgb top, Rgb bottom);
void crystal(cairo_t* cr, double cx, double cy, double h, Rgb base);

// Deterministic noise for scattered details.
class Random {
  public:
    explicit Random(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    std::uint32_t m_state;
};

}  // namespace assetgen::paint
