#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"

namespace enginetest {

// Every engine test ends with the frame's pool drained and no engine object left alive that it
// made, so ownership mistakes fail the test that made them.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : m_liveAtStart((engine::Director::getInstance(), engine::Ref::liveCount())) {}

    void TearDown() override {
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(engine::Ref::liveCount(), m_liveAtStart) << "engine objects leaked or freed too often";
    }

  private:
    long m_liveAtStart;
};

}  // namespace enginetest
