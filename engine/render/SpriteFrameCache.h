#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// Sprite frames by name, loaded from property-list sheets. Holds one reference to each frame.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();
    ~SpriteFrameCache();

    // Loads every frame of the sheet. The texture is `texturePath`, else the sheet's metadata
    // "textureFileName" beside the sheet, else the sheet's path with ".png". A sheet that cannot be
    // read, lacks a required key or points outside its texture is rejected whole: one logged line,
    // false, no frame added.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath = {});
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet added (those still there under the names it gave).
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeAllSpriteFrames();
    bool isSheetLoaded(const std::string& plistPath) const { return m_sheets.count(plistPath) > 0; }
    std::size_t size() const { return m_frames.size(); }

  private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace engine
