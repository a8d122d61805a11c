/*
 * Declares the node that shows a run's backdrop and the objects floating in its start scene. The
 * run layer calls update() on frames that play and updatePause() on frames spent paused, and both
 * take the frame time as dt. Sky pieces and water are kept in lists of engine::Retained, while the
 * boxes, fins, fish and island are fixed slots of plain pointers.
 */
#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "world/BasicItem.h"

class Fish;

namespace engine {
class Sprite;
}

// The scrolling sky and the start scene at the water surface. Its scrolling, at half the run speed,
// is what advances the run distance.
class Background : public BasicItem {
  public:
    static constexpr int START = 1;
    static constexpr float WATER_MOVE_SPEED_X = 5.f;
    static constexpr float BOX_MOVE_CRITICAL_SPEED = 0.4f;
    static constexpr float BOX_SPEED_GRAVITY = 0.02f;
    static constexpr float FIN_MOVE_SPEED_X = 1.f;
    static constexpr float FIN_MOVE_CRITICAL_SPEED_Y = 0.2f;
    static constexpr float FIN_SPEED_GRAVITY = 0.01f;
    static constexpr float FIN_BORDER_DISTANCE = 100.f;
    static constexpr int FISH_COUNT = 3;
    static constexpr float MOVE_SPEED_Y_RATIO = 2.f;
    static constexpr float MOVE_MAX_SPEED_Y = 1000.f;
    static constexpr int BOX_COUNT = 3;
    static constexpr int FIN_COUNT = 2;

    static Background* create();
    bool init() override;

    void update(float dt) override;
    void updatePause(float dt);
    static void reverseDirection(engine::Sprite* sprite);

    const std::vector<engine::Retained<engine::Sprite>>& getScrollingPieces() const { return m_pieces; }
    // Valid indexes run from 0 to BOX_COUNT - 1, because the array is read without a range check.
    // getFin and getFish follow the same rule with FIN_COUNT and FISH_COUNT.
    engine::Sprite* getBox(int index) const { return m_boxes[index].sprite; }
    engine::Sprite* getFin(int index) const { return m_fins[index].sprite; }
    Fish* getFish(int index) const { return m_fish[index]; }
    engine::Sprite* getIsland() const { return m_island; }

  protected:
    ~Background() override;

  private:
    struct Box {
        engine::Sprite* sprite = nullptr;
        float speed = 0.f;
        float acceleration = 0.f;
    };
    struct Fin {
        engine::Sprite* sprite = nullptr;
        float speedX = 0.f;
        float speedY = 0.f;
        float acceleration = 0.f;
    };

    // Private, so outside code has to go through create().
    Background() = default;

    void initPieces();
    void initStartScene(engine::Sprite* startBottom);
    engine::Sprite* addPiece(const char* top, const char* bottom, float y);
    void updateBackground(float dt);
    void updateWater(float dt);
    void updateBox(float dt, Box& box);
    void updateFin(float dt, Fin& fin);
    void updateFish(float dt, Fish* fish);
    void updateDecoration(float dt);

    std::vector<engine::Retained<engine::Sprite>> m_pieces;
    std::vector<engine::Retained<engine::Sprite>> m_water;
    Box m_boxes[BOX_COUNT];
    Fin m_fins[FIN_COUNT];
    // Starts as all nulls, so getFish() returns null for a slot until a fish is stored there.
    Fish* m_fish[FISH_COUNT] = {};
    engine::Sprite* m_island = nullptr;
};
