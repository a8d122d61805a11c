#pragma once

// Time a looping driver has accumulated into its clip.
class UpdateTime {
  public:
    virtual ~UpdateTime() = default;

    float charge(float dt) { return m_remain += dt; }
    float cost(float dt) { return m_remain -= dt; }
    float getRemain() const { return m_remain; }
    void clear() { m_remain = 0.f; }

  private:
    float m_remain = 0.f;
};
