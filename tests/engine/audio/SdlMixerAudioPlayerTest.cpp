/*
 * Encodes a short tone to a temporary Ogg file and plays it through the mixer on SDL's dummy
 * driver, so decoding is real but nothing is heard. The files are made once for the whole suite
 * and removed after it, while each test creates its own player. Playback is judged by ids, playing
 * flags and the text logged to stderr.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/SdlMixerAudioPlayer.h"

namespace {

// A mono sine tone encoded as Ogg Vorbis, so the test decodes a real file.
void writeOggTone(const std::string& path, float seconds) {
    // The setup follows this order because the analysis state refers to the info and the block to
    // the analysis state; the clearing at the end runs the other way.
    vorbis_info info;
    vorbis_info_init(&info);
    ASSERT_EQ(vorbis_encode_init_vbr(&info, 1, 22050, 0.3f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    std::ofstream out(path, std::ios::binary);
    ogg_page page;
    // A page points into buffers owned by the stream, so it is written out before the next libogg
    // call on that stream.
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder needs the three headers first and in this order. The flush that follows closes
    // their last page early, so that audio starts on a fresh page as Vorbis in Ogg requires.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) writePage();

    const int total = static_cast<int>(seconds * 22050);
    // Two seconds make 44100 samples: 43 blocks of 1024 and one of 68. One more pass follows with
    // a count of 0, which tells libvorbis that the input has ended; adding 1 then ends the loop.
    for (int done = 0; done <= total;) {
        const int count = std::min(1024, total - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i)
                buffer[0][i] = 0.3f * std::sin(static_cast<float>(done + i) * 0.06f);
        }
        vorbis_analysis_wrote(&dsp, count);
        done += count > 0 ? count : 1;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) writePage();
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) writePage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

class SdlMixerAudioPlayerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Tests must not make noise on a developer's speakers, nor need a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run side by side from sharing, and removing,
        // one directory.
        s_dir = std::filesystem::temp_directory_path() / ("korvalo-audio-" + std::to_string(getpid()));
        std::filesystem::create_directories(s_dir);
        writeOggTone((s_dir / "tone.ogg").string(), 2.f);
        // Begins with the Ogg page marker, so a look at the first four bytes is not enough to
        // reject it.
        std::ofstream(s_dir / "broken.ogg") << "OggS but not really";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }
    static std::string path(const char* name) { return (s_dir / name).string(); }

    static std::filesystem::path s_dir;
};

std::filesystem::path SdlMixerAudioPlayerTest::s_dir;

TEST_F(SdlMixerAudioPlayerTest, FallsBackToTheDummyDriverWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    testing::internal::CaptureStderr();
    auto player = engine::SdlMixerAudioPlayer::create();
    const std::string log = testing::internal::GetCapturedStderr();
    // Put back before the first fatal check, which would otherwise leave the unknown driver set
    // for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(player);
    EXPECT_STREQ(player->getDriverName(), "dummy");
    EXPECT_NE(log.find("no sound device"), std::string::npos) << log;
    EXPECT_NE(player->playEffect(path("tone.ogg"), false), 0u);
}

TEST_F(SdlMixerAudioPlayerTest, MusicPlaysPausesAndStops) {
    auto player = engine::SdlMixerAudioPlayer::create();
    ASSERT_TRUE(player);
    EXPECT_STREQ(player->getDriverName(), "dummy");
    player->playBackgroundMusic(path("tone.ogg"), true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    // Paused counts as not playing, so this flag alone does not tell a paused track from a stopped
    // one.
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->stopBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioPlayerTest, EffectIdsStopTheirOwnSoundOnly) {
    auto player = engine::SdlMixerAudioPlayer::create();
    ASSERT_TRUE(player);
    // The same file is played twice, yet the ids must differ, or stopping one sound would reach
    // the other. The tone's two seconds keep the second one alive during the checks.
    const unsigned int looping = player->playEffect(path("tone.ogg"), true);
    const unsigned int once = player->playEffect(path("tone.ogg"), false);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(player->isEffectPlaying(looping));

    player->stopEffect(looping);
    EXPECT_FALSE(player->isEffectPlaying(looping));
    EXPECT_TRUE(player->isEffectPlaying(once));
    player->stopAllEffects();
    EXPECT_FALSE(player->isEffectPlaying(once));
}

TEST_F(SdlMixerAudioPlayerTest, UnreadableFilesLogAndPlayNothing) {
    auto player = engine::SdlMixerAudioPlayer::create();
    ASSERT_TRUE(player);
    testing::internal::CaptureStderr();
    const unsigned int id = player->playEffect(path("broken.ogg"), false);
    player->playBackgroundMusic(path("missing.ogg"), true);
    const std::string log = testing::internal::GetCapturedStderr();
    // Zero stands for an effect that did not start, which is why the other tests check for
    // anything but 0.
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_NE(log.find("broken.ogg"), std::string::npos) << log;
    EXPECT_NE(log.find("missing.ogg"), std::string::npos) << log;
}

}  // namespace
