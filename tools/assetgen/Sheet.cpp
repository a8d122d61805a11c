/*
 * Turns a list of frames into one texture, a property list that says where each frame lies in it,
 * and a contact sheet. SheetWriter::write trims each frame, sorts the trimmed frames by size,
 * enlarges the texture until shelfPack fits them all, then paints them and writes the list from
 * the same positions. The Placed records carry this through the steps; they point into the
 * caller's frames, which must stay where they are until write returns. Failure to fit or to write
 * the list ends in an exception.
 */
#include "Sheet.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// One frame on its way through packing. frame is borrowed, trim is fixed before packing, and x and
// y hold their final values only once shelfPack has returned true.
struct Placed {
    const Frame* frame;
    Image::Rect trim;  // inside the untrimmed picture
    int x = 0, y = 0;  // in the texture
};

// Widens a trimmed span by one pixel where needed so that the untrimmed and trimmed sizes have the
// same parity: the offset of the trimmed centre is then a whole number of pixels.
void matchParity(int& start, int& length, int full) {
    // An even difference already splits equally between both sides. With full 10, start 2 and
    // length 5 the difference is odd, and the span becomes 2 to 8, length 6.
    if ((full - length) % 2 == 0) return;
    // A span that touches the far edge grows backwards instead: start 5, length 5 of 10 becomes
    // start 4, length 6. start is at least 1 there, because a span from 0 to the edge would have
    // no odd difference.
    if (start + length < full)
        ++length;
    else
        --start, ++length;
}

// Width and height are evened out separately, since the two offsets in the property list are
// halved separately.
Image::Rect trimmed(const Image& image) {
    Image::Rect r = image.opaqueBounds();
    matchParity(r.x, r.w, image.width());
    matchParity(r.y, r.h, image.height());
    return r;
}

// Shelf packing into a width x height texture; false when the frames do not fit.
bool shelfPack(std::vector<Placed>& items, int width, int height) {
    // Packing begins 2 pixels in, and the tests below keep the last column and row free, so no
    // frame touches the texture's edge.
    int x = SheetWriter::GAP / 2 + 1, y = x, shelf = 0;
    for (Placed& item : items) {
        // Starts a new shelf below the tallest frame of the current one. In a texture 64 wide, a
        // second frame of width 30 would start at 34 and end at 64, past the limit of 63, so it
        // wraps.
        if (item.trim.w + x > width - 1) {
            x = SheetWriter::GAP / 2 + 1;
            y += shelf + SheetWriter::GAP;
            shelf = 0;
        }
        // The width is tested again because a frame can be too wide even for an empty shelf. After
        // false some items already hold positions; the next attempt overwrites them from the
        // start.
        if (item.trim.w + x > width - 1 || item.trim.h + y > height - 1) return false;
        item.x = x;
        item.y = y;
        x += item.trim.w + SheetWriter::GAP;
        shelf = std::max(shelf, item.trim.h);
    }
    return true;
}

std::string rect(int x, int y, int w, int h) {
    std::ostringstream s;
    s << "{{" << x << "," << y << "},{" << w << "," << h << "}}";
    return s.str();
}

std::string pair(int a, int b) {
    std::ostringstream s;
    s << "{" << a << "," << b << "}";
    return s.str();
}

// The result is placed only between tags, where quotes need no escaping. Each input character is
// looked at once, so an ampersand just written is not escaped again.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

void writePlist(const std::vector<Placed>& items, const std::string& textureName, int width, int height,
                const std::string& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    // Sorting pointers gives the list alphabetical keys and leaves items in packing order.
    std::vector<const Placed*> byName;
    for (const Placed& item : items) byName.push_back(&item);
    std::sort(byName.begin(), byName.end(),
              [](const Placed* a, const Placed* b) { return a->frame->name < b->frame->name; });
    for (const Placed* item : byName) {
        const int fullW = item->frame->image.width(), fullH = item->frame->image.height();
        const Image::Rect& t = item->trim;
        // Distance from the full picture's centre to the trimmed one's. With fullW 10, t.x 2 and
        // t.w 4 it is (4 + 4 - 10) / 2 = -1. matchParity made the sum even, so the halving loses
        // nothing.
        const int offsetX = (2 * t.x + t.w - fullW) / 2;
        // The sign is turned because offsets count upwards while picture rows count downwards: the
        // same numbers give +1 here.
        const int offsetY = (fullH - 2 * t.y - t.h) / 2;
        out << "        <key>" << escapeXml(item->frame->name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>" << rect(item->x, item->y, t.w, t.h)
            << "</string>\n"
            << "            <key>offset</key>\n            <string>" << pair(offsetX, offsetY)
            << "</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>" << rect(t.x, t.y, t.w, t.h)
            << "</string>\n"
            << "            <key>sourceSize</key>\n            <string>" << pair(fullW, fullH)
            << "</string>\n        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>size</key>\n        <string>" << pair(width, height) << "</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << escapeXml(textureName) << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    // A failed open leaves the stream in error too, so this one test covers opening and the
    // writing done so far.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void checker(cairo_t* cr, int width, int height) {
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 16) {
            // Tiles alternate along both axes: (16, 0) gives 1 and is dark, (16, 16) gives 2 and
            // is light. The pattern shows through where a picture is transparent.
            const bool dark = ((x + y) / 16) % 2;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.88, dark ? 0.78 : 0.88, dark ? 0.8 : 0.9);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
}

}  // namespace

