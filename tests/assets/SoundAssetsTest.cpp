#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AssetFiles.h"
#include "resources/AssetCatalog.h"
#include "resources/ResourceName.h"
#include "support/DecodedSound.h"

namespace {

// Root mean square of the samples. An empty vector gives NaN, for which no comparison holds, so
// the loudness check then fails.
double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundAssetsTest, EverySoundDecodesAndIsAudible) {
    ASSERT_EQ(AssetCatalog::sounds().size(), 18u);
    for (const char* name : AssetCatalog::sounds()) {
        SCOPED_TRACE(name);
        const std::optional<FirstChannel> d = decodedFirstChannel(assetfiles::path(name));
        ASSERT_TRUE(d);
        // The cast makes this a floating-point division; short effects would otherwise count as
        // zero seconds.
        const double seconds = static_cast<double>(d->samples.size()) / d->rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 40.0);
        EXPECT_GT(rms(d->samples), 0.02);
    }
}

double decibels(double level) { return 20.0 * std::log10(level); }

double peakOf(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    return top;
}

std::vector<float> samplesOf(const char* name) {
    const std::optional<FirstChannel> d = decodedFirstChannel(assetfiles::path(name));
    return d ? d->samples : std::vector<float>{};
}

// The music volume the game plays at (AudioUtil::playMusic); effects play at full volume.
constexpr double MUSIC_VOLUME = 0.8;

// Levels for the mix, with headroom: the effects well under full scale (the dash and its hits, which
// come in bunches, a little lower), the looping death warning lower still.
TEST(SoundAssetsTest, EverySoundPeaksAtItsLevelBelowFullScale) {
    namespace audio = ResourceName::Audio;
    const std::string strikes[] = {audio::HERO_ATTACK, audio::MONSTER_HIT_UNDEAD, audio::MONSTER_HIT_DEAD,
                                   audio::MONSTER_DEFEND};
    for (const char* name : AssetCatalog::sounds()) {
        SCOPED_TRACE(name);
        const double peak = decibels(peakOf(samplesOf(name)));
        const bool strike = std::find(std::begin(strikes), std::end(strikes), name) != std::end(strikes);
        const auto [low, high] = name == std::string(audio::BACKGROUND)     ? std::pair{-12.0, -9.5}
                                 : name == std::string(audio::DEATH_COMING) ? std::pair{-15.0, -13.0}
                                 : strike                                   ? std::pair{-14.5, -12.0}
                                                                            : std::pair{-12.0, -9.5};
        EXPECT_GT(peak, low);
        EXPECT_LT(peak, high);
    }
}

// Over a run the effects sound at about -23 dBFS RMS (measured through the mixer); the music, which
// plays all along, sits at about that level rather than far beneath them.
TEST(SoundAssetsTest, TheMusicAtItsVolumeIsAboutAsLoudAsTheEffectsOverARun) {
    const double level = decibels(MUSIC_VOLUME * rms(samplesOf(ResourceName::Audio::BACKGROUND)));
    EXPECT_GT(level, -24.0);
    EXPECT_LT(level, -20.0);
}

// The music's voices stand apart between the speakers (the bass and the drums in the middle, so the
// channels differ by much less than they agree, but plainly).
TEST(SoundAssetsTest, TheMusicIsInStereo) {
    const auto channels = decodedChannels(assetfiles::path(ResourceName::Audio::BACKGROUND));
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->size(), 2u);
    const std::vector<float>&left = channels->front(), &right = channels->back();
    std::vector<float> side(left.size());
    for (std::size_t i = 0; i < left.size(); ++i) side[i] = left[i] - right[i];
    EXPECT_GT(rms(side), 0.15 * rms(left));
}

// The worst moment of a run: a dash through a row of monsters, a kill every few frames, a bottle and a
// bomb, under the death warning and the music at its volume, wherever in the music it falls. The
// mixer adds them into one 16-bit output, so their sum must stay under full scale.
TEST(SoundAssetsTest, APileUpOfEffectsOverTheMusicStaysUnderFullScale) {
    namespace audio = ResourceName::Audio;
    const struct {
        const char* name;
        double at;  // seconds
    } pileUp[] = {
        {audio::DEATH_COMING, 0.0},       {audio::HERO_ATTACK, 0.0},       {audio::MONSTER_HIT_DEAD, 0.05},
        {audio::MONSTER_HIT_UNDEAD, 0.1}, {audio::MONSTER_HIT_DEAD, 0.15}, {audio::PROP_COIN, 0.2},
        {audio::MONSTER_HIT_DEAD, 0.25},  {audio::PROP_BOMB, 0.3},         {audio::HERO_ATTACK, 0.3}};
    constexpr int RATE = 44100;
    std::vector<float> effects(2 * RATE, 0.f);
    for (const auto& sound : pileUp) {
        const std::vector<float> samples = samplesOf(sound.name);
        ASSERT_FALSE(samples.empty()) << sound.name;
        const auto start = static_cast<std::size_t>(sound.at * RATE);
        for (std::size_t i = 0; i < samples.size() && start + i < effects.size(); ++i)
            effects[start + i] += samples[i];
    }
    const std::vector<float> music = samplesOf(audio::BACKGROUND);
    ASSERT_GT(music.size(), effects.size());
    double top = 0;
    for (std::size_t from = 0; from + effects.size() < music.size(); from += RATE / 8)
        for (std::size_t i = 0; i < effects.size(); ++i)
            top = std::max(top, std::fabs(effects[i] + MUSIC_VOLUME * music[from + i]));
    EXPECT_LT(decibels(top), -1.0);
}

// A loop joins without a click when it starts and ends near silence.
void expectLoops(const char* name, double minimumSeconds) {
    SCOPED_TRACE(name);
    const std::optional<FirstChannel> d = decodedFirstChannel(assetfiles::path(name));
    ASSERT_TRUE(d);
    EXPECT_GE(static_cast<double>(d->samples.size()) / d->rate, minimumSeconds);
    // At 44100 samples a second this is 88 samples, checked from the start and from the end alike.
    const size_t edge = static_cast<size_t>(d->rate / 500);  // 2 ms
    for (size_t i = 0; i < edge; ++i) {
        EXPECT_LT(std::fabs(d->samples[i]), 0.05f);
        EXPECT_LT(std::fabs(d->samples[d->samples.size() - 1 - i]), 0.05f);
    }
}

TEST(SoundAssetsTest, MusicAndDeathWarningLoopWithoutAClick) {
    expectLoops(ResourceName::Audio::BACKGROUND, 30.0);
    expectLoops(ResourceName::Audio::DEATH_COMING, 0.5);
}

}  // namespace
