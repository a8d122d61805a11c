#pragma once

#include <vector>

namespace engine {
class MenuItem;
class Touch;
}  // namespace engine

// The buttons of one layer: the first registered item under the finger is pressed, the press follows
// the finger onto another item, and lifting the finger over the pressed item activates it. Items are
// borrowed: they are children of the layer and live as long as it does.
class InLayerMenuTouchDispatcher {
  public:
    void addMenuItem(engine::MenuItem* item);
    engine::MenuItem* itemForTouch(engine::Touch* touch) const;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

  private:
    void finish(bool activate);

    std::vector<engine::MenuItem*> m_items;
    engine::MenuItem* m_currentItem = nullptr;
    int m_tracking = 0;
};
