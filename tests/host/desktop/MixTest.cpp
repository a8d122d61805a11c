/*
 * Lets a bot play the game for a minute and sums, without a sound device, the samples the mixer
 * would put out, to check that none reaches full scale. Sound calls pass from the game through
 * AssetAudioPlayer and OncePerFrameEffects to OfflineMixer, which keeps one voice per playing
 * sound and moves them all on by one frame after each drawn frame. A separate test checks the
 * once-per-frame rule against a recording player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/top/NativeEntries.h"
#include "audio/OncePerFrameEffects.h"
#include "common/Autoplay.h"
#include "common/PlayerInput.h"
#include "desktop/AssetAudioPlayer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "support/DecodedSound.h"
#include "support/HeadlessLaunch.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
// 44100 / 60 is exactly 735, so the division drops nothing and the sound keeps step with the
// frames.
constexpr int SAMPLES_PER_FRAME = SAMPLE_RATE / 60;
// The desktop mixer's channels; an effect finding none free is not played.
constexpr std::size_t MIXER_CHANNELS = 32;
// Full scale of the 16-bit output.
constexpr float FULL_SCALE = 32767.f / 32768.f;

// The mixer's volume steps (0 to 128).
float mixerVolume(float volume) { return std::lround(std::clamp(volume, 0.f, 1.f) * 128.f) / 128.f; }

// An audio player that plays nothing live: it renders, frame by frame, what the desktop mixer would
// put out for the calls made so far, and counts the samples that reach full scale.
class OfflineMixer : public engine::AudioPlayer {
  public:
    void preloadBackgroundMusic(const std::string& path) override { sound(path); }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        // A new track replaces the old one from its first sample, and starts even if the music was
        // paused.
        m_music = {&sound(path), 0, loop};
        m_musicPaused = false;
    }
    void stopBackgroundMusic() override { m_music = {}; }
    void pauseBackgroundMusic() override { m_musicPaused = true; }
    void resumeBackgroundMusic() override { m_musicPaused = false; }
    bool isBackgroundMusicPlaying() const override { return m_music.pcm && !m_musicPaused; }
    void setBackgroundMusicVolume(float volume) override { m_musicVolume = mixerVolume(volume); }

    void preloadEffect(const std::string& path) override { sound(path); }
    unsigned int playEffect(const std::string& path, bool loop) override {
        // Ids are counted up before use and so start at 1, which leaves 0 to mean that nothing was
        // started.
        if (m_effects.size() == MIXER_CHANNELS) return 0;
        m_effects[++m_lastId] = {&sound(path), 0, loop};
        return m_lastId;
    }
    // Erasing an id that is not in the map does nothing, so stopping an effect that has already
    // ended, or id 0, is harmless.
    void stopEffect(unsigned int soundId) override { m_effects.erase(soundId); }
    void stopAllEffects() override { m_effects.clear(); }
    void setEffectsVolume(float volume) override { m_effectsVolume = mixerVolume(volume); }

    // One frame's samples after the calls made while it was drawn.
    void renderFrame() {
        for (int i = 0; i < SAMPLES_PER_FRAME; ++i) {
            // While paused, next() is not called, so the position stands still and the music
            // resumes where it stopped.
            float sum = m_musicPaused ? 0.f : m_musicVolume * m_music.next();
            for (auto& [id, voice] : m_effects) sum += m_effectsVolume * voice.next();
            ++m_samples;
            // The sum is not clamped, so the peak can go above 1 and show by how much the mix is
            // too loud.
            if (std::fabs(sum) >= FULL_SCALE) ++m_clipped;
            m_peak = std::max(m_peak, std::fabs(sum));
        }
        // Channels of ended effects are freed only here, after the whole frame. The voice count
        // below is taken afterwards, so an effect that ends within this frame is not in it.
        std::erase_if(m_effects, [](const auto& entry) { return entry.second.finished(); });
        m_mostVoices = std::max(m_mostVoices, m_effects.size());
    }

    long samples() const { return m_samples; }
    long clipped() const { return m_clipped; }
    float peak() const { return m_peak; }
    std::size_t mostVoices() const { return m_mostVoices; }

  private:
    struct Voice {
        const std::vector<float>* pcm = nullptr;
        std::size_t position = 0;
        bool loop = false;

        float next() {
            // Covers a voice without a sound, such as stopped music, and one whose sound is empty:
            // both give silence, so renderFrame needs no check of its own.
            if (finished()) return 0.f;
            const float sample = (*pcm)[position++];
            // With 3 samples a loop reads 0, 1, 2, 0 and never finishes; without the loop the
            // position stays at 3, which finished() reports.
            if (loop && position == pcm->size()) position = 0;
            return sample;
        }
        bool finished() const { return !pcm || position >= pcm->size(); }
    };

    // Decodes a path on first use and keeps the result. A failed decode is kept as an empty sound,
    // so it fails the test once and is silent from then on.
    const std::vector<float>& sound(const std::string& path) {
        auto found = m_sounds.find(path);
        if (found == m_sounds.end()) {
            std::optional<FirstChannel> decoded = decodedFirstChannel(path);
            found =
                m_sounds.emplace(path, decoded ? std::move(decoded->samples) : std::vector<float>{}).first;
            EXPECT_FALSE(found->second.empty()) << path;
        }
        return found->second;
    }

    // Voices point into these vectors. A std::map does not move its elements when others are
    // added, so the pointers stay valid while new sounds load.
    std::map<std::string, std::vector<float>> m_sounds;
    Voice m_music;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    std::map<unsigned int, Voice> m_effects;
    unsigned int m_lastId = 0;
    long m_samples = 0;
    long m_clipped = 0;
    float m_peak = 0.f;
    std::size_t m_mostVoices = 0;
};

// Passes the bot's touches, tilts and back key to NativeEntries, through which the test also
// creates the surface and draws the frames.
class NativeEntriesInput : public PlayerInput {
  public:
    void touchBegan(float x, float y) override { NativeEntries::touchesBegin({{0, x, y}}); }
    void touchEnded(float x, float y) override { NativeEntries::touchesEnd({{0, x, y}}); }
    void tilt(float x) override { NativeEntries::accelerometer(x, 0.f, -1.f, 0.0); }
    void back() override { NativeEntries::keyDown(NativeEntries::KEYCODE_BACK); }
};

TEST(MixTest, AnEffectStartsOncePerFrameAndTheRepeatSharesItsId) {
    engine::RecordingAudioPlayer played;
    OncePerFrameEffects effects(played);
    const unsigned int first = effects.playEffect("audio/monster_defend.ogg", false);
    EXPECT_EQ(effects.playEffect("audio/monster_defend.ogg", false), first);
    EXPECT_NE(effects.playEffect("audio/monster_defend.ogg", true), first);
    EXPECT_NE(effects.playEffect("audio/hero_attack.ogg", false), first);
    // Running the main loop moves the director on to another frame, after which the same effect
    // may start again.
    engine::Director::getInstance().startAnimation();
    engine::Director::getInstance().mainLoop();
    EXPECT_NE(effects.playEffect("audio/monster_defend.ogg", false), first);
    // Three of the four calls for this path get through: the first, the looping one and the one in
    // the next frame. The repeat is dropped.
    EXPECT_EQ(played.count("playEffect", "audio/monster_defend.ogg"), 3u);
}

// A minute of autoplay from the title screen: launches, dashes, kills, hurts, bottles, the death
// warning, the result panel and its coins, with the music under all of it.
TEST(MixTest, ABusyMinuteOfPlayStaysBelowFullScale) {
    constexpr int FRAMES = 3600;
    const HeadlessLaunch launch;
    ASSERT_TRUE(launch.context);
    const VirtualClockInUse clock;
    InMemoryHost host;
    Host::setInstance(&host);
    // The desktop game's players over the mixer, as the executable stacks them.
    OfflineMixer mixer;
    OncePerFrameEffects effects(mixer);
    AssetAudioPlayer audio(effects);
    engine::AudioPlayer::setInstance(&audio);
    // A fixed seed gives the same sequence of lrand48-family numbers in each run.
    srand48(3);

    NativeEntries::surfaceCreated(HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    NativeEntriesInput input;
    Autoplay bot(input);
    for (int frame = 0; frame < FRAMES; ++frame) {
        // The order matters: the input comes before the frame it affects, and the samples are
        // rendered after the drawing, so an effect is heard in the frame that started it.
        bot.beforeFrame();
        NativeEntries::drawFrame();
        mixer.renderFrame();
    }
    NativeEntries::quit();
    // The players and the host are locals of this test, so the global pointers are cleared before
    // they go out of scope, and after quit() has run with them still in place.
    engine::AudioPlayer::setInstance(nullptr);
    Host::setInstance(nullptr);

    // These two checks guard the last one: a minute with little play or few overlapping effects
    // would stay below full scale without proving much.
    EXPECT_GE(bot.getTotals().results, 1) << "the minute holds a whole run";
    EXPECT_GE(mixer.mostVoices(), 4u) << "effects overlapped";
    EXPECT_EQ(mixer.clipped(), 0) << "of " << mixer.samples() << " samples; peak " << mixer.peak();
}

}  // namespace
