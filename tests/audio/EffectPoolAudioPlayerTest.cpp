/*
 * Tests the router that sends WAV effects to a sound pool on certain phone models and everything
 * else to a host player. The host is a recorder, while the pool runs against the simulated device
 * of the fixture, so each test can tell which side a call reached. Pool creation is lazy: pool()
 * is null until an effects call needs it. Stopping, volume and teardown are checked on both sides,
 * and the last test swaps the recorder for the phone's own player.
 */
#include "SoundPoolFixture.h"
#include "audio/EffectPoolAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/platform/phone/OpenSLAudioPlayer.h"

namespace {

// Exactly the eight characters that selection compares, so it is the shortest name that gets a
// pool.
constexpr const char* POOL_DEVICE = "GT-I9100";

// Holds the host outside the router, which takes it by reference. Being a fixture member, it
// outlives the player that a test makes.
class EffectPoolAudioPlayerTest : public SoundPoolFixture {
  protected:
    std::unique_ptr<EffectPoolAudioPlayer> makePlayer(const std::string& model) {
        return std::make_unique<EffectPoolAudioPlayer>(m_host, model);
    }

    engine::RecordingAudioPlayer m_host;
};

}  // namespace

TEST_F(EffectPoolAudioPlayerTest, SelectsThePoolByTheFirstEightCharactersOfTheModel) {
    struct Case {
        const char* model;
        bool selects;
    };
    // Longer names pass when they begin with the eight characters. Seven characters, lower case or
    // a leading space do not match.
    const Case cases[] = {{"GT-I9100", true},       {"GT-I9100G", true}, {"GT-I9100T", true},
                          {"GT-I910", false},       {"gt-i9100", false}, {"GT-I9300", false},
                          {"desktop-linux", false}, {"", false},         {" GT-I9100", false}};
    for (const Case& c : cases) EXPECT_EQ(makePlayer(c.model)->selectsPool(), c.selects) << c.model;
}

TEST_F(EffectPoolAudioPlayerTest, OtherDevicesPlayEverythingThroughTheHost) {
    writeAsset("audio/hit.wav", 32, 1);
    auto player = makePlayer("desktop-linux");
    player->setEffectsVolume(0.5f);
    unsigned int id = player->playEffect("audio/hit.wav", false);
    player->stopEffect(id);

    // No pool is made even after a volume change and a WAV effect, so the device has no open
    // players.
    EXPECT_EQ(player->pool(), nullptr);
    EXPECT_EQ(device().openPlayerCount(), 0);
    EXPECT_EQ(m_host.count("playEffect", "audio/hit.wav"), 1u);
    EXPECT_EQ(m_host.count("stopEffect"), 1u);
    EXPECT_EQ(m_host.count("setEffectsVolume"), 1u);
}

TEST_F(EffectPoolAudioPlayerTest, TheFirstEffectsVolumeChangeMakesThePoolAndReachesBoth) {
    auto player = makePlayer(POOL_DEVICE);
    EXPECT_EQ(player->pool(), nullptr);
    // 1.7 is above the range and is cut to 1, which the host receives as 1 and the pool applies as
    // 0 millibels, meaning no attenuation.
    player->setEffectsVolume(1.7f);

    ASSERT_NE(player->pool(), nullptr);
    // All eight players of the pool are opened at once, when it is made.
    EXPECT_EQ(device().openPlayerCount(), 8);
    EXPECT_EQ(device().player(0).millibel, 0);
    ASSERT_EQ(m_host.calls().back().operation, "setEffectsVolume");
    EXPECT_FLOAT_EQ(m_host.calls().back().volume, 1.f);

    player->setEffectsVolume(0.5f);
    // Half volume is -2000 millibels, or -20 dB. Player 7 is the last of the eight and player 0
    // was checked above, so the change has to run through the pool and not stop at its first
    // player.
    EXPECT_EQ(device().player(7).millibel, -2000);
    EXPECT_FLOAT_EQ(m_host.calls().back().volume, 0.5f);
}

TEST_F(EffectPoolAudioPlayerTest, WavEffectsGoToThePoolAndEverythingElseToTheHost) {
    // The returned bytes are kept to compare with what the device is given to play.
    std::vector<char> hit = writeAsset("audio/hit.wav", 32, 1);
    writeAsset("audio/hit.ogg", 32, 2);
    auto player = makePlayer(POOL_DEVICE);

    player->preloadEffect("audio/hit.wav");
    unsigned int poolId = player->playEffect("audio/hit.wav", true);
    player->preloadEffect("audio/hit.ogg");
    player->playEffect("audio/hit.ogg", true);
    player->playBackgroundMusic("audio/background.ogg", true);

    // The pool's id is the hash of the path, so playing the same path again yields the same id.
    EXPECT_EQ(poolId, _Hash("audio/hit.wav"));
    ASSERT_EQ(device().plays().size(), 1u);
    EXPECT_EQ(device().plays()[0].bytes, hit);
    // The preload and the play together open the asset once, so the play uses the bytes already
    // loaded.
    EXPECT_EQ(device().assetOpens(), 1);
    EXPECT_EQ(m_host.count("preloadEffect"), 1u);
    // One effect reached the host, and the next check shows that it was the ogg file.
    EXPECT_EQ(m_host.count("playEffect"), 1u);
    EXPECT_EQ(m_host.count("playEffect", "audio/hit.ogg"), 1u);
    EXPECT_EQ(m_host.currentMusic(), "audio/background.ogg");
}

