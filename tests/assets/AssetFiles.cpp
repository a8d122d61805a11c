/*
 * Reads pictures and sprite sheet property lists straight through libpng, libjpeg and tinyxml2, so
 * that tests can judge the asset files on their own terms. A missing or malformed entry ends in an
 * empty optional, and readPlist also puts the reason in its error argument. The property list path
 * goes from valueOf, which finds an element by its key, through stringOf, which takes its text, to
 * the sscanf helpers. Those helpers accept null, so a lookup that finds nothing becomes a failed
 * parse without a check at each step.
 */
#include "AssetFiles.h"

#include <jpeglib.h>
#include <png.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace assetfiles {

std::string path(const std::string& name) { return std::string(KORVALO_ASSET_DIR) + "/" + name; }

std::optional<Pixels> readPng(const std::string& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified reader refuses an image whose version field is not set, so this has to
    // come before the begin call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // The format is chosen after the header is read and before the buffer is sized, because
    // PNG_IMAGE_SIZE depends on it. Whatever the file stores, the pixels arrive as four bytes
    // each, which is the layout Pixels indexes.
    image.format = PNG_FORMAT_RGBA;
    Pixels p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

namespace {

std::optional<std::pair<int, int>> jpegSize(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    std::optional<std::pair<int, int>> size;
    // The header alone gives the dimensions, so no pixel of the JPEG is decompressed.
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK)
        size = std::make_pair(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return size;
}

bool parsePair(const char* text, const char* format, int* a, int* b) {
    // sscanf returns the number of fields it converted, so "{3,4}" gives 2 and passes, while "{3}"
    // gives 1 and fails.
    return text && std::sscanf(text, format, a, b) == 2;
}

bool parseRect(const char* text, Rect& r) {
    return text && std::sscanf(text, "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}

// The value element that follows <key>name</key> inside a dict.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* name) {
    // Looks at direct children alone, so a key of the same name inside a nested dict is not found.
    for (const auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
        if (key->GetText() && std::strcmp(key->GetText(), name) == 0) return key->NextSiblingElement();
    return nullptr;
}

const char* stringOf(const tinyxml2::XMLElement* dict, const char* name) {
    const auto* v = valueOf(dict, name);
    return v && std::strcmp(v->Name(), "string") == 0 ? v->GetText() : nullptr;
}

}  // namespace

std::optional<std::pair<int, int>> imageSize(const std::string& file) {
    // Anything without the .jpg ending is taken for a PNG and decoded in full, so damaged pixel
    // data fails here too.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) return jpegSize(file);
    auto png = readPng(file);
    if (!png) return std::nullopt;
    return std::make_pair(png->width, png->height);
}

std::optional<Plist> readPlist(const std::string& file, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        error = "not well-formed XML";
        return std::nullopt;
    }
    const auto* root = doc.FirstChildElement("plist");
    const auto* top = root ? root->FirstChildElement("dict") : nullptr;
    const auto* frames = top ? valueOf(top, "frames") : nullptr;
    const auto* meta = top ? valueOf(top, "metadata") : nullptr;
    if (!frames || !meta) {
        error = "no frames or metadata dict";
        return std::nullopt;
    }
    Plist plist;
    const auto* format = valueOf(meta, "format");
    if (!format || format->QueryIntText(&plist.format) != tinyxml2::XML_SUCCESS) {
        error = "no format";
        return std::nullopt;
    }
    const char* texture = stringOf(meta, "textureFileName");
    if (!texture || !parsePair(stringOf(meta, "size"), "{%d,%d}", &plist.width, &plist.height)) {
        error = "no texture file name or size";
        return std::nullopt;
    }
    plist.textureFileName = texture;
    for (const auto* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        // Takes the next dict after the key, whose entries describe that one frame.
        const auto* dict = key->NextSiblingElement("dict");
        PlistFrame f{};
        const auto* rotated = dict ? valueOf(dict, "rotated") : nullptr;
        if (!dict || !key->GetText() || !parseRect(stringOf(dict, "frame"), f.frame) ||
            !parseRect(stringOf(dict, "sourceColorRect"), f.sourceColorRect) ||
            !parsePair(stringOf(dict, "offset"), "{%d,%d}", &f.offsetX, &f.offsetY) ||
            !parsePair(stringOf(dict, "sourceSize"), "{%d,%d}", &f.sourceW, &f.sourceH) || !rotated) {
            error = std::string("incomplete frame ") + (key->GetText() ? key->GetText() : "?");
            return std::nullopt;
        }
        // A property list writes a boolean as an empty true or false element, so the value is the
        // element's name, not its text.
        f.rotated = std::strcmp(rotated->Name(), "true") == 0;
        // A repeated frame name overwrites the earlier entry, so the map's size counts distinct
        // names.
        plist.frames[key->GetText()] = f;
    }
    return plist;
}

}  // namespace assetfiles
