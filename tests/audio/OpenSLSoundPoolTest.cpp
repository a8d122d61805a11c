/*
 * Checks how OpenSLSoundPool shares a fixed set of eight device players among effects named by a
 * hash of their path. Preloading reads a file once and returns its id, playing takes the first
 * free player, and finishPlaying() stands for the device reaching the end of the queued buffers,
 * which frees their players. A fresh device numbers its players from 0, so the tests can say
 * exactly which one a play should use. Stopping, unloading and closing are checked for the order
 * they need: a player lets go of its buffer before the buffer is freed.
 */
#include <cmath>
#include <thread>

#include "SoundPoolFixture.h"

using testing::ElementsAre;
using testing::Field;

namespace {

// Matches the number of players the pool creates; lists such as 0 to 7 in the tests below depend
// on it too.
constexpr int PLAYER_COUNT = 8;

// Keeps the order of the plays, so that a single match checks both which players were used and
// when.
std::vector<int> playersOf(const std::vector<fake::Play>& plays) {
    std::vector<int> players;
    for (const fake::Play& play : plays) players.push_back(play.player);
    return players;
}

}  // namespace

TEST(HashTest, FoldsLetterCaseIntoOneIdentifier) {
    struct Case {
        const char* path;
        unsigned int expected;
    };
    // 65 is the code of "A", so folding goes towards upper case. The three spellings of "ab" must
    // give one number, and the empty path gives 0.
    const Case cases[] = {
        {"", 0u}, {"a", 65u}, {"ab", 1090545169u}, {"AB", 1090545169u}, {"aB", 1090545169u}};
    for (const Case& c : cases) EXPECT_EQ(_Hash(c.path), c.expected) << c.path;
    EXPECT_EQ(_Hash("audio/hit.wav"), _Hash("AUDIO/Hit.WAV"));
    // A change of one letter must give another id here, since the pool knows its effects by this
    // number alone.
    EXPECT_NE(_Hash("audio/hit.wav"), _Hash("audio/hat.wav"));
}

using OpenSLSoundPoolTest = OpenSLSoundPoolFixture;

TEST_F(OpenSLSoundPoolTest, MakesEightPlayingPlayersInTheEffectFormat) {
    ASSERT_EQ(device().openPlayerCount(), PLAYER_COUNT);
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        fake::PlayerInfo player = device().player(i);
        // The players are already in the playing state with nothing queued, so a buffer sounds as
        // soon as it is added.
        EXPECT_EQ(player.playState, SL_PLAYSTATE_PLAYING);
        EXPECT_EQ(player.bufferCount, 2u);
        EXPECT_EQ(player.format.numChannels, 2u);
        EXPECT_EQ(player.format.samplesPerSec, SL_SAMPLINGRATE_44_1);
        EXPECT_EQ(player.format.bitsPerSample, 16u);
        // The speaker mask has to name as many speakers as there are channels, two here.
        EXPECT_EQ(player.format.channelMask, SL_SPEAKER_FRONT_LEFT | SL_SPEAKER_FRONT_RIGHT);
    }
}

TEST_F(OpenSLSoundPoolTest, KeepsOneBufferPerPathWhateverItsLetterCase) {
    std::vector<char> bytes = writeAsset("audio/hit.wav", 64, 1);
    unsigned int id = pool().preloadEffect("audio/hit.wav");
    // The id is the path's hash, so callers can work it out without keeping the result of the
    // preload; later tests do so.
    EXPECT_EQ(id, _Hash("audio/hit.wav"));
    EXPECT_EQ(pool().preloadEffect("audio/hit.wav"), id);
    EXPECT_EQ(pool().preloadEffect("AUDIO/HIT.WAV"), id);
    EXPECT_EQ(device().assetOpens(), 1);
    // Three preloads, of which the first reads the file and the other two find it loaded.
    EXPECT_EQ(device().countLogged("already loaded, sample size: 1"), 2u);

    pool().playEffect(id);
    ASSERT_EQ(device().plays().size(), 1u);
    // The file's bytes reach the device unchanged: the pool takes them as plain samples in its
    // fixed format.
    EXPECT_EQ(device().plays()[0].bytes, bytes);
}

