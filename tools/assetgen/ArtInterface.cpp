// Screens, panels, buttons, captions, icons and digit strips.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "ArtBook.h"
#include "HeroPoses.h"
#include "Paint.h"
#include "resources/AssetCatalog.h"
#include "resources/ResourceName.h"

namespace assetgen {

namespace {

using namespace paint;
namespace Cover = ResourceName::Image::Cover;
namespace Shared = ResourceName::Image::Shared;
namespace Equip = ResourceName::Image::Equip;
namespace Store = ResourceName::Image::Store;
namespace Game = ResourceName::Image::Game;

const Rgb ORANGE = hex(0xff9a1f);
const Rgb GREEN = hex(0x5ccf3a);
const Rgb BLUE = hex(0x3aa0ff);
const Rgb RED = hex(0xff4b4b);
const Rgb CREAM = hex(0xfff3d6);
const Rgb WOOD = hex(0xc8813a);
const Rgb SKY = hex(0x58b8ff);

using Draw = std::function<void(cairo_t*, int, int)>;

// The drawing runs later, when the book paints the name, and again on each further paint. The
// closure therefore keeps its own copies of the size and the callback, and a callback must capture
// by value whatever local it needs. Each run starts on a new image.
void addDrawn(ArtBook& book, const char* name, int w, int h, Draw draw) {
    book.add(name, [w, h, draw] {
        Image img(w, h);
        draw(img.cr(), w, h);
        return img;
    });
}

using DrawWords = std::function<void(cairo_t*, int, int, const std::string& text)>;

// The text arrives when the picture is painted and not when it is registered, so one painter
// serves every language the book is asked for.
void addDrawnWords(ArtBook& book, const char* name, int w, int h, DrawWords draw) {
    book.addWords(name, [w, h, draw](const std::string& text) {
        Image img(w, h);
        draw(img.cr(), w, h, text);
        return img;
    });
}

// The letters' size follows the picture's height: a caption 50 high is set at 50 * 0.72 = 36.
void addCaption(ArtBook& book, const char* name, int w, int h, Rgb fill) {
    book.addWords(name, [=](const std::string& text) { return captionImage(text, w, h, fill, h * 0.72); });
}

// Over the run's sky, from pale dawn to deep blue: a drop shadow keeps the words readable on both. The
// run's numbers stand at a fixed place after their captions and before their unit: a caption shorter
// than its picture keeps to the number's side (alignX 1 before it, 0 after it) in every language.
void addHudCaption(ArtBook& book, const char* name, int w, int h, double alignX) {
    book.addWords(name, [=](const std::string& text) {
        return shadowedCaptionImage(text, w, h, WHITE, h * 0.72, alignX);
    });
}

// The up and down pictures of a button are registered with the same size and radius and differ in
// the pressed flag, so the outline stays put when one replaces the other.
void addButton(ArtBook& book, const char* name, int w, int h, Rgb base, bool pressed, double radius) {
    book.add(name, [=] { return button(w, h, base, pressed, radius); });
}

void addPanel(ArtBook& book, const char* name, int w, int h, Rgb face, Rgb rim) {
    book.add(name, [=] { return panel(w, h, face, rim); });
}

// Coordinates are fractions of the badge's side, so the icon scales with it. The stems and the
// beam are stroked dark first, then a thinner white line goes along the beam: 5.04 and 2.8 wide on
// a badge of 56. The two note heads come last and cover the lower ends of the stems.
void noteIcon(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.38, s * 0.68);
    cairo_line_to(cr, s * 0.38, s * 0.2);
    cairo_line_to(cr, s * 0.75, s * 0.12);
    cairo_line_to(cr, s * 0.75, s * 0.6);
    outline(cr, s * 0.09);
    cairo_move_to(cr, s * 0.38, s * 0.22);
    cairo_line_to(cr, s * 0.75, s * 0.14);
    outline(cr, s * 0.05, WHITE);
    ellipse(cr, s * 0.3, s * 0.7, s * 0.13, s * 0.1);
    ellipse(cr, s * 0.67, s * 0.62, s * 0.13, s * 0.1);
    shaded(cr, WHITE, s * 0.05);
}

void speakerIcon(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.18, s * 0.38);
    cairo_line_to(cr, s * 0.34, s * 0.38);
    cairo_line_to(cr, s * 0.54, s * 0.2);
    cairo_line_to(cr, s * 0.54, s * 0.8);
    cairo_line_to(cr, s * 0.34, s * 0.62);
    cairo_line_to(cr, s * 0.18, s * 0.62);
    cairo_close_path(cr);
    shaded(cr, WHITE, s * 0.05);
    // Two sound waves around one centre, 0.8 radians to either side of straight right. Their radii
    // are 0.15 and 0.28 of the side, so 8.4 and 15.68 on a badge of 56.
    for (int i = 1; i <= 2; ++i) {
        cairo_arc(cr, s * 0.55, s * 0.5, s * 0.13 * i + s * 0.02, -0.8, 0.8);
        // Without a new sub-path cairo would join the end of this arc to the start of the next
        // with a straight line.
        cairo_new_sub_path(cr);
    }
    outline(cr, s * 0.1);
    // The same arcs again for the white core. Both dark strokes are finished by now, so neither
    // can cover the white of the other.
    for (int i = 1; i <= 2; ++i) {
        cairo_arc(cr, s * 0.55, s * 0.5, s * 0.13 * i + s * 0.02, -0.8, 0.8);
        cairo_new_sub_path(cr);
    }
    outline(cr, s * 0.05, WHITE);
}

