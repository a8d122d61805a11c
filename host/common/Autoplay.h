#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class Game;
class PlayerInput;

// A player for demos and long runs. It reads the game only through the getters a screen offers and
// acts only as a player's host would: touches, tilt and the back key. It keeps no clock of its own,
// so a run with a seed on the virtual clock plays the same way every time.
class Autoplay {
  public:
    // Frames a finger stays down: one frame, so a menu item sees its press and its release.
    static constexpr int TAP_FRAMES = 1;
    // Frames between two decisions on a menu screen, so a transition can settle.
    static constexpr int MENU_PAUSE_FRAMES = 30;
    // Frames the result panel counts up before the bot retries.
    static constexpr int RESULT_READING_FRAMES = 150;
    // Gauge arrow height (in its box) from which a tap is the perfect launch.
    static constexpr float PERFECT_LAUNCH_HEIGHT = 279.f;
    // A target this close sideways is under the sword.
    static constexpr float STRIKE_REACH_X = 70.f;
    // Sideways distance that asks for a full tilt.
    static constexpr float FULL_TILT_DISTANCE = 120.f;
    // A shooting monster closer than this sideways is dodged.
    static constexpr float DODGE_DISTANCE = 160.f;
    static constexpr int ATTACK_COOLDOWN_FRAMES = 8;
    // Crystal packs the bot buys in the store, at most, to pay for continues (the smallest pack).
    static constexpr int MAX_STORE_PURCHASES = 3;
    static constexpr int CRYSTAL_PACK_INDEX = 3;

    explicit Autoplay(PlayerInput& input) : m_input(input) {}

    // Called once before every frame is drawn.
    void beforeFrame();

    // What the bot has played so far, over every run it finished.
    struct Totals {
        int results = 0;
        int kills = 0;
        int revives = 0;
        float bestDistance = 0.f;
        int taps = 0;
        int purchases = 0;
    };
    const Totals& getTotals() const { return m_totals; }

  private:
    void playMenu();
    void playRun(const Game& game);
    void playPanels(const Game& game);
    void playWorld();
    void answerContinueOffer(const Game& game);
    void shopForContinue();
    void steer(float tilt);
    void tapNode(const engine::Node* node);
    void tapDesign(const engine::Vec2& designPoint);
    void releaseFinger();
    void countResult();
    void pressBack();

    PlayerInput& m_input;
    bool m_fingerDown = false;
    int m_fingerFrames = 0;
    engine::Vec2 m_fingerPixel;
    int m_waitFrames = 0;
    int m_resultFrames = 0;
    bool m_storeTriedThisOffer = false;
    bool m_boughtThisOffer = false;
    float m_tilt = 0.f;
    Totals m_totals;
};