TEST_F(EffectPoolAudioPlayerTest, AWavEffectThatCannotBeLoadedPlaysNothing) {
    auto player = makePlayer(POOL_DEVICE);
    // Zero is the id for an effect that did not start. The host is not tried as a second choice,
    // as the last check shows.
    EXPECT_EQ(player->playEffect("audio/none.wav", false), 0u);
    EXPECT_TRUE(logged("buf == NULL"));
    EXPECT_TRUE(device().plays().empty());
    EXPECT_EQ(m_host.count("playEffect"), 0u);
}

TEST_F(EffectPoolAudioPlayerTest, StopAsksThePoolFirstAndFallsBackToTheHost) {
    writeAsset("audio/hit.wav", 32, 1);
    auto player = makePlayer(POOL_DEVICE);
    unsigned int poolId = player->playEffect("audio/hit.wav", false);
    unsigned int hostId = player->playEffect("audio/hit.ogg", false);

    player->stopEffect(poolId);
    EXPECT_EQ(device().player(0).playState, SL_PLAYSTATE_STOPPED);
    // An id that the pool recognises must not be passed on to the host.
    EXPECT_EQ(m_host.count("stopEffect"), 0u);

    player->stopEffect(hostId);
    ASSERT_EQ(m_host.calls().back().operation, "stopEffect");
    // The pool does not know this id, so the host receives it unchanged.
    EXPECT_EQ(m_host.calls().back().soundId, hostId);
}

TEST_F(EffectPoolAudioPlayerTest, StopAllReachesThePoolAndTheHost) {
    writeAsset("audio/hit.wav", 32, 1);
    auto player = makePlayer(POOL_DEVICE);
    player->playEffect("audio/hit.wav", false);
    // Playing the same path twice takes a second player, so both player 0 and player 1 must be
    // stopped.
    player->playEffect("audio/hit.wav", false);
    player->playEffect("audio/hit.ogg", false);
    player->stopAllEffects();

    EXPECT_EQ(device().player(0).playState, SL_PLAYSTATE_STOPPED);
    EXPECT_EQ(device().player(1).playState, SL_PLAYSTATE_STOPPED);
    EXPECT_TRUE(m_host.playingEffects().empty());
}

TEST_F(EffectPoolAudioPlayerTest, ClosesThePoolWhenItGoes) {
    auto player = makePlayer(POOL_DEVICE);
    player->setEffectsVolume(1.f);
    // Confirms that the engine was running, since the checks after the reset would also hold if no
    // pool had been made.
    ASSERT_TRUE(device().isRunning());
    player.reset();
    EXPECT_EQ(device().openPlayerCount(), 0);
    EXPECT_FALSE(device().isRunning());
    EXPECT_TRUE(logged("engine destory"));
}

// The phone's own player holds the process's one engine, and the platform refuses a second: the pool
// plays on the engine the player made, which outlives the pool.
TEST_F(EffectPoolAudioPlayerTest, OnThePhoneThePoolPlaysOnTheEngineOfThePhonesPlayer) {
    std::vector<char> hit = writeAsset("audio/hit.wav", 32, 1);
    // Made before the router, so that the process's engine already exists when the pool needs one.
    std::unique_ptr<engine::OpenSLAudioPlayer> phone = engine::OpenSLAudioPlayer::create();
    ASSERT_NE(phone, nullptr);
    {
        // The inner block ends the router, and its pool with it, while the phone's player is still
        // alive.
        EffectPoolAudioPlayer router(*phone, POOL_DEVICE);
        EXPECT_EQ(router.playEffect("audio/hit.wav", false), _Hash("audio/hit.wav"));
        ASSERT_NE(router.pool(), nullptr) << "the pool asked for an engine of its own";
        ASSERT_EQ(device().plays().size(), 1u);
        EXPECT_EQ(device().plays()[0].bytes, hit);
    }
    EXPECT_TRUE(device().isRunning()) << "the player's engine went with the pool";
    // The engine goes with the player that made it, so the device stops here and not before.
    phone.reset();
    EXPECT_FALSE(device().isRunning());
}