// A round badge holding an icon, crossed out when off.
Draw audioSwitch(bool music, bool on) {
    return [=](cairo_t* cr, int w, int) {
        // The height is ignored, so the picture has to be square. The radius stops 3 short of the
        // edge to leave room for the rim: 25 on a badge of 56.
        const double s = w;
        ellipse(cr, s / 2, s / 2, s / 2 - 3, s / 2 - 3);
        rounded(cr, on ? BLUE : hex(0x8a8f99), 3);
        gloss(cr, s / 2, s * 0.3, s * 0.3, s * 0.14);
        music ? noteIcon(cr, s) : speakerIcon(cr, s);
        // Drawn last so that the stroke crosses the icon. The dark line is twice as wide as the
        // red one over it, 8.96 against 4.48 on a badge of 56, which leaves a dark edge of 2.24 on
        // either side.
        if (!on) {
            cairo_move_to(cr, s * 0.22, s * 0.22);
            cairo_line_to(cr, s * 0.78, s * 0.78);
            outline(cr, s * 0.16);
            cairo_move_to(cr, s * 0.22, s * 0.22);
            cairo_line_to(cr, s * 0.78, s * 0.78);
            outline(cr, s * 0.08, RED);
        }
    };
}

// Adds two bars, turned 45 degrees either way, to one path and shades them together, so no rim
// shows where they cross. For r = 17 a bar is 34 long and 8.16 thick with a rim of 17 / 6 = 2.83;
// below r = 12 the rim stays at 2.
void crossMark(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    for (double a : {M_PI / 4, -M_PI / 4}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        roundedRect(cr, -r, -r * 0.24, 2 * r, r * 0.48, r * 0.2);
        // Cairo keeps path points in device space, so the bar stays turned after the restore while
        // the shading that follows works in upright coordinates.
        cairo_restore(cr);
    }
    shaded(cr, fill, std::max(2.0, r / 6));
}

// Builds the path alone and leaves the painting to the caller, who can add several arrows before
// shading. The tip is at x1, and an x1 left of x0 turns the arrow round. The head must be shorter
// than the whole length, or the shaft would run backwards. From 4 to 86 with a head of 22, the
// shaft ends at 64 and the head reaches 17.6 above and below cy.
void arrowPath(cairo_t* cr, double x0, double x1, double cy, double thick, double head) {
    const double dir = x1 > x0 ? 1 : -1;
    cairo_move_to(cr, x0, cy - thick / 2);
    cairo_line_to(cr, x1 - dir * head, cy - thick / 2);
    cairo_line_to(cr, x1 - dir * head, cy - head * 0.8);
    cairo_line_to(cr, x1, cy);
    cairo_line_to(cr, x1 - dir * head, cy + head * 0.8);
    cairo_line_to(cr, x1 - dir * head, cy + thick / 2);
    cairo_line_to(cr, x0, cy + thick / 2);
    cairo_close_path(cr);
}

// The digits' common box at a size: the widest ink and the rows from the highest top to the lowest
// bottom, outline included.
struct DigitBox {
    // Rows count from the baseline with y pointing down, so ink above the baseline has a negative
    // top.
    double width = 0, top = 0, bottom = 0;
};

DigitBox digitBox(cairo_t* cr, double size) {
    // The seeds lie beyond any real extent, so the first digit replaces them. Only 0 to 9 are
    // measured: another glyph in a strip takes the digits' size and does not change it.
    DigitBox box{0, 1e9, -1e9};
    for (char digit = '0'; digit <= '9'; ++digit) {
        const cairo_text_extents_t e = captionExtents(cr, std::string(1, digit), size);
        box.width = std::max(box.width, e.width);
        box.top = std::min(box.top, e.y_bearing);
        box.bottom = std::max(box.bottom, e.y_bearing + e.height);
    }
    const double outline = captionOutline(size);
    return {box.width + 2 * outline, box.top - outline, box.bottom + outline};
}

// Every glyph of a strip at one size on one baseline, the widest digit filling its cell but a clear
// column on either side, so that no cell shows a neighbour's edge. Digit labels set them closer than
// a cell (AssetCatalog::DIGIT_GLYPH_ADVANCE), where the digits meet outline to outline.
Image digitStrip(const AssetCatalog::DigitStrip& strip, Rgb fill) {
    const int w = AssetCatalog::DIGIT_GLYPH_WIDTH, h = AssetCatalog::DIGIT_GLYPH_HEIGHT;
    const double margin = 1, probeSize = 100;
    Image img(w * static_cast<int>(strip.glyphs.size()), h);
    // The digits are measured at a trial size and scaled by whichever of width and height is
    // tighter. Were a cell 30 by 40 and the trial box 70 by 80, the size would be 100 * min(28 /
    // 70, 38 / 80) = 40.
    const DigitBox probe = digitBox(img.cr(), probeSize);
    const double size =
        probeSize * std::min((w - 2 * margin) / probe.width, (h - 2 * margin) / (probe.bottom - probe.top));
    // Measured again at the final size, so that the baseline rests on the real extents and not on
    // scaled ones.
    const DigitBox box = digitBox(img.cr(), size);
    // Centres the common box in the cell. With h = 40, top = -30 and bottom = 2 the baseline is
    // (40 - 32) / 2 + 30 = 34, and the box fills rows 4 to 36.
    const double baseline = (h - (box.bottom - box.top)) / 2 - box.top;
    for (size_t i = 0; i < strip.glyphs.size(); ++i) {
        const std::string glyph(1, strip.glyphs[i]);
        const cairo_text_extents_t e = captionExtents(img.cr(), glyph, size);
        // Centres the glyph's ink and not its advance, hence the bearing. In a cell 30 wide, the
        // second glyph with ink 20 wide and a bearing of 2 starts at 45 - 10 - 2 = 33, and its ink
        // runs from 35 to 55.
        const double x = w * (i + 0.5) - e.width / 2 - e.x_bearing;
        // The rows handed over are those of the digits' common box, the same for each glyph
        // whatever its own height.
        captionAt(img.cr(), glyph, x, baseline, size, fill, baseline + box.top, baseline + box.bottom);
    }
    return img;
}

