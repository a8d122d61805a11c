/*
 * Checks how sound effects degrade when a platform library cannot be loaded: the player must hand
 * its calls to the host, and a pool without an engine must log the missing library and report
 * failure.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/EffectPoolAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"

// This executable cannot find the stand-in libraries by name; its log lines go to stderr.

using testing::HasSubstr;

TEST(SoundPoolMissingLibraryTest, WithoutOpenSLEverythingPlaysThroughTheHost) {
    engine::RecordingAudioPlayer host;
    EffectPoolAudioPlayer player(host, "GT-I9100");
    // Capture starts after the player is built, so the expected log lines have to come from the
    // volume or effect call.
    testing::internal::CaptureStderr();
    player.setEffectsVolume(0.5f);
    player.playEffect("audio/hit.wav", false);
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(player.pool(), nullptr);
    EXPECT_THAT(log, HasSubstr("D/OPENSL_ENGINE.CPP: "));
    EXPECT_THAT(log, HasSubstr("libOpenSLES.so"));
    EXPECT_EQ(host.count("setEffectsVolume"), 1u);
    EXPECT_EQ(host.count("playEffect", "audio/hit.wav"), 1u);
}

TEST(SoundPoolMissingLibraryTest, WithoutTheAndroidLibraryNoEngineIsMade) {
    void* openSL = dlopen(STAND_IN_OPENSL_LIBRARY, RTLD_LAZY);
    ASSERT_NE(openSL, nullptr) << dlerror();
    OpenSLSoundPool pool;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pool.createEngine(openSL));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("libandroid.so"));
    // With no engine made, stopping an effect reports false and closing must still work.
    EXPECT_FALSE(pool.stopEffect(0));
    pool.closeEngine();
    dlclose(openSL);
}
