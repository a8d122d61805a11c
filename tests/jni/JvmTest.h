#pragma once

#include <gtest/gtest.h>

#include "Jvm.h"

constexpr const char* ACTIVITY = "com/tessel/game/korvalo/Korvalo";
constexpr const char* PREFERENCES = "com/tessel/game/korvalo/PreferencesHelper";
constexpr const char* BILLING = "com/tessel/game/billing/PurchaseHelper";
constexpr const char* RENDERER = "org/korvalo/engine/EngineRenderer";

// Loads the library through the activity class, as a phone's host does, and frees the local
// references each test makes.
class JvmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Jvm::env()->PushLocalFrame(64), JNI_OK);
        Jvm::callStrings(ACTIVITY, "takeRequests");
    }
    void TearDown() override { Jvm::env()->PopLocalFrame(nullptr); }
};
