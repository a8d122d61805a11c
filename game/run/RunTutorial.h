#pragma once

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// The first-run tutorial overlay of a run layer: a tapping finger while the player aims, a tilting
// phone after the launch, and the tapping finger again until the second kill. Its sprites are
// children of the run layer; the run layer owns this part and adds the phone where it belongs.
class RunTutorial {
  public:
    static constexpr float TUTORIAL_FINGER_MOVE_TIME = 0.7f;
    static constexpr float TUTORIAL_TAP_DISPLAY_TIME = 0.1f;
    static constexpr float TUTORIAL_FADE_TIME = 0.5f;
    static constexpr float TUTORIAL_ROTATE_TIME = 1.2f;
    static constexpr float TUTORIAL_ROTATE_DISPLAY_TIME = 6.f;
    static constexpr float TUTORIAL_THREE_DISPLAY_TIME = 6.f;

    // The sprites are registered with the owner's resources.
    explicit RunTutorial(engine::Node* owner);
    ~RunTutorial();
    RunTutorial(const RunTutorial&) = delete;
    RunTutorial& operator=(const RunTutorial&) = delete;

    void layout();
    void resetTutorialOne();
    void hideTutorialOne();
    bool isDuringTutorialTwo() const { return m_isDuringTutorialTwo; }
    bool isDuringTutorialThree() const { return m_isDuringTutorialThree; }
    void finishTutorialTwo();
    void finishTutorialThree();

    // The overlay's root; every other tutorial sprite is its child.
    engine::Sprite* getTutorialPhone() const { return m_tutorialPhone; }
    engine::Sprite* getTutorialTiltingPhone() const { return m_tutorialTiltingPhone; }
    engine::Sprite* getTutorialFinger() const { return m_tutorialFinger; }
    engine::Sprite* getTutorialText(int stage) const { return m_tutorialTexts[stage]; }

  private:
    void placeTextOverPhone();
    void placePhone(float offsetX, float offsetY);
    void showTutorialOne();
    void showTutorialTap();
    void resetTutorialTwo();
    void showTutorialTwo();
    void rotateTutorialPhone();
    void hideTutorialTwo();
    void resetTutorialThree();
    void showTutorialThree();
    void finishTutorial();
    void strokeTutorialFinger();

    engine::Sprite* m_tutorialPhone = nullptr;
    engine::Sprite* m_tutorialTiltingPhone = nullptr;
    engine::Sprite* m_tutorialFinger = nullptr;
    engine::Sprite* m_tutorialTap = nullptr;
    engine::Sprite* m_tutorialArrow = nullptr;
    engine::Sprite* m_tutorialTexts[3] = {};
    bool m_isDuringTutorialTwo = false;
    bool m_isDuringTutorialThree = false;
};
