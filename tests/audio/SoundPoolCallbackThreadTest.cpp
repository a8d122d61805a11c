/*
 * Stresses the pool from two threads: the device finishes buffers on its own while the test plays,
 * stops and changes volume, then checks that no player was lost.
 */
#include "SoundPoolFixture.h"

using SoundPoolCallbackThreadTest = OpenSLSoundPoolFixture;

// The device's callback thread frees players while the main thread takes, stops and refills them.
TEST_F(SoundPoolCallbackThreadTest, PlayersFreedByTheCallbackThreadAreTakenAgain) {
    writeAsset("audio/hit.wav", 256, 1);
    writeAsset("audio/coin.wav", 128, 2);
    unsigned int hit = pool().preloadEffect("audio/hit.wav");
    unsigned int coin = pool().preloadEffect("audio/coin.wav");
    device().setAutoFinish(true);

    constexpr int ROUNDS = 3000;
    for (int i = 0; i < ROUNDS; ++i) {
        // The periods 3, 7, 50 and 11 share no factor, so the calls keep meeting in new
        // combinations.
        pool().playEffect(i % 3 ? hit : coin);
        if (i % 7 == 0) pool().stopEffect(coin);
        if (i % 50 == 0) pool().stopAllEffects();
        if (i % 11 == 0) pool().setEffectsVolume((i % 5) / 4.f);
    }
    // Automatic finishing ends first, so the play count read below no longer changes.
    device().setAutoFinish(false);
    device().finishPlaying();
    pool().stopAllEffects();

    std::size_t played = device().plays().size();
    EXPECT_GT(played, 8u);
    // All eight must sound; one player left marked as taken would make it seven.
    for (int i = 0; i < 8; ++i) pool().playEffect(hit);
    EXPECT_EQ(device().plays().size(), played + 8);
}
