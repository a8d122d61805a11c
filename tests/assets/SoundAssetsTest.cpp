/*
 * Decodes the first channel of each catalogued sound and measures its length, loudness and peak,
 * all on the decoded samples. The two sounds that loop are then checked at both ends as well.
 * Decoding is asserted first in each check, because the measurements need samples to work on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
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

// Peak relative to a full scale of 1.0: a top sample of 0.5 gives about -6 dB. Pure silence gives
// minus infinity, which the lower bound for effects rejects.
double peakDecibels(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    return 20.0 * std::log10(top);
}

// Mastered with headroom for the mix: the effects near -6 dBFS (the dash and its hits, which come in
// bunches, a little lower), the looping death warning lower still, the music well below.
TEST(SoundAssetsTest, EverySoundPeaksAtItsLevelBelowFullScale) {
    for (const char* name : AssetCatalog::sounds()) {
        SCOPED_TRACE(name);
        const std::optional<FirstChannel> d = decodedFirstChannel(assetfiles::path(name));
        ASSERT_TRUE(d);
        const double peak = peakDecibels(d->samples);
        // Wrapped in std::string to compare the text and not the pointers.
        if (std::string(name) == ResourceName::Audio::BACKGROUND) {
            EXPECT_LT(peak, -11.0);
        } else if (std::string(name) == ResourceName::Audio::DEATH_COMING) {
            EXPECT_LT(peak, -8.0);
        } else {
            // In amplitude this window runs from about 0.38 to 0.53.
            EXPECT_LT(peak, -5.5);
            EXPECT_GT(peak, -8.5);
        }
    }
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