void addDigits(ArtBook& book) {
    for (const AssetCatalog::DigitStrip& strip : AssetCatalog::digitStrips()) {
        const std::string name = strip.image;
        // The name is a std::string, so these compare text. A strip that is neither blue nor
        // yellow is filled white.
        const Rgb fill = name == Shared::SHARED_NUMBER_BLUE     ? hex(0x46c6ff)
                         : name == Shared::SHARED_NUMBER_YELLOW ? hex(0xffd22e)
                                                                : WHITE;
        // The strip is copied into the painter, which runs long after this loop variable is gone.
        book.add(name, [strip, fill] { return digitStrip(strip, fill); });
    }
}

// Fills a band with a gradient and scatters 60 short wave strokes over it. The caller fixes the
// seed, so the waves fall in the same places on each paint; one more draw from the generator would
// move those after it.
void seaBand(cairo_t* cr, int w, double top, double bottom, std::uint32_t seed) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.78, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.36, 0.66);
    cairo_rectangle(cr, 0, top, w, bottom - top);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Random r(seed);
    for (int i = 0; i < 60; ++i) {
        // The power crowds the waves towards the top, where the water is farthest: a draw of 0.5
        // lands at 0.354 of the depth. The next line makes them longer on the way down, from 10 at
        // the top to 50 at the bottom.
        const double y = top + (bottom - top) * std::pow(r.next(), 1.5);
        const double len = 10 + 40 * (y - top) / (bottom - top);
        cairo_move_to(cr, r.range(0, w), y);
        cairo_rel_line_to(cr, len, 0);
    }
    // The strokes are collected in one path and painted at once, so crossing waves do not add up
    // to a brighter spot at this transparency.
    setColor(cr, WHITE, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Sky above the title art's 512 rows, for frames taller than the design (4:3 shows 768 rows).
constexpr int COVER_EXTRA_SKY = 56;
// Added once above and once below the equipment background's 512 rows, which makes that picture
// 666 high.
constexpr int EQUIP_EXTRA_SKY = 77;

// The title art, one drawing cut into its two pieces (the sky over 256 rows of sea, the horizon on the
// cut): the hero bursting out of the sea on his rocket among monsters, left of the title and the buttons.
Image coverScene(const ArtBook& book) {
    const int w = 1024, h = 768, horizon = 512;
    Image img(w, h + COVER_EXTRA_SKY);
    cairo_t* cr = img.cr();
    // Moves the origin down past the extra sky, so what follows is placed in the design's own
    // rows: the top of the image is row -56 and the horizon stays at 512 of 768.
    cairo_translate(cr, 0, COVER_EXTRA_SKY);
    verticalGradient(cr, w, -COVER_EXTRA_SKY, horizon, hex(0x2f8ee8), hex(0xbfe8ff));
    ellipse(cr, 560, 210, 64, 64);
    rounded(cr, hex(0xffe066), 0);
    for (auto c : {std::array<double, 3>{420, 150, 50}, {820, 120, 45}, {640, 430, 60}, {90, 420, 55}})
        cloud(cr, c[0], c[1], c[2], 0.9);
    seaBand(cr, w, horizon, h, 5);
    // The position is the centre of the scaled picture. These are drawn after the sea, so the two
    // lower ones stand in front of the water.
    const struct {
        const char* name;
        double x, y, scale;
    } monsters[] = {{"monster_origin_three_low_body_up.png", 80, 250, 0.55},
                    {"monster_origin_one_medium_body_up.png", 390, 300, 0.6},
                    {"monster_attack_two_low_body_down.png", 360, 470, 0.5},
                    {"monster_boss_two_high_body_up.png", 110, 560, 0.55}};
    for (const auto& m : monsters) {
        // Asks the book while painting, not while registering. The monsters' painters may thus be
        // added after the cover's, but must be there by the time the cover is painted.
        Image picture = book.paint(m.name);
        cairo_save(cr);
        // Half the scaled size is taken off before scaling: a picture 200 wide at 0.55 and x = 80
        // begins at 80 - 55 = 25.
        cairo_translate(cr, m.x - picture.width() * m.scale / 2, m.y - picture.height() * m.scale / 2);
        cairo_scale(cr, m.scale, m.scale);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    drawHero(book, cr, HeroPose::Launch, 130, 700, 1.15);
    Random r(8);
    for (int i = 0; i < 14; ++i) {
        // With y pointing down, angles between pi and two pi lie above the centre, so the drops
        // fly upwards. The ring is stretched sideways and flattened: straight up at a distance of
        // 100 is row 700 - 60 = 640.
        const double a = r.range(M_PI * 1.05, M_PI * 1.95), d = r.range(40, 110);
        ellipse(cr, 217 + d * std::cos(a) * 1.3, 700 + d * std::sin(a) * 0.6, r.range(6, 14), r.range(4, 9));
        setColor(cr, WHITE, 0.9);
        cairo_fill(cr);
    }
    // The foam goes over the hero's lower end and the nearest drops, which makes him rise out of
    // the water.
    ellipse(cr, 217, 712, 120, 22);
    setColor(cr, WHITE, 0.75);
    cairo_fill(cr);
    return img;
}

// Paints the whole scene and copies the rows from top on. Each piece repeats the complete drawing,
// and the fixed seeds make the two agree where they meet. The book is held by reference, although
// the painter is stored in that same book: the book must stay where it is as long as it is asked
// to paint.
Painter coverPiece(const ArtBook& book, int top, int height) {
    return [&book, top, height] {
        Image whole = coverScene(book);
        Image piece(whole.width(), height);
        // The negative offset brings row top of the scene to row 0 of the piece; what lies outside
        // the piece is clipped.
        cairo_set_source_surface(piece.cr(), whole.surface(), 0, -top);
        cairo_paint(piece.cr());
        return piece;
    };
}

Draw equipPiece(bool upper) {
    return [upper](cairo_t* cr, int w, int h) {
        if (upper) {
            // The gradient is laid before the shift and covers the full height. The clouds come
            // after it and keep the positions they have in the 512 rows of the design.
            verticalGradient(cr, w, 0, h, hex(0x1d5fa8), hex(0x8fd0ff));
            cairo_translate(cr, 0, EQUIP_EXTRA_SKY);
            for (auto c : {std::array<double, 3>{160, 90, 40}, {520, 60, 55}, {880, 120, 45}, {700, 300, 60}})
                cloud(cr, c[0], c[1], c[2], 0.55);
        } else {
            seaBand(cr, w, 0, h, 9);
        }
    };
}

// Parchment with a torn top edge for the shop rows.
Draw paperPiece(bool upper) {
    return [upper](cairo_t* cr, int w, int h) {
        if (upper) {
            cairo_move_to(cr, 0, h);
            Random r(3);
            // The tear is a point every 16 columns, up to 5 rows above or below row 34. A width of
            // 1024 is 64 such steps, so the last point falls exactly on the right edge.
            for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, 34 + r.range(-5, 5));
            cairo_line_to(cr, w, h);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, 0, 0, w, h);
        }
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.92, 0.76);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.84, 0.64);
        cairo_set_source(cr, p);
        // The path is kept after filling because the upper piece still strokes it. The lower piece
        // has no rim, so it drops the path instead.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        if (upper)
            outline(cr, 4, WOOD.darker(0.3));
        else
            cairo_new_path(cr);
    };
}

