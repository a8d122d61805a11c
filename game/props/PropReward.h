#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"

namespace engine {
class LabelAtlas;
class NodeAction;
class Sprite;
}  // namespace engine

class BasicProp;

// The small icon, with an optional number, that fades in and out above an eaten bottle. The last of
// its two sequences takes the prop off the screen.
class PropReward {
  public:
    enum class LabelSide { LEFT, RIGHT };

    PropReward() = default;
    PropReward(const PropReward&) = delete;
    PropReward& operator=(const PropReward&) = delete;
    ~PropReward();

    void create(BasicProp* prop, const char* icon);
    // With a number label in the digit strip whose first cell is firstChar.
    void create(BasicProp* prop, const char* icon, const char* digits, char firstChar,
                const std::string& text);
    void addTo(BasicProp* prop);
    void hideOffScreen();
    void placeLabel(LabelSide side, const engine::Vec2& offset);
    void setText(const std::string& text);
    void show(const engine::Vec2& position);

    engine::Sprite* getIcon() const { return m_icon; }
    engine::LabelAtlas* getLabel() const { return m_label; }

  private:
    void createIcon(BasicProp* prop, const char* icon);
    void stopSequences();

    engine::Sprite* m_icon = nullptr;
    engine::LabelAtlas* m_label = nullptr;
    engine::Retained<engine::NodeAction> m_iconSequence;
    engine::Retained<engine::NodeAction> m_labelSequence;
};
