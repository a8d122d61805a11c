#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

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
    // The same sheet, read and checked now; its frames are added when a frame of it is first asked
    // for, or by addArrivedSheet. False (one logged line) if the sheet
    // is rejected now.
    bool addSpriteFramesWithFileLater(const std::string& plistPath, const std::string& texturePath = {});
    // Between frames: has the waiting sheets' textures decoded on other threads, and adds the first
    // waiting sheet (one texture upload), waiting for its decode if it has not finished. False when
    // no sheet waits.
    bool addArrivedSheet();
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Adds the waiting sheet that holds the name first, so a frame on its way is never missing.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet added (those still there under the names it gave).
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeAllSpriteFrames();
    bool isSheetLoaded(const std::string& plistPath) const { return m_sheets.count(plistPath) > 0; }
    std::size_t size() const { return m_frames.size(); }

    // One frame entry of a sheet.
    struct FrameSpec {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
    };

  private:
    struct Sheet {
        std::string plist;
        std::string texture;
        std::vector<FrameSpec> frames;
    };

    SpriteFrameCache() = default;
    std::optional<Sheet> readSheet(const std::string& plistPath, const std::string& texturePath) const;
    bool addSheet(const Sheet& sheet);
    std::vector<Sheet>::iterator findWaitingSheet(const std::string& plistPath);
    void addWaitingSheet(const std::string& plistPath);
    void forgetWaitingNames(const Sheet& sheet);

    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets;
    std::vector<Sheet> m_waitingSheets;
    // Frame name → the waiting sheet that holds it.
    std::map<std::string, std::string> m_waitingFrameNames;
};

}  // namespace engine