void addCover(ArtBook& book) {
    // The first piece holds rows 0 to 567 and the second the 256 below them, together the 824 rows
    // of the scene. The two calls have to change together if the cut moves.
    book.add(Cover::COVER_BACKGROUND_01, coverPiece(book, 0, 512 + COVER_EXTRA_SKY));
    book.add(Cover::COVER_BACKGROUND_02, coverPiece(book, 512 + COVER_EXTRA_SKY, 256));
    // The game's name stays as it is in every language; the line below it is translated.
    addDrawnWords(book, Cover::COVER_TITLE, 520, 220,
                  [](cairo_t* cr, int w, int h, const std::string& subtitle) {
                      roundedRect(cr, 20, 40, w - 40, h - 80, 40);
                      shaded(cr, hex(0x1b4f9c), 6);
                      caption(cr, "KORVALO", w / 2.0, h / 2.0 - 8, 96, GOLD, w - 60);
                      caption(cr, subtitle, w / 2.0, h - 46, 30, WHITE, w - 120);
                      star(cr, 48, 44, 30, 13, 5);
                      rounded(cr, GOLD, 4);
                      star(cr, w - 50, h - 46, 24, 10, 5);
                      rounded(cr, GOLD, 4);
                  });
    addButton(book, Cover::COVER_BUTTON_UP, 260, 76, ORANGE, false, 30);
    addButton(book, Cover::COVER_BUTTON_DOWN, 260, 76, ORANGE, true, 30);
    addCaption(book, Cover::COVER_START, 180, 46, WHITE);
    addCaption(book, Cover::COVER_RATE, 180, 46, WHITE);
    addCaption(book, Cover::COVER_MORE, 180, 46, WHITE);
}

void addShared(ArtBook& book) {
    addDigits(book);
    // The first argument picks the note or the speaker, the second the blue badge or the grey one
    // that is crossed out.
    addDrawn(book, Shared::SHARED_MUSIC_ON, 56, 56, audioSwitch(true, true));
    addDrawn(book, Shared::SHARED_MUSIC_OFF, 56, 56, audioSwitch(true, false));
    addDrawn(book, Shared::SHARED_SOUND_ON, 56, 56, audioSwitch(false, true));
    addDrawn(book, Shared::SHARED_SOUND_OFF, 56, 56, audioSwitch(false, false));
    addButton(book, Shared::SHARED_BUTTON_UP, 170, 70, ORANGE, false, 26);
    addButton(book, Shared::SHARED_BUTTON_DOWN, 170, 70, ORANGE, true, 26);
    addButton(book, Shared::SHARED_BUTTON_NARROW_UP, 150, 56, GREEN, false, 22);
    addButton(book, Shared::SHARED_BUTTON_NARROW_DOWN, 150, 56, GREEN, true, 22);
    addButton(book, Shared::SHARED_BUTTON_SQUARE_UP, 70, 70, BLUE, false, 20);
    addButton(book, Shared::SHARED_BUTTON_SQUARE_DOWN, 70, 70, BLUE, true, 20);
    addPanel(book, Shared::SHARED_BOX_SQUARE, 92, 92, CREAM, WOOD);
    addPanel(book, Shared::SHARED_BOX_LONG, 440, 92, CREAM, WOOD);
    addPanel(book, Shared::SHARED_BOX_NARROW_SQUARE, 70, 70, CREAM, WOOD);
    addPanel(book, Shared::SHARED_BOX_NARROW_LONG, 540, 70, CREAM, WOOD);
    addDrawn(book, Shared::SHARED_CLOSE, 40, 40,
             [](cairo_t* cr, int w, int h) { crossMark(cr, w / 2.0, h / 2.0, 17, WHITE); });
    addDrawn(book, Shared::SHARED_HINT, 40, 40, [](cairo_t* cr, int w, int h) {
        ellipse(cr, w / 2.0, h / 2.0, 17, 17);
        rounded(cr, GOLD, 3);
        caption(cr, "!", w / 2.0, h / 2.0, 26, WHITE);
    });
    addDrawn(book, Shared::SHARED_COIN, 44, 44,
             [](cairo_t* cr, int w, int h) { coin(cr, w / 2.0, h / 2.0, 19); });
    addDrawn(book, Shared::SHARED_CRYSTAL, 40, 44,
             [](cairo_t* cr, int w, int h) { crystal(cr, w / 2.0, h / 2.0, 40, hex(0x3fd0ff)); });
}