void writeContactSheet(const std::vector<const Frame*>& items, const std::string& path) {
    constexpr int CELL = 200, LABEL = 28, COLUMNS = 6;
    // Rounds up, so 7 pictures take 2 rows.
    const int rows = (static_cast<int>(items.size()) + COLUMNS - 1) / COLUMNS;
    Image sheet(COLUMNS * CELL, rows * (CELL + LABEL));
    cairo_t* cr = sheet.cr();
    checker(cr, sheet.width(), sheet.height());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t i = 0; i < items.size(); ++i) {
        const Image& picture = items[i]->image;
        const double cx = static_cast<double>(i % COLUMNS) * CELL,
                     cy = static_cast<double>(i / COLUMNS) * (CELL + LABEL);
        // Pictures are shrunk but never enlarged, with at least 4 pixels free on each side: one
        // 400 wide is scaled by 192 / 400 = 0.48.
        const double scale = std::min(1.0, (CELL - 8.0) / std::max(picture.width(), picture.height()));
        cairo_save(cr);
        cairo_translate(cr, cx + (CELL - picture.width() * scale) / 2,
                        cy + (CELL - picture.height() * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_rectangle(cr, cx, cy + CELL, CELL, LABEL);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        std::ostringstream label;
        label << items[i]->name << " " << picture.width() << "x" << picture.height();
        std::string text = label.str();
        double size = 11;
        cairo_set_font_size(cr, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        // Text width grows about in step with font size, so one correction is enough: a label 392
        // wide at size 11 is redrawn at 5.5 to fill 196.
        if (ext.width > CELL - 4) cairo_set_font_size(cr, size * (CELL - 4) / ext.width);
        cairo_move_to(cr, cx + 2, cy + CELL + 18);
        cairo_show_text(cr, text.c_str());
    }
    sheet.writePng(path);
}

void SheetWriter::write(std::vector<Frame>& frames, const std::string& texturePath,
                        const std::string& plistPath, const std::string& contactPath) const {
    std::vector<Placed> items;
    for (const Frame& frame : frames) items.push_back({&frame, trimmed(frame.image)});
    // Tall frames first keep each shelf's frames close in height, which wastes less space. The
    // stable sort leaves frames of equal size in the caller's order, so the same input packs the
    // same way.
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return a.trim.h != b.trim.h ? a.trim.h > b.trim.h : a.trim.w > b.trim.w;
    });
    const long area = std::accumulate(items.begin(), items.end(), 0L, [](long sum, const Placed& p) {
        return sum + static_cast<long>(p.trim.w + GAP) * (p.trim.h + GAP);
    });
    // The smaller side doubles until the area could hold every frame with its gap. An area of
    // 10000 leads from 64 x 64 through 128 x 64 to 128 x 128.
    int width = 64, height = 64;
    while (static_cast<long>(width) * height < area) (width <= height ? width : height) *= 2;
    // Shelves leave unused space, so a large enough area may still not fit; doubling one side
    // keeps both powers of two.
    while (!shelfPack(items, width, height)) {
        (width <= height ? width : height) *= 2;
        // Tested after the doubling, so a side of exactly MAX_SIDE is still tried.
        if (width > MAX_SIDE || height > MAX_SIDE)
            throw std::runtime_error("sheet too large: " + texturePath);
    }
    Image texture(width, height);
    for (const Placed& item : items) {
        // The whole picture is shifted so that its trimmed corner meets the packed position, and
        // the rectangle lets only the trimmed part through. With trim.x 5 and item.x 2 the picture
        // starts at -3.
        cairo_set_source_surface(texture.cr(), item.frame->image.surface(), item.x - item.trim.x,
                                 item.y - item.trim.y);
        cairo_rectangle(texture.cr(), item.x, item.y, item.trim.w, item.trim.h);
        cairo_fill(texture.cr());
    }
    texture.writePng(texturePath);
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    const std::string textureName = texturePath.substr(texturePath.find_last_of('/') + 1);
    writePlist(items, textureName, width, height, plistPath);
    std::vector<const Frame*> ordered;
    for (const Placed& item : items) ordered.push_back(item.frame);
    writeContactSheet(ordered, contactPath);
}

}  // namespace assetgen
