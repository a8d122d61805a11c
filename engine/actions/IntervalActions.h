/*
 * Declares the actions that change a node's position, opacity, tint, rotation or scale gradually,
 * and one that just waits. They build on ActionInterval, whose step() sums frame times and passes
 * a progress between 0 and 1 to update(). The end values or amounts are set at construction, while
 * the start values belong to a run, because the target is not known before startWithTarget(). The
 * constructors are not public, so callers get their objects from create(). The "By" classes hold a
 * relative change and can be reversed; the "To" classes hold a destination and give null from
 * reverse().
 */
#pragma once

#include <cstdint>

#include "engine/actions/NodeAction.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves by an offset instead of to a place, so the same parameters work for a target at any
// position.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    // Not private, because MoveTo reuses it: there the offset depends on where the target stands
    // and is unknown at construction.
    Vec2 m_delta;
    Vec2 m_start;
};

// Inherits update() from MoveBy, so a move to a fixed place runs as a move by an offset once the
// start position is known.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& destination);
    NodeAction* copy() const override;
    // The way back would need the start position, which is not part of the parameters. Code that
    // reverses actions has to expect null here.
    NodeAction* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    MoveTo(float duration, const Vec2& destination) : MoveBy(duration, Vec2()), m_destination(destination) {}

    Vec2 m_destination;
};

// Opacity from its value at the start to a fixed one.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    NodeAction* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    // There is no reverse() in this class, so the null from NodeAction applies; FadeIn and FadeOut
    // override it because both of their ends are fixed.
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}

    // Placeholder until the action is started; it takes no part in construction.
    std::uint8_t m_from = 0;
    std::uint8_t m_to;
};

// Fades from fully transparent, whatever the opacity was.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    // The end value is fixed at 255, which is why create() takes nothing but a duration.
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades from fully opaque, whatever the opacity was.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Keeps the null reverse() of NodeAction, since the colour to return to is unknown until the
// action starts.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    NodeAction* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    TintTo(float duration, const Color3B& to) : ActionInterval(duration), m_to(to) {}

    Color3B m_from;
    Color3B m_to;
};

// Adds signed amounts to each colour channel.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    TintBy(float duration, short r, short g, short b) : ActionInterval(duration), m_delta{r, g, b} {}

    // Signed and wider than a colour byte, because amounts may be negative and sums may leave the
    // byte range: 200 plus 100 is 300, which fits a short but not a std::uint8_t.
    short m_delta[3];
    short m_from[3] = {0, 0, 0};
};

// Works with a relative angle in degrees; RotateTo shares its fields and its update().
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    RotateBy(float duration, float delta) : ActionInterval(duration), m_delta(delta) {}

    float m_delta;
    float m_start = 0.f;
};

// Turns straight to the given angle (no wrap to the shorter way), so it ends exactly there.
class RotateTo : public RotateBy {
  public:
    static RotateTo* create(float duration, float degrees);
    NodeAction* copy() const override;
    NodeAction* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    // The zero is a placeholder for the turn, which depends on the angle at the start. From 350 to
    // 10 degrees the turn is -340, not +20.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0.f), m_destination(degrees) {}

    float m_destination;
};

class ScaleTo : public ActionInterval {
  public:
    // Uniform scaling is the two-axis form with the same value twice, so both overloads build the
    // same kind of action.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    NodeAction* copy() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}

    // Scales are kept per axis, so a node that starts with different x and y scales can still
    // reach a uniform one.
    float m_startX = 1.f, m_startY = 1.f;
    float m_endX, m_endY;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    // The end scales given to ScaleTo are placeholders, as the real ones depend on the target: a
    // start scale of 2 with a factor of 1.5 ends at 3.
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1.f, 1.f), m_factorX(fx), m_factorY(fy) {}

    float m_factorX, m_factorY;
};

// Has no update() of its own, so the empty one in NodeAction runs and the elapsed time is its
// whole effect.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    NodeAction* copy() const override;
    // A wait is the same in both directions. It returns a new object, so the caller gets an action
    // with its own elapsed time.
    NodeAction* reverse() const override { return copy(); }

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