// Equipment-screen buttons carry their symbol in the picture itself; the word ends before the arrow.
Image withArrow(Image base, bool right, double lift, const std::string& word = "") {
    // The base image is taken by value, drawn on and handed back. The lift is added to y, so a
    // positive one moves the symbol down: on a button 80 high the middle of the arrow goes from
    // row 33.6 to 37.6 when pressed.
    cairo_t* cr = base.cr();
    const double w = base.width(), h = base.height();
    if (right) {
        // The word is centred at 0.42 of the width and allowed 0.36, so it ends by 0.60 while the
        // arrow starts at 0.62: column 120 against 124 on a button 200 wide.
        caption(cr, word, w * 0.42, h * 0.42 + lift, h * 0.46, WHITE, w * 0.36);
        arrowPath(cr, w * 0.62, w * 0.86, h * 0.42 + lift, h * 0.16, h * 0.2);
    } else {
        // The tail is given first and the tip second, so this one points left. The word is not
        // drawn on this side.
        arrowPath(cr, w * 0.78, w * 0.22, h * 0.42 + lift, h * 0.2, h * 0.26);
    }
    shaded(cr, WHITE, 3);
    return base;
}

void addEquip(ArtBook& book) {
    // Centred on the screen: as much sky is added below as above, and the paper hides it.
    addDrawn(book, Equip::EQUIP_BACKGROUND_01, 1024, 512 + 2 * EQUIP_EXTRA_SKY, equipPiece(true));
    addDrawn(book, Equip::EQUIP_BACKGROUND_02, 1024, 102, equipPiece(false));
    addDrawn(book, Equip::EQUIP_PAPER_BACKGROUND_01, 1024, 512, paperPiece(true));
    addDrawn(book, Equip::EQUIP_PAPER_BACKGROUND_02, 1024, 32, paperPiece(false));
    addDrawn(book, Equip::EQUIP_HERO_BOX, 300, 420, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 6, 6, w - 12, h - 12, 30);
        // A glow centred a little above the middle, at row 189 of 420, which reaches its outer
        // colour at a radius of 252.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.45, 20, w / 2.0, h * 0.45, h * 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.8);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.78, 0.45);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        outline(cr, 8, WOOD.darker(0.2));
        // A flat translucent ellipse near the floor of the box, 108 by 22 in radius, as a shadow
        // for whoever stands there.
        ellipse(cr, w / 2.0, h - 60, w * 0.36, 22);
        setColor(cr, WOOD.darker(0.3), 0.35);
        cairo_fill(cr);
    });
    // Both states come from one loop, so the pair shares its size and colour; the pressed one also
    // shifts its symbol by 4. The flag is captured by value because the painters outlive the loop.
    for (bool pressed : {false, true}) {
        book.addWords(pressed ? Equip::EQUIP_CONTINUE_DOWN : Equip::EQUIP_CONTINUE_UP,
                      [pressed](const std::string& word) {
                          return withArrow(button(200, 80, GREEN, pressed, 30), true, pressed ? 4 : 0, word);
                      });
        book.add(pressed ? Equip::EQUIP_BACK_DOWN : Equip::EQUIP_BACK_UP,
                 [pressed] { return withArrow(button(90, 70, BLUE, pressed, 22), false, pressed ? 4 : 0); });
    }
    addDrawn(book, Equip::EQUIP_COIN_BOX, 170, 48, [](cairo_t* cr, int w, int h) {
        // The radius of 21 is half of the 42 rows between the insets, which makes the ends full
        // half circles.
        roundedRect(cr, 3, 3, w - 6, h - 6, h / 2.0 - 3);
        setColor(cr, hex(0x17325c), 0.75);
        cairo_fill_preserve(cr);
        outline(cr, 3, WHITE);
    });
    addCaption(book, Equip::EQUIP_UPGRADES, 260, 56, GOLD);
    addDrawn(book, Equip::EQUIP_GET_MORE, 32, 32, [](cairo_t* cr, int w, int h) {
        plusPath(cr, w / 2.0, h / 2.0, w - 6, 10);
        shaded(cr, WHITE, 2.5);
    });
    // Has the size and radius of the narrow shared buttons, so it can take their place without a
    // shift, and uses the pressed look permanently.
    addButton(book, Equip::EQUIP_BUTTON_DISABLE, 150, 56, hex(0x9aa0a8), true, 22);
}

