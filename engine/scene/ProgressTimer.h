#pragma once

#include "engine/actions/PercentageTarget.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { BAR };

// Shows part of a sprite as a fill level. The bar grows from the midpoint (normalised in the
// sprite) along the axes whose bar change rate is 1 and stays whole along those whose rate is 0.
class ProgressTimer : public Node, public PercentageTarget {
  public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Clamped to [0, 100].
    void setPercentage(float percentage) override;
    float getPercentage() const override { return m_percentage; }
    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The shown part of the content, in node space.
    Rect visibleRect() const;

  protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

  private:
    Sprite* m_sprite = nullptr;
    ProgressTimerType m_type = ProgressTimerType::BAR;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    float m_percentage = 0.f;
};

}  // namespace engine
