#pragma once

#include "HeadlessGL.h"

namespace effectstest {

// The headless frame with the effect programs built, cleared to transparent black so that the alpha
// an effect writes shows in the read-back pixels.
class EffectsGL : public rendertest::HeadlessGL {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    // Recreates the context and reloads GL state in the host's order: engine programs, effect
    // programs, textures.
    static void loseContext();
};

}  // namespace effectstest
