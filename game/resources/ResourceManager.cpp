/*
 * Registers each requested name, then gets the sprite, frame or sheet from the engine's caches. A
 * name registered for an owner is stored twice, as an entry in the owner's holder and as a count
 * shared by the owners; releaseResources walks the holder to lower the counts and clears a name
 * from the cache at its last reference. Global names go into sets of their own, without owner or
 * count, and block that removal. Owners are plain pointers used as keys, so releaseResources has
 * to be called for an owner before its address can be reused.
 */
#include "resources/ResourceManager.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "resources/AssetCatalog.h"
#include "resources/LocalizedPictures.h"

namespace {

// Building a std::string from a null pointer is undefined, so null becomes the empty name.
std::string nameOf(const char* name) { return name ? name : ""; }

// Used for the frame lookup alone: counts and image files stay under the name the caller gave,
// whatever the language.
std::string shownPicture(const char* name) { return LocalizedPictures::getInstance()->getPicture(name); }

}  // namespace

ResourceManager* ResourceManager::getInstance() {
    static ResourceManager manager;
    return &manager;
}

ResourceHolder& ResourceManager::holderOf(engine::Node* owner) {
    // operator[] leaves a null pointer for a new owner, which the next line fills.
    auto& holder = m_owners[owner];
    if (!holder) holder = std::make_unique<ResourceHolder>();
    return *holder;
}

void ResourceManager::addTexture(engine::Node* owner, const char* name, bool global) {
    if (global) {
        m_globalTextures.insert(nameOf(name));
        return;
    }
    // One holder entry goes with one count. releaseResources relies on the pair, so neither may be
    // added without the other.
    holderOf(owner).addTexture(nameOf(name));
    ++m_textureCounts[nameOf(name)];
}

void ResourceManager::addPlistFile(engine::Node* owner, const char* name, bool global) {
    if (global) {
        m_globalPlists.insert(nameOf(name));
        return;
    }
    holderOf(owner).addPlist(nameOf(name));
    ++m_frameCounts[nameOf(name)];
}

engine::Sprite* ResourceManager::createSprite(engine::Node* owner, const char* name, bool global) {
    // Registered before the lookup, so the owner holds a reference even when no sprite comes of
    // it, and gives it back in the same way.
    addTexture(owner, name, global);
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(shownPicture(name)))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create(nameOf(name));
}

engine::Sprite* ResourceManager::createSpriteOrPlaceholder(engine::Node* owner, const char* name,
                                                           bool global) {
    engine::Sprite* sprite = createSprite(owner, name, global);
    return sprite ? sprite : engine::Sprite::create();
}

engine::SpriteFrame* ResourceManager::createFrame(engine::Node* owner, const char* name, bool global) {
    addTexture(owner, name, global);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(shownPicture(name))) return frame;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(nameOf(name));
    if (!texture) return nullptr;
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, {{0.f, 0.f}, texture->getContentSize()});
    // Cached under the requested name, so the next request finds the frame above and doesn't build
    // it again.
    frames.addSpriteFrame(frame, nameOf(name));
    // Only the call that builds the frame counts it; one that finds it cached counts the texture
    // alone.
    addPlistFile(owner, name, global);
    return frame;
}

engine::LabelAtlas* ResourceManager::createLabelAtlas(engine::Node* owner, const char* text,
                                                      const char* digitImage, int glyphWidth, int glyphHeight,
                                                      char firstChar, bool global) {
    addTexture(owner, digitImage, global);
    return engine::LabelAtlas::create(nameOf(text), nameOf(digitImage), glyphWidth, glyphHeight, firstChar);
}

engine::LabelAtlas* ResourceManager::createDigitLabel(engine::Node* owner, const char* text,
                                                      const char* digitImage, char firstChar, bool global) {
    engine::LabelAtlas* label = createLabelAtlas(owner, text, digitImage, AssetCatalog::DIGIT_GLYPH_WIDTH,
                                                 AssetCatalog::DIGIT_GLYPH_HEIGHT, firstChar, global);
    if (label) label->setItemAdvance(AssetCatalog::DIGIT_GLYPH_ADVANCE);
    return label;
}

bool ResourceManager::loadPlist(engine::Node* owner, const char* plist, const char* texture, bool global) {
    addTexture(owner, texture, global);
    addPlistFile(owner, plist, global);
    return engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(nameOf(plist), nameOf(texture));
}

bool ResourceManager::loadPlistLater(engine::Node* owner, const char* plist, const char* texture,
                                     bool global) {
    // The names are registered at once although the frames come later, so a release in between
    // already finds them.
    addTexture(owner, texture, global);
    addPlistFile(owner, plist, global);
    return engine::SpriteFrameCache::getInstance().addSpriteFramesWithFileLater(nameOf(plist),
                                                                                nameOf(texture));
}

int ResourceManager::countOf(const std::map<std::string, int>& counts, const std::string& name) {
    // find rather than operator[], so that asking about an unknown name doesn't add it.
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

bool ResourceManager::dropReference(std::map<std::string, int>& counts, const std::string& name) {
    const auto found = counts.find(name);
    if (found == counts.end()) return false;
    // From 2 the count falls to 1 and the name stays in use; from 1 it falls to 0, the entry goes
    // and the caller hears that this was the last reference.
    if (--found->second >= 1) return false;
    counts.erase(found);
    return true;
}

void ResourceManager::releaseResources(engine::Node* owner) {
    const auto found = m_owners.find(owner);
    if (found == m_owners.end()) return;
    // The holder is taken out of the map first, so a second release of the same owner does
    // nothing, while the local pointer keeps the names alive for the loops. A name registered
    // three times is listed three times and lowers its count by three.
    const std::unique_ptr<ResourceHolder> holder = std::move(found->second);
    m_owners.erase(found);
    // A name that is also global stays cached whatever its owners do.
    for (const std::string& name : holder->getTextures())
        if (dropReference(m_textureCounts, name) && !m_globalTextures.count(name))
            engine::TextureCache::getInstance().removeTextureForKey(name);
    // dropReference stands first in the condition so that the count falls for a global name too.
    for (const std::string& name : holder->getPlists())
        if (dropReference(m_frameCounts, name) && !m_globalPlists.count(name))
            engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
}