// Pack pictures keep clear of their lower edge: the store writes the pack's count just below them.
void addStore(ArtBook& book) {
    addCaption(book, Store::STORE_TITLE, 300, 70, GOLD);
    book.add(Store::STORE_BOX, [] { return titledPanel(280, 240, CREAM, WOOD, 120, hex(0x9fdcff)); });
    for (int i = 0; i < 3; ++i) {
        const char* coins[] = {Store::STORE_COIN_01, Store::STORE_COIN_02, Store::STORE_COIN_03};
        const char* crystals[] = {Store::STORE_CRYSTAL_01, Store::STORE_CRYSTAL_02, Store::STORE_CRYSTAL_03};
        addDrawn(book, coins[i], 150, 110, [i](cairo_t* cr, int w, int h) {
            // The heaps grow with the pack: 3, 7 and 11 coins, spread up to 18, 34 and 50 to
            // either side and up to 8, 22 and 36 upwards. The lowest centre is row 64, so with a
            // radius of 22 no coin reaches below row 86 of 110. The highest possible edge is row
            // 6.
            const int count = 3 + i * 4;
            Random r(40 + i);
            for (int k = 0; k < count; ++k) {
                const double x = w / 2.0 + r.range(-1, 1) * (18 + i * 16),
                             y = h - 46 - r.range(0, 1) * (8 + i * 14);
                coin(cr, x, y, 22);
            }
            // The largest pack alone gets a star in its corner.
            if (i == 2) {
                star(cr, w - 22, 22, 16, 7, 5);
                rounded(cr, GOLD, 2);
            }
        });
        addDrawn(book, crystals[i], 150, 110, [i](cairo_t* cr, int w, int h) {
            // 1, 3 or 5 crystals in a row, 26 apart around the middle: for five the offsets are
            // -52, -26, 0, 26 and 52. The middle one has k equal to count / 2 and is the tallest.
            const int count = 1 + i * 2;
            for (int k = 0; k < count; ++k) {
                const double x = w / 2.0 + (k - (count - 1) / 2.0) * 26, size = k == count / 2 ? 80 : 56;
                // Taking off half the size puts the lower ends on one line, row 86, for the tall
                // and the short ones alike. Odd positions are purple, even ones blue.
                crystal(cr, x, h - 24 - size / 2, size, k % 2 ? hex(0xb36bff) : hex(0x3fd0ff));
            }
        });
    }
}

// Held sideways as the game is played; the tutorial's placements (the tilting copy's pivot two heights
// below it, the finger and the tap mark at its right-bottom) are made for this size.
constexpr int PHONE_WIDTH = 124;
constexpr int PHONE_HEIGHT = 76;

Draw phoneDrawing() {
    return [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 14);
        shaded(cr, hex(0x3a3f4b), 4);
        // The screen stops short of the right end, at column 102 of 124, to leave room for the
        // round button at 112.
        roundedRect(cr, 16, 11, w - 38, h - 22, 5);
        shaded(cr, SKY, 2);
        ellipse(cr, w - 12, h / 2.0, 5, 5);
        rounded(cr, hex(0x6c7280), 2);
    };
}

// Shown from the gauge's right edge towards the hero: narrow enough to end before his rocket.
void slotLevel(ArtBook& book, const char* name, Rgb color) {
    addDrawnWords(book, name, 140, 64, [color](cairo_t* cr, int w, int h, const std::string& text) {
        caption(cr, text, w / 2.0, h / 2.0, 44, color, w - 6);
    });
}

