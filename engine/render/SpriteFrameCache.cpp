/*
 * Turns property-list sheets into named sprite frames, each keyed in m_frames and holding one
 * reference. readSheet parses and checks a sheet without touching the cache's own maps; addSheet
 * then loads the texture, checks the frames against it and registers them. A sheet added at once
 * runs both steps in a row. A sheet added later stops after the first and waits in
 * m_waitingSheets, with m_waitingFrameNames pointing from its frame names to it, until
 * getSpriteFrameByName or addArrivedSheet sends it through addWaitingSheet.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

using FrameSpec = SpriteFrameCache::FrameSpec;

// Reads the keys of one frame entry; the returned text names what is missing or malformed.
class FrameReader {
  public:
    FrameReader(const std::string& name, const PlistValue& entry) : m_name(name), m_entry(entry) {}

    const std::string& error() const { return m_error; }

    // The first key present decides the layout, in this order: an entry with both "frame" and "x"
    // is read by its "frame" key.
    std::optional<FrameSpec> read() {
        if (!m_entry.isDict()) return fail("is not a dictionary");
        if (m_entry.find("frame")) return readWithFrameKey();
        if (m_entry.find("textureRect")) return readWithTextureRectKey();
        if (m_entry.find("x")) return readWithNumberKeys();
        return fail("has none of \"frame\", \"textureRect\" or \"x\"");
    }

  private:
    // Keeps the first error only, since the readers go on to the remaining keys after a failure.
    // Returning an empty optional lets callers fail and return in one statement.
    std::optional<FrameSpec> fail(const std::string& why) {
        if (m_error.empty()) m_error = "frame \"" + m_name + "\" " + why;
        return std::nullopt;
    }

    const PlistValue* require(const char* key) {
        const PlistValue* value = m_entry.find(key);
        if (!value) fail(std::string("lacks \"") + key + "\"");
        return value;
    }

    // The value must be a string that `parse` understands; another kind of value and unparsable
    // text give the same error.
    template <typename T, typename Parse>
    std::optional<T> structured(const char* key, Parse parse) {
        const PlistValue* value = require(key);
        if (!value) return std::nullopt;
        auto parsed = value->kind == PlistValue::Kind::String ? parse(value->text) : std::nullopt;
        if (!parsed) fail(std::string("has a malformed \"") + key + "\"");
        return parsed;
    }

    // The fallback covers a missing key only. A key that is there with another kind of value is an
    // error even when a fallback is given.
    std::optional<float> number(const char* key, std::optional<float> fallback = std::nullopt) {
        const PlistValue* value = m_entry.find(key);
        if (!value) {
            if (!fallback) fail(std::string("lacks \"") + key + "\"");
            return fallback;
        }
        if (value->kind != PlistValue::Kind::Number) {
            fail(std::string("has a non-numeric \"") + key + "\"");
            return std::nullopt;
        }
        return static_cast<float>(value->number);
    }

    // A missing key or a value that is not a boolean counts as false and never rejects the frame.
    bool flag(const char* key) {
        const PlistValue* value = m_entry.find(key);
        return value && value->kind == PlistValue::Kind::Boolean && value->boolean;
    }

    // Where all layouts meet. An empty argument means its reader has already recorded the error,
    // so none is added here.
    std::optional<FrameSpec> complete(std::optional<Rect> rect, bool rotated, std::optional<Vec2> offset,
                                      std::optional<Size> original) {
        if (!rect || !offset || !original) return std::nullopt;
        // Negative origins are refused here, which lets fitsTexture check just the right and
        // bottom edges.
        if (rect->size.width <= 0 || rect->size.height <= 0 || rect->origin.x < 0 || rect->origin.y < 0) {
            return fail("has an empty or negative rectangle");
        }
        return FrameSpec{m_name, *rect, rotated, *offset, *original};
    }

    std::optional<FrameSpec> readWithFrameKey() {
        auto rect = structured<Rect>("frame", parsePlistRect);
        auto offset = structured<Vec2>("offset", parsePlistPoint);
        auto original = structured<Size>("sourceSize", parsePlistSize);
        return complete(rect, flag("rotated"), offset, original);
    }

    std::optional<FrameSpec> readWithTextureRectKey() {
        auto rect = structured<Rect>("textureRect", parsePlistRect);
        auto offset = structured<Vec2>("spriteOffset", parsePlistPoint);
        auto original = structured<Size>("spriteSourceSize", parsePlistSize);
        return complete(rect, flag("textureRotated"), offset, original);
    }

    std::optional<FrameSpec> readWithNumberKeys() {
        auto x = number("x"), y = number("y"), w = number("width"), h = number("height");
        auto offsetX = number("offsetX", 0.f), offsetY = number("offsetY", 0.f);
        // Must come before the next line, which reads *w and *h as the fallbacks for the original
        // size.
        if (!x || !y || !w || !h || !offsetX || !offsetY) return std::nullopt;
        auto originalW = number("originalWidth", *w), originalH = number("originalHeight", *h);
        if (!originalW || !originalH) return std::nullopt;
        // This layout has no rotation key, so its frames are never rotated. A negative original
        // size counts by its magnitude: -32 becomes 32.
        return complete(Rect{*x, *y, *w, *h}, false, Vec2{*offsetX, *offsetY},
                        Size{std::abs(*originalW), std::abs(*originalH)});
    }

    // Held by reference, so the name and the entry must outlive the reader; readSheet makes one
    // reader for each entry.
    const std::string& m_name;
    const PlistValue& m_entry;
    std::string m_error;
};

// For "ui/menu.plist", a metadata name "a.png" gives "ui/a.png", and no usable name gives
// "ui/menu.png". An explicit path is used as it is, not taken relative to the sheet.
std::string textureFor(const std::string& plistPath, const PlistValue& sheet,
                       const std::string& texturePath) {
    if (!texturePath.empty()) return texturePath;
    const PlistValue* metadata = sheet.find("metadata");
    const PlistValue* name = metadata ? metadata->find("textureFileName") : nullptr;
    if (name && name->kind == PlistValue::Kind::String && !name->text.empty()) {
        return (std::filesystem::path(plistPath).parent_path() / name->text).string();
    }
    return std::filesystem::path(plistPath).replace_extension(".png").string();
}

bool fitsTexture(const FrameSpec& frame, const Texture2D& texture) {
    // Rotation swaps the sides: a rotated 40 x 20 frame covers 20 x 40 texels.
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x + w <= static_cast<float>(texture.getPixelsWide()) &&
           frame.rect.origin.y + h <= static_cast<float>(texture.getPixelsHigh());
}

// The texels of its texture that the frame's quads draw from.
PixelArea drawnArea(const FrameSpec& frame) {
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    // The start rounds down and the end rounds up, each on its own, so partly covered texels are
    // included. With x 10.5 and width 20 the area runs from 10 to 31, which is 21 wide rather than
    // 20.
    const int left = static_cast<int>(std::floor(frame.rect.origin.x));
    const int top = static_cast<int>(std::floor(frame.rect.origin.y));
    return {left, top, static_cast<int>(std::ceil(frame.rect.origin.x + w)) - left,
            static_cast<int>(std::ceil(frame.rect.origin.y + h)) - top};
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeAllSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    auto sheet = readSheet(plistPath, texturePath);
    return sheet && addSheet(*sheet);
}

// True means the property list was accepted. The texture is first loaded in addSheet, so a missing
// texture or a frame outside it shows up only then, in the log.
bool SpriteFrameCache::addSpriteFramesWithFileLater(const std::string& plistPath,
                                                    const std::string& texturePath) {
    auto sheet = readSheet(plistPath, texturePath);
    if (!sheet) return false;
    // Done before the sheet is moved away below. If two waiting sheets share a frame name, the
    // later one takes it over, and asking for that name adds the later sheet.
    for (const FrameSpec& frame : sheet->frames) m_waitingFrameNames[frame.name] = plistPath;
    m_waitingSheets.push_back(std::move(*sheet));
    return true;
}

// True means a sheet left the queue, even if addSheet then rejected it, so repeated calls always
// reach the end of the queue.
bool SpriteFrameCache::addArrivedSheet() {
    if (m_waitingSheets.empty()) return false;
    // As many ahead as decode at once: more would only hold their files and pixels until a frame
    // takes them.
    const std::size_t ahead =
        std::min<std::size_t>(m_waitingSheets.size(), TextureCache::MAX_DECODING_THREADS);
    std::vector<std::string> textures;
    for (std::size_t i = 0; i < ahead; ++i) textures.push_back(m_waitingSheets[i].texture);
    TextureCache::getInstance().decodeInBackground(textures);
    // In the order they were given, as addSpriteFramesWithFile would have added them, and one a frame
    // whether or not its decode has finished: the frame a sheet arrives in, and with it where its
    // texture is packed, must not depend on the machine's speed.
    addWaitingSheet(m_waitingSheets.front().plist);
    return true;
}

std::optional<SpriteFrameCache::Sheet> SpriteFrameCache::readSheet(const std::string& plistPath,
                                                                   const std::string& texturePath) const {
    FileData file = FileUtils::getInstance().getFileData(plistPath);
    if (!file.ok()) {
        log(LogPriority::ERROR, LogTag::RENDER, "cannot load sprite sheet \"%s\": %s", plistPath.c_str(),
            file.error.c_str());
        return std::nullopt;
    }
    std::string error;
    auto sheet = parsePropertyList(std::string(file.bytes.begin(), file.bytes.end()), error);
    // Points into `sheet`, which has to stay alive until the loop over the entries is done.
    const PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
    if (sheet && (!frames || !frames->isDict())) error = "no \"frames\" dictionary";
    if (!error.empty()) {
        log(LogPriority::ERROR, LogTag::RENDER, "sprite sheet \"%s\" rejected: %s", plistPath.c_str(),
            error.c_str());
        return std::nullopt;
    }
    Sheet read{plistPath, textureFor(plistPath, *sheet, texturePath), {}};
    for (const auto& [name, entry] : frames->entries) {
        FrameReader reader(name, entry);
        auto frame = reader.read();
        if (!frame) {
            log(LogPriority::ERROR, LogTag::RENDER, "sprite sheet \"%s\" rejected: %s", plistPath.c_str(),
                reader.error().c_str());
            // One bad frame rejects the sheet. Nothing has been queued or registered yet, so there
            // is nothing to undo.
            return std::nullopt;
        }
        read.frames.push_back(*frame);
    }
    // Only the frames are drawn: the rest of the sheet need not take room on a page.
    PixelArea drawn;
    for (const FrameSpec& frame : read.frames) drawn = drawn.united(drawnArea(frame));
    // Set while reading, ahead of both decodeInBackground and the addImage call in addSheet.
    TextureCache::getInstance().setDrawnArea(read.texture, drawn);
    return read;
}

bool SpriteFrameCache::addSheet(const Sheet& sheet) {
    Texture2D* texture = TextureCache::getInstance().addImage(sheet.texture);
    if (!texture) {
        log(LogPriority::ERROR, LogTag::RENDER, "sprite sheet \"%s\" rejected: no texture",
            sheet.plist.c_str());
        return false;
    }
    // All frames are checked before the first is added, so a rejected sheet leaves m_frames and
    // m_sheets as they were.
    for (const FrameSpec& frame : sheet.frames) {
        if (!fitsTexture(frame, *texture)) {
            log(LogPriority::ERROR, LogTag::RENDER,
                "sprite sheet \"%s\" rejected: frame \"%s\" lies outside \"%s\"", sheet.plist.c_str(),
                frame.name.c_str(), sheet.texture.c_str());
            return false;
        }
    }
    // Entries are made only here, so isSheetLoaded stays false for a sheet that is still waiting.
    // Clearing the list keeps a sheet loaded twice from noting its names twice.
    auto& names = m_sheets[sheet.plist];
    names.clear();
    for (const FrameSpec& frame : sheet.frames) {
        addSpriteFrame(
            SpriteFrame::create(texture, frame.rect, frame.rotated, frame.offset, frame.originalSize),
            frame.name);
        names.push_back(frame.name);
    }
    return true;
}

// Gives the first match, or end() if none waits. The iterator holds only until m_waitingSheets
// changes.
std::vector<SpriteFrameCache::Sheet>::iterator SpriteFrameCache::findWaitingSheet(
    const std::string& plistPath) {
    return std::find_if(m_waitingSheets.begin(), m_waitingSheets.end(),
                        [&](const Sheet& sheet) { return sheet.plist == plistPath; });
}

void SpriteFrameCache::addWaitingSheet(const std::string& plistPath) {
    const auto waiting = findWaitingSheet(plistPath);
    if (waiting == m_waitingSheets.end()) return;
    // `plistPath` may refer to the text inside this very sheet, as when addArrivedSheet passes the
    // front one, so it must not be read after the move.
    const Sheet sheet = std::move(*waiting);
    m_waitingSheets.erase(waiting);
    // The sheet leaves the queue and its names are forgotten before it is added, so a sheet that
    // fails is not tried again at each request for one of its frames.
    forgetWaitingNames(sheet);
    addSheet(sheet);
}

// Erases a name only if it still points to this sheet. If A and B both hold "run" and B was queued
// later, forgetting A leaves "run" pointing to B.
void SpriteFrameCache::forgetWaitingNames(const Sheet& sheet) {
    for (const FrameSpec& frame : sheet.frames) {
        const auto name = m_waitingFrameNames.find(frame.name);
        if (name != m_waitingFrameNames.end() && name->second == sheet.plist) m_waitingFrameNames.erase(name);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, so adding the same frame again under its name
    // cannot destroy it.
    frame->retain();
    auto [slot, inserted] = m_frames.try_emplace(name, frame);
    if (!inserted) {
        slot->second->release();
        slot->second = frame;
    }
}

// May load a texture during the call when the name belongs to a waiting sheet. The frame is not
// retained for the caller, and the result is null when the name is unknown or its sheet was
// rejected with no earlier frame under that name.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    // The path is copied because forgetWaitingNames erases the map entry that holds it.
    if (const auto waiting = m_waitingFrameNames.find(name); waiting != m_waitingFrameNames.end())
        addWaitingSheet(std::string(waiting->second));
    auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

// Touches loaded frames only; a name on a waiting sheet stays there and can still bring its frame
// in. The name also stays in its sheet's list, which is harmless, as a second removal finds
// nothing and returns.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = m_frames.find(name);
    if (found == m_frames.end()) return;
    found->second->release();
    m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    // No return after this part: the same path can be loaded and also wait to be loaded again, and
    // both have to go.
    if (const auto waiting = findWaitingSheet(plistPath); waiting != m_waitingSheets.end()) {
        // Reads the sheet through the iterator, so it has to run before the erase.
        forgetWaitingNames(*waiting);
        m_waitingSheets.erase(waiting);
    }
    auto sheet = m_sheets.find(plistPath);
    if (sheet == m_sheets.end()) return;
    for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
    m_sheets.erase(sheet);
}

// Waiting sheets are dropped too, otherwise a later request or addArrivedSheet would bring their
// frames back.
void SpriteFrameCache::removeAllSpriteFrames() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    m_sheets.clear();
    m_waitingSheets.clear();
    m_waitingFrameNames.clear();
}

}  // namespace engine