TEST_F(OpenSLSoundPoolTest, PlaysOnTheFirstFreePlayerAndFreesItWhenTheBufferEnds) {
    std::vector<char> hit = writeAsset("audio/hit.wav", 32, 1);
    std::vector<char> coin = writeAsset("audio/coin.wav", 48, 2);
    pool().playEffect(pool().preloadEffect("audio/hit.wav"));
    pool().playEffect(pool().preloadEffect("audio/coin.wav"));
    // Both players become free, and the next play goes back to player 0 instead of moving on to
    // player 2.
    device().finishPlaying();
    pool().playEffect(_Hash("audio/coin.wav"));

    std::vector<fake::Play> plays = device().plays();
    EXPECT_THAT(playersOf(plays), ElementsAre(0, 1, 0));
    EXPECT_EQ(plays[0].bytes, hit);
    EXPECT_EQ(plays[1].bytes, coin);
    EXPECT_EQ(plays[2].bytes, coin);
    EXPECT_TRUE(plays[0].finished && plays[1].finished);
}

TEST_F(OpenSLSoundPoolTest, DropsTheNinthEffectWhileEightAreSounding) {
    writeAsset("audio/hit.wav", 32, 1);
    unsigned int id = pool().preloadEffect("audio/hit.wav");
    // Runs nine times because of the <=. The ninth play is dropped with a log line, whereas
    // OpenSLAudioPlayer stops its oldest effect in that case.
    for (int i = 0; i <= PLAYER_COUNT; ++i) pool().playEffect(id);

    EXPECT_THAT(playersOf(device().plays()), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(device().countLogged("no available buffer"), 1u);

    device().finishPlaying();
    pool().playEffect(id);
    EXPECT_EQ(device().plays().back().player, 0);
}

TEST_F(OpenSLSoundPoolTest, SetsTheVolumeInMillibelsOnEveryPlayerAndForLaterEffects) {
    writeAsset("audio/hit.wav", 32, 1);
    unsigned int id = pool().preloadEffect("audio/hit.wav");
    struct Case {
        float volume;
        int millibel;
    };
    // The scale is linear in millibels, (volume - 1) * 4000: 0.25 gives -3000, and 0 gives -4000.
    // This differs from the logarithmic scale of OpenSLAudioPlayer, where 0.5 gives -602 and not
    // -2000.
    for (const Case& c : {Case{0.25f, -3000}, Case{1.f, 0}, Case{0.5f, -2000}, Case{0.f, -4000}}) {
        pool().setEffectsVolume(c.volume);
        EXPECT_FLOAT_EQ(pool().getEffectsVolume(), c.volume);
        for (int i = 0; i < PLAYER_COUNT; ++i) EXPECT_EQ(device().player(i).millibel, c.millibel) << c.volume;
        // A play started after the change must carry the volume too, in case taking a player sets
        // it again.
        pool().playEffect(id);
        EXPECT_EQ(device().plays().back().millibel, c.millibel);
        device().finishPlaying();
    }
}

TEST_F(OpenSLSoundPoolTest, IgnoresAVolumeOutsideZeroToOne) {
    pool().setEffectsVolume(0.5f);
    // NAN compares false with everything, so a test for "below 0 or above 1" alone would let it
    // through; the last good value has to stay.
    for (float bad : {1.5f, -0.1f, NAN}) pool().setEffectsVolume(bad);
    EXPECT_FLOAT_EQ(pool().getEffectsVolume(), 0.5f);
    EXPECT_EQ(device().player(0).millibel, -2000);
}

TEST_F(OpenSLSoundPoolTest, StoppingALoadedIdleEffectSucceedsAndChangesNothing) {
    writeAsset("audio/hit.wav", 32, 1);
    writeAsset("audio/coin.wav", 32, 2);
    pool().playEffect(pool().preloadEffect("audio/coin.wav"));
    unsigned int idle = pool().preloadEffect("audio/hit.wav");

    // The result says whether the effect is loaded, not whether it was sounding, so an idle effect
    // gives true and an unknown id gives false.
    EXPECT_TRUE(pool().stopEffect(idle));
    EXPECT_FALSE(pool().stopEffect(_Hash("audio/never.wav")));
    for (int i = 0; i < PLAYER_COUNT; ++i) EXPECT_EQ(device().player(i).playState, SL_PLAYSTATE_PLAYING);
    // The other effect's buffer is still queued on player 0, so the stop did not touch it.
    EXPECT_EQ(device().player(0).queuedBuffers, 1u);
}

TEST_F(OpenSLSoundPoolTest, StopsOnlyThePlayersOfTheStoppedEffect) {
    writeAsset("audio/hit.wav", 32, 1);
    writeAsset("audio/coin.wav", 32, 2);
    unsigned int hit = pool().preloadEffect("audio/hit.wav");
    // The plays take players 0, 1 and 2 in turn, leaving the stopped effect on both sides of the
    // one that must go on.
    pool().playEffect(hit);
    pool().playEffect(pool().preloadEffect("audio/coin.wav"));
    pool().playEffect(hit);

    EXPECT_TRUE(pool().stopEffect(hit));
    EXPECT_EQ(device().player(0).playState, SL_PLAYSTATE_STOPPED);
    EXPECT_EQ(device().player(1).playState, SL_PLAYSTATE_PLAYING);
    EXPECT_EQ(device().player(2).playState, SL_PLAYSTATE_STOPPED);

    pool().stopAllEffects();
    EXPECT_EQ(device().player(1).playState, SL_PLAYSTATE_STOPPED);
}

TEST_F(OpenSLSoundPoolTest, AStoppedPlayerSoundsAgainWhenReused) {
    writeAsset("audio/hit.wav", 32, 1);
    std::vector<char> coin = writeAsset("audio/coin.wav", 40, 2);
    unsigned int hit = pool().preloadEffect("audio/hit.wav");
    unsigned int coinId = pool().preloadEffect("audio/coin.wav");
    pool().playEffect(hit);
    // A stop leaves the player in the stopped state, where a queued buffer would stay silent. The
    // next play has to set it playing again, and this is tried after both stopEffect and
    // stopAllEffects.
    pool().stopEffect(hit);
    pool().playEffect(coinId);
    pool().stopAllEffects();
    pool().playEffect(coinId);

    std::vector<fake::Play> plays = device().plays();
    // Player 0 serves all three plays, so a stop also marks the player as free.
    EXPECT_THAT(playersOf(plays), ElementsAre(0, 0, 0));
    EXPECT_EQ(plays[1].bytes, coin);
    EXPECT_EQ(plays[2].bytes, coin);
}

// Were the buffer freed while a player still held it, the device reading it to its end would touch
// freed memory.
TEST_F(OpenSLSoundPoolTest, UnloadingStopsThePlayersOfTheEffectBeforeFreeingIt) {
    writeAsset("audio/hit.wav", 4096, 1);
    writeAsset("audio/coin.wav", 32, 2);
    unsigned int hit = pool().preloadEffect("audio/hit.wav");
    pool().playEffect(hit);
    pool().playEffect(pool().preloadEffect("audio/coin.wav"));
    pool().playEffect(hit);

    // The path is spelled in another letter case than at preload and must still find the same
    // buffer.
    pool().unloadEffect("AUDIO/HIT.WAV");
    for (int i : {0, 2}) {
        EXPECT_EQ(device().player(i).playState, SL_PLAYSTATE_STOPPED);
        // Stopping alone is not enough: the queue must be emptied as well, or the device would
        // keep a pointer to the freed bytes.
        EXPECT_EQ(device().player(i).queuedBuffers, 0u);
    }
    // Lets the device finish whatever it still holds; only the other effect's buffer should be
    // left.
    device().finishPlaying();
    EXPECT_FALSE(pool().stopEffect(hit));

    pool().playEffect(hit);
    // The pool logs ids as signed numbers, so a hash above 2147483647 appears negative and the
    // expected text needs the same cast.
    EXPECT_TRUE(logged("not loaded: " + std::to_string(static_cast<int>(hit))));
    EXPECT_EQ(device().plays().size(), 3u);
}

TEST_F(OpenSLSoundPoolTest, AMissingAssetIsLoggedAndNotLoaded) {
    unsigned int id = pool().preloadEffect("audio/none.wav");
    EXPECT_EQ(id, OpenSLSoundPool::INVALID_EFFECT_ID);
    EXPECT_TRUE(logged("file not found! Stop preload file: audio/none.wav"));
    EXPECT_TRUE(logged("buf == NULL"));
    // A failed load leaves no entry behind, so the path's real hash is unknown to the pool as
    // well.
    EXPECT_FALSE(pool().stopEffect(_Hash("audio/none.wav")));
    pool().playEffect(id);
    // The invalid id reads as -1 when logged as a signed number. Playing it is harmless and ends
    // in a log line.
    EXPECT_TRUE(logged("not loaded: -1"));
    EXPECT_TRUE(device().plays().empty());
}

// The platform refuses an empty buffer; the player it was meant for must not stay taken.
TEST_F(OpenSLSoundPoolTest, AnEffectThePlatformRefusesGivesItsPlayerBack) {
    writeAsset("audio/empty.wav", 0, 0);
    writeAsset("audio/hit.wav", 32, 1);
    pool().playEffect(pool().preloadEffect("audio/empty.wav"));
    unsigned int hit = pool().preloadEffect("audio/hit.wav");
    // Eight plays need all eight players. If the refused effect still held player 0, these would
    // start at 1 and the last would find none free.
    for (int i = 0; i < PLAYER_COUNT; ++i) pool().playEffect(hit);
    EXPECT_THAT(playersOf(device().plays()), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_FALSE(logged("no available buffer"));
}

TEST_F(OpenSLSoundPoolTest, ReadsAssetsOnAThreadItAttachesToTheJavaVM) {
    writeAsset("audio/hit.wav", 32, 1);
    ASSERT_FALSE(m_java.isCurrentThreadAttached());
    EXPECT_NE(pool().preloadEffect("audio/hit.wav"), OpenSLSoundPool::INVALID_EFFECT_ID);
    // The pool attaches the calling thread by itself and leaves it attached after the load.
    EXPECT_TRUE(m_java.isCurrentThreadAttached());
}

TEST_F(OpenSLSoundPoolTest, LogsAMissingJavaSupportClassOrMethod) {
    writeAsset("audio/hit.wav", 32, 1);
    // The method goes first and the class second, because without the class the lookup would stop
    // before it ever reached the method.
    m_java.removeAssetManagerMethod();
    EXPECT_EQ(pool().preloadEffect("audio/hit.wav"), OpenSLSoundPool::INVALID_EFFECT_ID);
    EXPECT_TRUE(logged("Failed to find static method id of getAssetManager"));

    m_java.removeSupportClass();
    EXPECT_EQ(pool().preloadEffect("audio/hit.wav"), OpenSLSoundPool::INVALID_EFFECT_ID);
    EXPECT_TRUE(logged(std::string("Failed to find class of ") + fake::JavaVMStandIn::SUPPORT_CLASS));
}

TEST_F(OpenSLSoundPoolTest, LogsWithItsTagAtDebugPriority) {
    pool().playEffect(1);
    std::vector<fake::LogLine> lines = device().logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().tag, "OPENSL_ENGINE.CPP");
    // Priority 3 is Android's debug level.
    EXPECT_EQ(lines.back().priority, 3);
    EXPECT_EQ(lines.back().text, "not loaded: 1");
}

TEST_F(OpenSLSoundPoolTest, ClosingDestroysPlayersMixAndEngine) {
    writeAsset("audio/hit.wav", 32, 1);
    pool().playEffect(pool().preloadEffect("audio/hit.wav"));
    pool().closeEngine();
    EXPECT_EQ(device().openPlayerCount(), 0);
    EXPECT_FALSE(device().isRunning());
    EXPECT_TRUE(logged("engine destory"));
    // Closing also forgets the loaded effects, so they must be preloaded again after a new
    // createEngine.
    EXPECT_FALSE(pool().stopEffect(_Hash("audio/hit.wav")));

    // The same pool object can start again on the same library, which works only if the first
    // engine was really destroyed.
    ASSERT_TRUE(pool().createEngine(m_library));
    EXPECT_EQ(device().openPlayerCount(), PLAYER_COUNT);
}
