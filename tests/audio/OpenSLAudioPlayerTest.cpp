/*
 * Plays music and effects through OpenSLAudioPlayer on a fake audio device and compares what the
 * device received with an independent decode of the same file. The fixture builds a temporary
 * asset folder, points the phone asset manager at it and creates the player; a test then calls the
 * player and moves playback on with finishPlaying(). The device is one instance for the whole
 * process, so each test resets it before the player exists. Its record of plays, open players and
 * log lines is what the tests check, and the player must be gone before the final checks for
 * leaks.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/phone/OpenSLAudioPlayer.h"
#include "engine/platform/phone/OpenSLEngine.h"
#include "engine/platform/phone/PhoneAssets.h"
#include "engine/platform/phone/PhoneLog.h"
#include "fakes/FakeAudioDevice.h"
#include "support/DecodedSound.h"

namespace {

using engine::OpenSLAudioPlayer;
using testing::IsEmpty;

// Both the music and the effect tests use this one file, so the same decoded bytes serve as the
// reference for either path.
constexpr const char* SHORT_SOUND = "audio/prop_coin.ogg";

fake::AudioDevice& device() { return fake::AudioDevice::instance(); }

// The same Ogg Vorbis file declaring another sample rate: the rate is a field of the identification
// header, alone on the first page, whose checksum is made again.
std::string withSampleRate(std::string ogg, uint32_t rate) {
    // An Ogg page header has 27 fixed bytes, the last being the number of segments; one length
    // byte per segment follows, and their sum is the body size. With one segment of 30 bytes the
    // header ends at 28 and the body at 58.
    constexpr std::size_t PAGE_HEADER = 27;
    // In the identification packet the rate comes after the packet type (1 byte), "vorbis" (6),
    // the version (4) and the channel count (1), so it starts at byte 12.
    constexpr std::size_t RATE_IN_PACKET = 12;
    // Input that does not start with a whole page header gives an empty string, as does a page cut
    // short below; the caller sees this as a sound that does not decode.
    if (ogg.size() < PAGE_HEADER || ogg.compare(0, 4, "OggS") != 0) return {};
    const std::size_t headerLength = PAGE_HEADER + static_cast<unsigned char>(ogg[PAGE_HEADER - 1]);
    std::size_t bodyLength = 0;
    for (std::size_t i = PAGE_HEADER; i < headerLength; ++i) bodyLength += static_cast<unsigned char>(ogg[i]);
    // The rate takes four bytes from offset 12, so a body under 16 bytes has no room for it.
    if (ogg.size() < headerLength + bodyLength || bodyLength < RATE_IN_PACKET + 4) return {};
    auto* bytes = reinterpret_cast<unsigned char*>(ogg.data());
    // The field is little-endian whatever the host's byte order: 22050 is 0x5622 and is written as
    // 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[headerLength + RATE_IN_PACKET + i] = static_cast<unsigned char>(rate >> (8 * i));
    ogg_page page{bytes, static_cast<long>(headerLength), bytes + headerLength,
                  static_cast<long>(bodyLength)};
    // The checksum covers the header and the body, so it is set only after the new rate is in
    // place. With the old value an Ogg reader would discard the page and the file would fail to
    // decode instead of being refused for its rate.
    ogg_page_checksum_set(&page);
    return ogg;
}

// The stand-in OpenSL ES, log and asset manager, the assets in a fresh folder.
class OpenSLAudioPlayerTest : public testing::Test {
  protected:
    // A failed ASSERT here skips the test body but still runs TearDown, which therefore has to
    // cope with members that were never set.
    void SetUp() override {
        device().reset();
        ASSERT_TRUE(engine::installPhoneLog());
        // mkdtemp replaces the X's in place, which is why the pattern is a writable array and
        // becomes the folder's name.
        char pattern[] = "/tmp/korvalo-phone-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_assets = pattern;
        copyAsset(SHORT_SOUND);
        m_android = dlopen("libandroid.so", RTLD_LAZY);
        ASSERT_NE(m_android, nullptr) << dlerror();
        auto over = reinterpret_cast<AAssetManager* (*)(const char*)>(
            dlsym(m_android, "korvaloFakeAssetManagerOver"));
        ASSERT_NE(over, nullptr);
        engine::setPhoneAssetManager(over(m_assets.c_str()));
        // Created last, once the log and the assets are ready, so that whatever it logs is
        // recorded.
        m_player = OpenSLAudioPlayer::create();
        ASSERT_NE(m_player, nullptr);
    }

    // The player goes first, because the checks that follow demand that no device player is open
    // and the engine has stopped. The asset manager is unset before dlclose, since the object it
    // points to comes from that library.
    void TearDown() override {
        m_player.reset();
        EXPECT_THAT(device().misuses(), IsEmpty());
        EXPECT_EQ(device().openPlayerCount(), 0);
        EXPECT_FALSE(device().isRunning()) << "the engine outlived the player";
        engine::setPhoneAssetManager(nullptr);
        engine::setLogWriter(nullptr);
        if (m_android) dlclose(m_android);
        std::filesystem::remove_all(m_assets);
    }

    void copyAsset(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(m_assets) / "audio");
        std::filesystem::copy_file(std::string(KORVALO_ASSET_DIR) + "/" + name, m_assets + "/" + name);
    }

    // The audio folder must already exist, since a stream does not create directories; copyAsset
    // makes it during setup.
    void writeAsset(const std::string& name, const std::string& bytes) {
        std::ofstream(m_assets + "/" + name, std::ios::binary) << bytes;
    }

    // Decodes the file on disk with the test helper and not with the player, so the expected bytes
    // do not depend on the code being tested.
    std::vector<char> reference(const std::string& name) { return decodedPcm(m_assets + "/" + name); }

    // The player that sounded last (players are numbered as they are made).
    static int lastPlayer() { return device().plays().empty() ? -1 : device().plays().back().player; }

    // Each matching line adds one, the comparison counting as 0 or 1. The tests expect exactly 1
    // after repeated requests, so a sound that fails again and again must not fill the log.
    std::size_t audioLogLinesAbout(const std::string& path) {
        std::size_t n = 0;
        for (const fake::LogLine& line : device().logLines())
            n += line.tag == engine::LogTag::AUDIO && line.text.find(path) != std::string::npos;
        return n;
    }

    std::string m_assets;
    void* m_android = nullptr;
    std::unique_ptr<OpenSLAudioPlayer> m_player;
};

TEST_F(OpenSLAudioPlayerTest, LoopingMusicRepeatsEverySampleWithoutAGap) {
    const std::vector<char> track = reference(SHORT_SOUND);
    // The track has to be longer than two music buffers, so that playing it needs refills before
    // the loop point is reached.
    ASSERT_GT(track.size(), 2 * OpenSLAudioPlayer::MUSIC_BUFFER_BYTES);

    m_player->playBackgroundMusic(SHORT_SOUND, true);
    const int music = lastPlayer();
    // Without a player the loop below would have no recording to wait for. It runs until one byte
    // past two full passes, so that the first sample of the third pass can be checked too.
    ASSERT_GE(music, 0);
    while (device().playedBytes(music).size() < 2 * track.size() + 1) device().finishPlaying();

    const std::vector<char> played = device().playedBytes(music);
    const std::vector<char> first(played.begin(), played.begin() + track.size());
    // Starts exactly where the first pass ends. Padding the last buffer with silence, or dropping
    // a short remainder, would shift these bytes and fail the comparison.
    const std::vector<char> second(played.begin() + track.size(), played.begin() + 2 * track.size());
    EXPECT_TRUE(first == track) << "the first pass differs from the decoded track";
    EXPECT_TRUE(second == track) << "the loop lost or added samples at its seam";
    EXPECT_EQ(played[2 * track.size()], track[0]);
    EXPECT_TRUE(m_player->isBackgroundMusicPlaying());
    EXPECT_EQ(device().player(music).format.numChannels, 1u);
    // OpenSL ES states sample rates in millihertz, so this constant is 44100000 and not 44100.
    EXPECT_EQ(device().player(music).format.samplesPerSec, SL_SAMPLINGRATE_44_1);
}

TEST_F(OpenSLAudioPlayerTest, MusicPlayedOnceEndsAfterItsLastSample) {
    const std::vector<char> track = reference(SHORT_SOUND);
    m_player->playBackgroundMusic(SHORT_SOUND, false);
    const int music = lastPlayer();
    // Runs once more than the number of whole buffers in the track. A track of exactly two buffers
    // gives three rounds, and one of two and a half also gives three, so the end is reached even
    // when the last buffer is full.
    for (std::size_t i = 0; i * OpenSLAudioPlayer::MUSIC_BUFFER_BYTES < track.size() + 1; ++i)
        device().finishPlaying();

    EXPECT_TRUE(device().playedBytes(music) == track);
    EXPECT_FALSE(m_player->isBackgroundMusicPlaying());
}

TEST_F(OpenSLAudioPlayerTest, PausedMusicSoundsNothingUntilResumedWhereItStopped) {
    const std::vector<char> track = reference(SHORT_SOUND);
    m_player->playBackgroundMusic(SHORT_SOUND, true);
    const int music = lastPlayer();
    device().finishPlaying();
    const std::size_t beforePause = device().playedBytes(music).size();

    m_player->pauseBackgroundMusic();
    EXPECT_FALSE(m_player->isBackgroundMusicPlaying());
    EXPECT_EQ(device().player(music).playState, SL_PLAYSTATE_PAUSED);
    // The device is moved on during the pause as well; the byte count must stay put, which shows
    // that the pause reaches the device and is not just a flag in the player.
    device().finishPlaying();
    EXPECT_EQ(device().playedBytes(music).size(), beforePause);

    m_player->resumeBackgroundMusic();
    EXPECT_TRUE(m_player->isBackgroundMusicPlaying());
    device().finishPlaying();
    const std::vector<char> played = device().playedBytes(music);
    ASSERT_GT(played.size(), beforePause);
    // Compares from the very first byte across the pause, so a buffer skipped or repeated on
    // resuming would show up as a mismatch.
    EXPECT_TRUE(std::equal(played.begin(), played.end(), track.begin()));

    m_player->stopBackgroundMusic();
    EXPECT_FALSE(m_player->isBackgroundMusicPlaying());
    // Unlike a pause, a stop gives up the device player, and resuming could not continue on it.
    EXPECT_FALSE(device().player(music).open);
}

TEST_F(OpenSLAudioPlayerTest, EffectsOverlapUpToTheBoundAndTheOldestMakesRoom) {
    m_player->setEffectsVolume(0.5f);
    std::vector<unsigned int> ids;
    std::vector<int> players;
    // Each pass records the id the game would hold and the device player behind it, so that index
    // 0 is the oldest effect in both lists.
    for (std::size_t i = 0; i < OpenSLAudioPlayer::MAX_EFFECTS; ++i) {
        ids.push_back(m_player->playEffect(SHORT_SOUND, false));
        players.push_back(lastPlayer());
    }
    EXPECT_EQ(m_player->soundingEffectCount(), OpenSLAudioPlayer::MAX_EFFECTS);
    EXPECT_EQ(device().openPlayerCount(), static_cast<int>(OpenSLAudioPlayer::MAX_EFFECTS));
    // Volume is converted as an amplitude: 2000 * log10(0.5) is about -602 millibels.
    EXPECT_EQ(device().player(players[0]).millibel, -602);

    // One effect more than the bound. The request is not turned down: the oldest is closed to make
    // room, so the count stays at the bound.
    const unsigned int ninth = m_player->playEffect(SHORT_SOUND, false);
    EXPECT_NE(ninth, 0u);
    // The new effect must not share an id with an earlier one, or a caller still holding the old
    // id could stop the wrong sound.
    EXPECT_THAT(ids, testing::Not(testing::Contains(ninth)));
    EXPECT_FALSE(device().player(players[0]).open) << "the oldest effect should have stopped";
    EXPECT_TRUE(device().player(players[1]).open);
    EXPECT_EQ(m_player->soundingEffectCount(), OpenSLAudioPlayer::MAX_EFFECTS);

    // One call ends all the effects that do not loop, and the player must notice this by itself
    // for its count to drop to zero.
    device().finishPlaying();
    EXPECT_EQ(m_player->soundingEffectCount(), 0u);
    const std::vector<char> track = reference(SHORT_SOUND);
    EXPECT_TRUE(device().playedBytes(players[1]) == track) << "an effect sounds its whole decoded sound";
    // The oldest effect was closed before the device finished any of its sound, so nothing was
    // recorded as played.
    EXPECT_THAT(device().playedBytes(players[0]), IsEmpty());
}

TEST_F(OpenSLAudioPlayerTest, ALoopingEffectSoundsUntilStoppedByItsId) {
    const unsigned int loop = m_player->playEffect(SHORT_SOUND, true);
    const int player = lastPlayer();
    const unsigned int once = m_player->playEffect(SHORT_SOUND, false);
    // The effect played once ends in the first round, while the looping one completes a whole pass
    // in each, giving three times the decoded size.
    for (int i = 0; i < 3; ++i) device().finishPlaying();
    EXPECT_EQ(device().playedBytes(player).size(), 3 * reference(SHORT_SOUND).size());
    EXPECT_EQ(m_player->soundingEffectCount(), 1u);

    // The id belongs to an effect that has already ended, so stopping it must leave the looping
    // one alone.
    m_player->stopEffect(once);
    EXPECT_EQ(m_player->soundingEffectCount(), 1u);
    m_player->stopEffect(loop);
    EXPECT_EQ(m_player->soundingEffectCount(), 0u);
    EXPECT_FALSE(device().player(player).open);
}

TEST_F(OpenSLAudioPlayerTest, ASoundThatCannotBeReadLogsOneLineAndPlaysNothing) {
    std::ifstream file(m_assets + "/" + SHORT_SOUND, std::ios::binary);
    const std::string valid{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Together with the absent file, these give three ways to fail: nothing to open, the right
    // first four bytes followed by junk, and a real file that breaks off after 300 bytes.
    writeAsset("audio/noise.ogg", "OggS but nothing more");
    writeAsset("audio/cut.ogg", std::string(valid.data(), 300));
    for (const char* path : {"audio/missing.ogg", "audio/noise.ogg", "audio/cut.ogg"}) {
        // Every path is requested four times, by preload, single effect, looping effect and music,
        // and still gets one log line, so a failure has to be remembered across all these calls.
        m_player->preloadEffect(path);
        EXPECT_EQ(m_player->playEffect(path, false), 0u) << path;
        EXPECT_EQ(m_player->playEffect(path, true), 0u) << path;
        m_player->playBackgroundMusic(path, true);
        EXPECT_FALSE(m_player->isBackgroundMusicPlaying()) << path;
        EXPECT_EQ(audioLogLinesAbout(path), 1u) << path;
    }
    EXPECT_THAT(device().plays(), IsEmpty());
    // Id 1 shows that the failed requests used up no ids; 0 is kept for "nothing plays".
    EXPECT_EQ(m_player->playEffect(SHORT_SOUND, false), 1u) << "the game plays on";
}

// The platform refuses the sound's PCM (here its rate): nothing sounds, one line says so, however
// often the game asks, and the other sounds play on.
TEST_F(OpenSLAudioPlayerTest, ASoundThePlatformRefusesLogsOneLineAndTheOthersPlayOn) {
    constexpr const char* REFUSED = "audio/slow.ogg";
    std::ifstream file(m_assets + "/" + SHORT_SOUND, std::ios::binary);
    writeAsset(REFUSED, withSampleRate(
                            {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, 22050));
    // A rewrite that returned an empty string would also end here. Decoding must succeed, so that
    // the refusal below can come only from the platform.
    ASSERT_FALSE(reference(REFUSED).empty()) << "the slower sound still decodes";

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_player->playEffect(REFUSED, false), 0u);
        m_player->playBackgroundMusic(REFUSED, true);
        EXPECT_FALSE(m_player->isBackgroundMusicPlaying());
    }
    // Six requests, three as an effect and three as music, share this single line.
    EXPECT_EQ(audioLogLinesAbout(REFUSED), 1u);
    EXPECT_THAT(device().plays(), IsEmpty());
    EXPECT_EQ(device().openPlayerCount(), 0) << "a refused sound holds no player";

    EXPECT_NE(m_player->playEffect(SHORT_SOUND, false), 0u);
    m_player->playBackgroundMusic(SHORT_SOUND, true);
    EXPECT_TRUE(m_player->isBackgroundMusicPlaying());
    EXPECT_EQ(device().plays().size(), 2u);
}

TEST_F(OpenSLAudioPlayerTest, WithoutAnAssetManagerNothingPlaysAndTheReasonIsLogged) {
    // The file is still in the folder and the player was made while the manager was set, so the
    // failure shows that the manager is looked up when a sound is needed.
    engine::setPhoneAssetManager(nullptr);
    EXPECT_EQ(m_player->playEffect(SHORT_SOUND, false), 0u);
    EXPECT_EQ(audioLogLinesAbout(SHORT_SOUND), 1u);
    EXPECT_THAT(device().plays(), IsEmpty());
}

// Does not use the fixture, whose setup needs a working player. The test takes the one allowed
// engine itself, so that create() must return null and log a single line.
TEST(OpenSLAudioPlayerStartTest, NoPlayerWhereTheEngineCannotStart) {
    device().reset();
    ASSERT_TRUE(engine::installPhoneLog());
    // The name comes from the engine class, so both sides load the same library and share its
    // limit of one engine.
    void* library = dlopen(engine::OpenSLEngine::LIBRARY, RTLD_LAZY);
    ASSERT_NE(library, nullptr);
    auto createEngine = reinterpret_cast<slCreateEngineFunction>(dlsym(library, "slCreateEngine"));
    SLObjectItf taken = nullptr;
    ASSERT_EQ(createEngine(&taken, 0, nullptr, 0, nullptr, nullptr), SL_RESULT_SUCCESS);

    EXPECT_EQ(OpenSLAudioPlayer::create(), nullptr) << "the platform allows one engine";
    EXPECT_EQ(device().logLines().size(), 1u);
    (*taken)->Destroy(taken);
    // The engine object was destroyed just before, as its function table lies in the library that
    // is unloaded here.
    dlclose(library);
    engine::setLogWriter(nullptr);
}

}  // namespace
