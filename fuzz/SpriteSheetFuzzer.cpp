// Loads bytes as a sprite sheet over a fixed texture and makes a sprite of every frame it adds. A
// sheet is taken whole with frames inside the texture, or not at all; unloading it leaves the cache
// as it was.
#include <cstdint>
#include <memory>
#include <string>

#include "Invariant.h"
#include "ScratchDirectory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/Image.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int TEXTURE_SIDE = 1024;
constexpr const char* SHEET_FILE = "sheet.plist";

// GL state lives until the process ends: tearing it down at exit would race the caches' own
// destructors for no benefit.
struct Fixture {
    const ScratchDirectory& scratch;
    std::unique_ptr<engine::HeadlessContext> context;
    std::string texturePath;
    engine::Texture2D* texture = nullptr;
};

Fixture& fixture() {
    static const ScratchDirectory scratch;
    static Fixture* shared = [] {
        auto* made = new Fixture{scratch, nullptr, {}, nullptr};
        made->context = engine::HeadlessContext::create(16, 16);
        if (!made->context) violated("a headless GL ES 2 context is available");
        made->texturePath = (made->scratch.path() / "sheet.png").string();
        if (!engine::writePngFile(engine::Image(TEXTURE_SIDE, TEXTURE_SIDE), made->texturePath))
            violated("the sheet's texture can be written");
        made->texture = engine::TextureCache::getInstance().addImage(made->texturePath);
        if (!made->texture) violated("the sheet's texture loads");
        return made;
    }();
    return *shared;
}

bool insideTexture(const engine::SpriteFrame& frame) {
    const engine::Rect& r = frame.getRect();
    const float w = frame.isRotated() ? r.size.height : r.size.width;
    const float h = frame.isRotated() ? r.size.width : r.size.height;
    return r.origin.x >= 0 && r.origin.y >= 0 && w > 0 && h > 0 && r.origin.x + w <= TEXTURE_SIDE &&
           r.origin.y + h <= TEXTURE_SIDE;
}

// The frames are found by the names the sheet gives, as the game asks for them.
void drawEveryFrame(const std::string& sheetText) {
    std::string error;
    const auto sheet = engine::parsePropertyList(sheetText, error);
    const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
    if (!frames) violated("an accepted sheet parses with its frames");
    for (const auto& [name, entry] : frames->entries) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!frame) violated("every frame of an accepted sheet is in the cache");
        if (!insideTexture(*frame)) violated("an accepted frame lies inside its texture");
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        if (!sprite) violated("a sprite can be made of every accepted frame");
        sprite->makeQuad(engine::AffineTransform::identity());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& f = fixture();
    f.scratch.writeFile(SHEET_FILE, data, size);
    const std::string sheet = (f.scratch.path() / SHEET_FILE).string();
    auto& cache = engine::SpriteFrameCache::getInstance();

    if (cache.addSpriteFramesWithFile(sheet, f.texturePath)) {
        if (!cache.isSheetLoaded(sheet)) violated("an accepted sheet is known as loaded");
        drawEveryFrame(std::string(reinterpret_cast<const char*>(data), size));
    } else if (cache.size() != 0 || cache.isSheetLoaded(sheet)) {
        violated("a rejected sheet adds no frame");
    }
    cache.removeSpriteFramesFromFile(sheet);
    if (cache.size() != 0) violated("unloading a sheet removes every frame it added");
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