void addRunInterface(ArtBook& book) {
    addDrawn(book, Game::GAME_TUTORIAL_FINGER, 80, 110, [](cairo_t* cr, int, int) {
        // Fixed coordinates made for a picture of 80 by 110, so another size would not scale the
        // hand. The fingertip is the curve between columns 30 and 46, and its highest point is row
        // 3: that is the spot to aim when placing it.
        cairo_move_to(cr, 30, 12);
        cairo_curve_to(cr, 30, 0, 46, 0, 46, 12);
        cairo_line_to(cr, 46, 50);
        cairo_curve_to(cr, 60, 44, 72, 50, 72, 64);
        cairo_line_to(cr, 72, 80);
        cairo_curve_to(cr, 72, 100, 56, 106, 42, 106);
        cairo_curve_to(cr, 24, 106, 14, 96, 8, 80);
        cairo_line_to(cr, 4, 64);
        cairo_curve_to(cr, 2, 56, 14, 54, 18, 62);
        cairo_line_to(cr, 30, 70);
        cairo_close_path(cr);
        shaded(cr, hex(0xffd2a8), 4);
    });
    addDrawn(book, Game::GAME_TUTORIAL_PHONE, PHONE_WIDTH, PHONE_HEIGHT, phoneDrawing());
    addDrawn(book, Game::GAME_TUTORIAL_TAP, 70, 70, [](cairo_t* cr, int w, int h) {
        // Two rings with radii 14 and 30. With half the stroke the outer one reaches 33, just
        // inside the 35 that half the picture offers.
        for (int i = 0; i < 2; ++i) {
            ellipse(cr, w / 2.0, h / 2.0, 14 + i * 16, 14 + i * 16);
            outline(cr, 6, i ? WHITE : GOLD);
        }
    });
    addDrawn(book, Game::GAME_TUTORIAL_ARROW, 220, 64, [](cairo_t* cr, int w, int h) {
        // Two arrows back to back, their tails at columns 106 and 114 so that a gap of 8 stays
        // between them. One call shades both.
        arrowPath(cr, w / 2.0 - 4, 6, h / 2.0, 20, 28);
        arrowPath(cr, w / 2.0 + 4, w - 6, h / 2.0, 20, 28);
        shaded(cr, GOLD, 4);
    });
    addCaption(book, Game::GAME_TUTORIAL_TEXT_ONE, 420, 50, WHITE);
    addCaption(book, Game::GAME_TUTORIAL_TEXT_TWO, 420, 50, WHITE);
    addCaption(book, Game::GAME_TUTORIAL_TEXT_THREE, 420, 50, WHITE);
    addCaption(book, Game::GAME_QUESTS, 220, 54, GOLD);
    addDrawn(book, Game::GAME_PAUSE, 36, 40, [](cairo_t* cr, int, int h) {
        roundedRect(cr, 4, 3, 11, h - 6, 3);
        roundedRect(cr, 21, 3, 11, h - 6, 3);
        shaded(cr, WHITE, 3);
    });
    addCaption(book, Game::GAME_CONTINUE, 150, 40, WHITE);
    addCaption(book, Game::GAME_RESUME, 150, 40, WHITE);
    addCaption(book, Game::GAME_RETRY, 150, 40, WHITE);
    addCaption(book, Game::GAME_STORE, 150, 40, WHITE);
    addCaption(book, Game::GAME_BACK, 150, 40, WHITE);
    addCaption(book, Game::GAME_START, 380, 64, GOLD);
    addDrawn(book, Game::GAME_SLOT_BOX, 64, 300, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 20);
        setColor(cr, INK, 0.6);
        cairo_fill_preserve(cr);
        outline(cr, 5, WHITE);
        const Rgb bands[] = {hex(0x4caf50), hex(0x8bd34a), hex(0xffd22e),
                             hex(0xff9a1f), hex(0xff5a3c), hex(0xff2d7a)};
        // Heights above the bottom of the box, so seven edges bound six bands and the first band
        // is the lowest. They shrink on the way up: 105, 67, 41, 29, 22 and 11 rows. Whatever
        // moves along this gauge has to agree with these edges.
        const double edges[] = {15, 120, 187, 228, 257, 279, 290};
        for (int i = 0; i < 6; ++i) {
            // Turns a height into a row, which counts from the top: the first band, from 15 to
            // 120, covers rows 180 to 285.
            const double y0 = h - edges[i + 1], y1 = h - edges[i];
            cairo_rectangle(cr, 14, y0, w - 28, y1 - y0);
            setColor(cr, bands[i]);
            cairo_fill(cr);
        }
        gloss(cr, w * 0.4, h / 2.0, 8, h * 0.42, 0.35);
    });
    addDrawn(book, Game::GAME_SLOT_ARROW, 90, 34, [](cairo_t* cr, int w, int h) {
        arrowPath(cr, 4, w - 4, h / 2.0, 12, 22);
        shaded(cr, WHITE, 3);
    });
    slotLevel(book, Game::GAME_SLOT_LEVEL_ONE, hex(0x8bd34a));
    slotLevel(book, Game::GAME_SLOT_LEVEL_TWO, hex(0xb6e04a));
    slotLevel(book, Game::GAME_SLOT_LEVEL_THREE, hex(0xffd22e));
    slotLevel(book, Game::GAME_SLOT_LEVEL_FOUR, hex(0xff9a1f));
    slotLevel(book, Game::GAME_SLOT_LEVEL_FIVE, hex(0xff5a3c));
    slotLevel(book, Game::GAME_SLOT_LEVEL_SIX, hex(0xff4fb0));
    addDrawn(book, Game::GAME_SPEED_ARROW, 40, 44, [](cairo_t* cr, int w, int h) {
        // The arrow is laid out along the picture's height and turned a quarter to point up. The
        // restore comes before the shading, so light and shade stay upright and do not turn with
        // it.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_rotate(cr, -M_PI / 2);
        arrowPath(cr, -h / 2.0 + 3, h / 2.0 - 3, 0, 14, 16);
        cairo_restore(cr);
        shaded(cr, hex(0x7cff5a), 3);
    });
    addDrawn(book, Game::GAME_SPEED_PLUS_SIGN, 24, 24, [](cairo_t* cr, int w, int h) {
        plusPath(cr, w / 2.0, h / 2.0, w - 4, 7);
        shaded(cr, hex(0x46c6ff), 2);
    });
    addDrawn(book, Game::GAME_LIFE_HEART, 40, 36, [](cairo_t* cr, int w, int h) {
        heartPath(cr, w / 2.0, h / 2.0 + 2, 34);
        rounded(cr, RED, 3);
        gloss(cr, w * 0.34, h * 0.32, 6, 4, 0.8);
    });
    addDrawn(book, Game::GAME_LIFE_UP, 64, 54, [](cairo_t* cr, int w, int h) {
        heartPath(cr, w * 0.42, h / 2.0 + 4, 44);
        rounded(cr, RED, 3);
        caption(cr, "+", w - 14, 16, 26, hex(0x7cff5a));
    });
    addDrawn(book, Game::GAME_KILLS, 64, 54, [](cairo_t* cr, int w, int h) {
        // Head and jaw are shaded as one shape, so no rim divides them. The two eyes go on top in
        // a fill of their own.
        ellipse(cr, w / 2.0, h / 2.0 - 4, 20, 18);
        roundedRect(cr, w / 2.0 - 12, h / 2.0 + 6, 24, 16, 4);
        shaded(cr, WHITE, 3);
        ellipse(cr, w / 2.0 - 8, h / 2.0 - 4, 5, 6);
        ellipse(cr, w / 2.0 + 8, h / 2.0 - 4, 5, 6);
        setColor(cr, INK);
        cairo_fill(cr);
    });
    addCaption(book, Game::GAME_RESULT, 240, 60, GOLD);
    // Narrow enough to leave the quest panel's icons free, with a thin rim: the row captions start 36
    // points in.
    book.add(Game::GAME_RESULT_SIDE_BOX, [] { return titledPanel(420, 420, CREAM, WOOD, 80, BLUE, 16); });
    // Low enough that, tilted in the panel's corner, it stays above the distance and its unit.
    addDrawnWords(book, Game::GAME_NEW_RECORD, 140, 32,
                  [](cairo_t* cr, int w, int h, const std::string& text) {
                      roundedRect(cr, 3, 3, w - 6, h - 6, 12);
                      shaded(cr, RED, 3);
                      caption(cr, text, w / 2.0, h / 2.0, 19, GOLD, w - 16);
                  });
    addCaption(book, Game::GAME_SAVE, 150, 40, WHITE);
    // Tall enough for the price, the countdown and what the player owns above the button.
    book.add(Game::GAME_SAVE_BOX, [] { return titledPanel(420, 310, CREAM, WOOD, 62, hex(0x7fd0ff)); });
    // A frame with a hole for the bar. Both outlines run the same way round, so the default rule
    // would fill the middle too; even-odd leaves it open. The opening is 554 by 30 and the bar
    // below is 560 by 36: centred behind the frame, it tucks 3 under the rim on each side.
    addDrawn(book, Game::GAME_PROGRESS_BACKGROUND, 572, 48, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 3, 3, w - 6, h - 6, h / 2.0 - 3);
        roundedRect(cr, 9, 9, w - 18, h - 18, h / 2.0 - 9);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shaded(cr, WOOD, 3);
        gloss(cr, w / 2.0, 14, w / 2.0 - 24, 4, 0.5);
    });
    addDrawn(book, Game::GAME_PROGRESSBAR, 560, 36, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 0, 0, w, h, h / 2.0);
        shaded(cr, hex(0x46c6ff), 0);
    });
    // The unit follows its number and keeps to the left; the two captions after it precede theirs
    // and keep to the right.
    addHudCaption(book, Game::GAME_METER, 30, 32, 0);
    addHudCaption(book, Game::GAME_DISTANCE, 110, 30, 1);
    addHudCaption(book, Game::GAME_SPEED, 84, 30, 1);
    book.add(Game::GAME_QUEST_BOX, [] { return titledPanel(560, 400, hex(0xfde6b8), WOOD, 86, BLUE); });
    addCaption(book, Game::GAME_PAUSE_TITLE, 260, 70, GOLD);
    // A green seal with a white tick: it must read as "done" on every icon, red ones included.
    addDrawn(book, Game::GAME_QUEST_ACHIEVED, 96, 96, [](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // Tilts the whole seal, tick included, by about 17 degrees anticlockwise around its
        // centre.
        cairo_rotate(cr, -0.3);
        ellipse(cr, 0, 0, 40, 40);
        rounded(cr, GREEN.darker(0.15), 4);
        ellipse(cr, 0, 0, 31, 31);
        outline(cr, 3, WHITE);
        // The tick is stroked twice, 15 wide in dark and then 9 wide in white, which leaves a dark
        // edge of 3. The path is built anew each time because cairo_stroke() clears it.
        for (const auto& [width, colour] : {std::pair{15.0, INK}, std::pair{9.0, WHITE}}) {
            cairo_move_to(cr, -16, 1);
            cairo_line_to(cr, -5, 13);
            cairo_line_to(cr, 18, -13);
            setColor(cr, colour);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    });
    addDrawn(book, Game::GAME_HOURGLASS, 32, 44, [](cairo_t* cr, int w, int h) {
        // One closed outline for both bulbs: the sides draw in to a neck 4 wide at half height and
        // widen again.
        cairo_move_to(cr, 5, 4);
        cairo_line_to(cr, w - 5, 4);
        cairo_line_to(cr, w / 2.0 + 2, h / 2.0);
        cairo_line_to(cr, w - 5, h - 4);
        cairo_line_to(cr, 5, h - 4);
        cairo_line_to(cr, w / 2.0 - 2, h / 2.0);
        cairo_close_path(cr);
        shaded(cr, hex(0xbfe8ff), 3);
        // The sand fills the lower bulb alone, from row 37 up to a point at row 28.
        cairo_move_to(cr, 9, h - 7);
        cairo_line_to(cr, w - 9, h - 7);
        cairo_line_to(cr, w / 2.0, h / 2.0 + 6);
        cairo_close_path(cr);
        setColor(cr, GOLD);
        cairo_fill(cr);
    });
    addCaption(book, Game::GAME_SECOND, 22, 28, WHITE);
    addDrawn(book, Game::GAME_BLOOD_01, 1024, 512, [](cairo_t* cr, int w, int h) {
        // Clear within 300 of the centre and redder outwards, so the middle of the screen stays
        // visible. The full strength of 0.75 lies at 760, outside the picture: a lower corner is
        // about 363 columnless units from the centre only in height terms, while an upper corner
        // is 597 away and gets (597 - 300) / 460 * 0.75, about 0.48.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.6, 300, w / 2.0, h * 0.6, 760);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0, 0, 0.75);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    addDrawn(book, Game::GAME_BLOOD_02, 1024, 102, [](cairo_t* cr, int w, int) {
        // Continues the circle of the piece above: its centre is at row 307 of 512, which is row
        // -205 counted from the top of this strip. Radii and colours must match as well, or a seam
        // would show where the two meet.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, -205, 300, w / 2.0, -205, 760);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0, 0, 0.75);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
}

}  // namespace

// Registers painters and draws nothing yet. The order of the calls is free, as a name may be
// registered only once and the pictures a painter borrows are looked up when it runs.
void addInterfaceArt(ArtBook& book) {
    addCover(book);
    addShared(book);
    addEquip(book);
    addStore(book);
    addRunInterface(book);
}

}  // namespace assetgen
