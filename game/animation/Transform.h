#pragma once

#include <vector>

#include "animation/FlashAnima.h"
#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"

// One symbol's keyframed placement. Keys are 9 floats each, in order of non-decreasing time:
// time, x, y, rotation, scale x, scale y, registration x, registration y (pixels from the image's
// top-left corner, y down), visibility (shown when greater than 0).
class Transform : public FlashAnima {
  public:
    static constexpr int KEY_SIZE = 9;
    enum KeyValue { TIME, X, Y, ROTATION, SCALE_X, SCALE_Y, REG_X, REG_Y, VISIBLE };

    // Copies the keys; a trailing partial key is ignored.
    Transform(engine::Node* target, const float* keys, int count, float duration);
    ~Transform() override;

    void updateToTime(float time) override;
    engine::Node* getTarget() const override { return m_target; }

    // Applies key i (index of its first float) unchanged.
    void setExactly(engine::Node* node, int i) const;
    // Applies the blend of key i and the next one with factor f.
    void setRange(engine::Node* node, int i, float f) const;
    // Value j blended towards the same value of the next key.
    float getValue(int j, float f) const;
    // True, once, when the track first reaches this end time.
    bool continueUpdate(float time);

    int getCurrentKey() const { return m_currentKey; }

    // The anchor that puts the pivot regX pixels right of and regY pixels below the image's top-left
    // corner, the image hanging below the node's origin.
    static engine::Vec2 registrationAnchor(float regX, float regY, const engine::Size& size);

  private:
    void place(engine::Node* node, float rotation, float scaleX, float scaleY, float regX, float regY,
               float x, float y, bool visible) const;
    int lastKey() const { return m_count - KEY_SIZE; }
    float timeOf(int i) const { return m_keys[i + TIME]; }

    engine::Retained<engine::Node> m_target;
    std::vector<float> m_keys;
    int m_count;
    int m_currentKey = 0;
    float m_currentTime = 0.f;
};
