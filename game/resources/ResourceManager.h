#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "resources/ResourceHolder.h"

namespace engine {
class LabelAtlas;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Creates sprites, frames and number labels for an owning node and counts, per owner, the textures
// and frames it used, so they leave the engine's caches once no owner needs them. Global names are
// kept for the whole process.
class ResourceManager {
  public:
    static ResourceManager* getInstance();

    void addTexture(engine::Node* owner, const char* name, bool global);
    void addPlistFile(engine::Node* owner, const char* name, bool global);
    void addGlobalTexture(const char* name) { addTexture(nullptr, name, true); }
    void addGlobalPlistFile(const char* name) { addPlistFile(nullptr, name, true); }

    // A sprite of the cached frame of that name, else of the image file. Null if neither exists.
    engine::Sprite* createSprite(engine::Node* owner, const char* name, bool global = false);
    // The cached frame of that name, else a frame of the whole image, cached under the name.
    engine::SpriteFrame* createFrame(engine::Node* owner, const char* name, bool global = false);
    // A sprite as createSprite makes it, else an empty one, so a screen still builds without the picture.
    engine::Sprite* createSpriteOrPlaceholder(engine::Node* owner, const char* name, bool global = false);
    engine::LabelAtlas* createLabelAtlas(engine::Node* owner, const char* text, const char* digitImage,
                                         int glyphWidth, int glyphHeight, char firstChar,
                                         bool global = false);
    // A number label of a digit strip, in the glyph size every strip is drawn at.
    engine::LabelAtlas* createDigitLabel(engine::Node* owner, const char* text, const char* digitImage,
                                         char firstChar, bool global = false);
    bool loadPlist(engine::Node* owner, const char* plist, const char* texture, bool global = false);
    // The same, with the sheet's frames added when one is first asked for or once its texture has
    // been decoded on another thread (the engine's sprite-frame cache does either between frames).
    bool loadPlistLater(engine::Node* owner, const char* plist, const char* texture, bool global = false);

    // Gives back everything the owner registered; what no one else holds leaves the caches.
    void releaseResources(engine::Node* owner);

    int getTextureCount(const std::string& name) const { return countOf(m_textureCounts, name); }
    int getFrameCount(const std::string& name) const { return countOf(m_frameCounts, name); }

  private:
    ResourceManager() = default;

    ResourceHolder& holderOf(engine::Node* owner);
    static int countOf(const std::map<std::string, int>& counts, const std::string& name);
    // True when the name's last reference went.
    static bool dropReference(std::map<std::string, int>& counts, const std::string& name);

    std::map<std::string, int> m_textureCounts;
    std::map<std::string, int> m_frameCounts;
    std::map<engine::Node*, std::unique_ptr<ResourceHolder>> m_owners;
    std::set<std::string> m_globalTextures;
    std::set<std::string> m_globalPlists;
};
