/*
 * Synthesises music and effects from simple oscillators and filtered noise and writes them as Ogg
 * Vorbis files. writeSounds walks the asset catalogue and runs the recipe stored under each name;
 * a recipe mixes notes into a Track or StereoTrack and returns samples whose loudest one sits at
 * full scale. The music is then raised to a target RMS under a limiter. writeMastered scales the
 * samples to the peak chosen for that name, encodes them, decodes the file to measure its real
 * peak, and encodes again with the correction. Noise seeds are fixed, so repeated runs synthesise
 * the same samples.
 */
#include "Sound.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "resources/AssetCatalog.h"
#include "resources/ResourceName.h"

namespace assetgen {

namespace {

using Wave = std::function<double(double phase)>;  // phase in cycles

// duty is the part of a cycle spent at +1: with 0.25, phases 0 to 0.25 give +1 and the rest give
// -1. Phase must not be negative, since fmod would keep the sign.
double square(double phase, double duty) { return std::fmod(phase, 1.0) < duty ? 1.0 : -1.0; }
// Rises from -1 at phase 0 to 1 at phase 0.5 and falls back to -1. It does not start at zero, so a
// note depends on the envelope's attack to begin without a click.
double triangle(double phase) {
    const double p = std::fmod(phase, 1.0);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// A xorshift generator: the same seed gives the same sequence, which keeps the sounds reproducible
// and lets both stereo sides draw identical noise.
class Noise {
  public:
    // Xorshift would stay at zero forever from a zero state, so the lowest bit is forced on. An
    // even seed therefore gives the same noise as the odd one after it: 8 and 9 both start from 9.
    explicit Noise(std::uint32_t seed) : m_state(seed | 1) {}
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The low 16 bits are mapped to [-1, 1): 0 gives -1, 32768 gives 0 and 65535 gives just
        // under 1.
        return (m_state & 0xffff) / 32768.0 - 1.0;
    }

  private:
    std::uint32_t m_state;
};

// Equal temperament around MIDI note 69 at 440 Hz, twelve steps to the octave: 81 gives 880 Hz and
// 57 gives 220 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double peakOf(const std::vector<float>& samples) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    return top;
}

void scaleToPeak(std::vector<float>& samples, double peak) {
    const double top = peakOf(samples);
    // A silent or empty buffer has no peak to scale from and stays as it is; dividing by its zero
    // peak would fill it with NaN.
    if (top > 0)
        for (float& s : samples) s = static_cast<float>(s * (peak / top));
}

// A buffer that notes are mixed into.
class Track {
  public:
    // The argument's type chooses the constructor: a double is a length in seconds, a size_t a
    // number of samples. A plain int converts equally well to both and does not compile, hence the
    // casts at the callers that need an exact count.
    explicit Track(double seconds) : m_samples(static_cast<size_t>(seconds * SAMPLE_RATE), 0.f) {}
    explicit Track(size_t count) : m_samples(count, 0.f) {}

    // A tone from start for length seconds, frequency sweeping from f0 to f1, with a short attack and
    // an exponential decay; the release always ends at zero inside the note.
    void tone(double start, double length, double f0, double f1, double gain,
              const std::function<double(double)>& wave, double decay = 6.0) {
        const size_t first = static_cast<size_t>(start * SAMPLE_RATE);
        const size_t count = static_cast<size_t>(length * SAMPLE_RATE);
        double phase = 0;
        // A note reaching past the end of the buffer is cut there, and with it its release, so
        // recipes make the buffer a little longer than their last note.
        for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            const double t = static_cast<double>(i) / count;
            // The sweep is geometric, so pitch moves by equal intervals in equal times: from 90 to
            // 400 Hz it passes about 190 Hz halfway, not 245. Both frequencies must be above zero.
            const double f = f0 * std::pow(f1 / f0, t);
            // Phase is accumulated sample by sample; computing it as frequency times time would
            // make the waveform run at the wrong pitch during a sweep.
            phase += f / SAMPLE_RATE;
            m_samples[first + i] += static_cast<float>(gain * wave(phase) * envelope(i, count, decay));
        }
    }

    // Noise through a one-pole low-pass whose cutoff sweeps from c0 to c1 (0..1).
    void noise(double start, double length, double c0, double c1, double gain, std::uint32_t seed,
               double decay = 5.0) {
        Noise n(seed);
        const size_t first = static_cast<size_t>(start * SAMPLE_RATE);
        const size_t count = static_cast<size_t>(length * SAMPLE_RATE);
        double y = 0;
        for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            const double t = static_cast<double>(i) / count;
            const double c = c0 + (c1 - c0) * t;
            // y moves by the fraction c towards the new noise value. At c = 1 the noise passes
            // unfiltered; the smaller c is, the duller and quieter the result, so a sweep changes
            // loudness as well as tone.
            y += c * (n.next() - y);
            m_samples[first + i] += static_cast<float>(gain * y * envelope(i, count, decay));
        }
    }

    // Scaled so that the loudest sample sits at full scale; the master sets the level.
    std::vector<float> finish() {
        // Scales the track in place and returns a copy. Because of this, the gains within a recipe
        // matter only relative to each other.
        scaleToPeak(m_samples, 1.0);
        return m_samples;
    }
    const std::vector<float>& samples() const { return m_samples; }

  private:
    static double envelope(size_t i, size_t count, double decay) {
        // The ramps last 4 ms (about 176 samples) and 10 ms (441 samples), but at most a quarter
        // of the note each, so they cannot overlap. A 0.03 s hit has about 1323 samples, which
        // shortens its release to about 330.
        const double attack = std::min<double>(0.004 * SAMPLE_RATE, count / 4.0);
        const double release = std::min<double>(0.01 * SAMPLE_RATE, count / 4.0);
        // decay is the number of e-foldings over the whole note, whatever its length: 6 leaves
        // about 0.25 percent of the level at the end, 2 leaves about 13.5 percent.
        double e = std::exp(-decay * static_cast<double>(i) / count);
        if (i < attack) e *= i / attack;
        // i stays below count in both callers, so the unsigned subtraction cannot wrap and count
        // is not zero.
        if (count - i < release) e *= (count - i) / release;
        return e;
    }

    std::vector<float> m_samples;
};

// Two tracks, each voice placed between them by its pan (-1 left, 1 right, at constant power).
class StereoTrack {
  public:
    explicit StereoTrack(size_t count) : m_left(count), m_right(count) {}

    void tone(double pan, double start, double length, double f0, double f1, double gain,
              const std::function<double(double)>& wave, double decay = 6.0) {
        // Both sides get the same waveform at the same time and differ just in gain, which is what
        // places the voice between them.
        m_left.tone(start, length, f0, f1, gain * leftGain(pan), wave, decay);
        m_right.tone(start, length, f0, f1, gain * rightGain(pan), wave, decay);
    }
    void noise(double pan, double start, double length, double c0, double c1, double gain, std::uint32_t seed,
               double decay = 6.0) {
        // The shared seed matters: with different noise on each side the hit would spread out
        // instead of standing at its pan position.
        m_left.noise(start, length, c0, c1, gain * leftGain(pan), seed, decay);
        m_right.noise(start, length, c0, c1, gain * rightGain(pan), seed, decay);
    }

    // Interleaved left, right, the loudest sample at full scale.
    std::vector<float> finish() const {
        // Reads the unscaled samples instead of calling finish() on each track: scaling the sides
        // separately would undo the balance set by the pans.
        const std::vector<float>&left = m_left.samples(), &right = m_right.samples();
        std::vector<float> both(left.size() * 2);
        for (size_t i = 0; i < left.size(); ++i) {
            both[2 * i] = left[i];
            both[2 * i + 1] = right[i];
        }
        scaleToPeak(both, 1.0);
        return both;
    }

  private:
    // The factor of root two makes both gains 1 in the middle, so a centred voice keeps its given
    // gain. The squares of the two gains add up to 2 at every pan: 0.55 gives about 0.49 left and
    // 1.33 right, and -1 gives 1.41 and 0.
    static double leftGain(double pan) { return std::cos((pan + 1) * M_PI / 4) * M_SQRT2; }
    static double rightGain(double pan) { return std::sin((pan + 1) * M_PI / 4) * M_SQRT2; }

    Track m_left, m_right;
};

const auto SQUARE = [](double p) { return square(p, 0.5); };
const auto PULSE = [](double p) { return square(p, 0.25); };
const auto TRIANGLE = [](double p) { return triangle(p); };
const auto SINE = [](double p) { return std::sin(2 * M_PI * p); };

// Levels for the mix: the mixer adds every voice into one 16-bit output, where the music plays under
// several effects at once (a dash, its kills, a bottle, the death warning) and nothing limits the sum.
// The effects peak low enough that such a pile-up stays under full scale; the music is as loud, over
// a run, as the effects are.
constexpr double EFFECT_PEAK = 0.28;  // -11 dBFS
// The dash and its hits come in bunches: a dash through a row of monsters starts one of each per
// monster a few frames apart.
constexpr double STRIKE_PEAK = 0.22;        // -13 dBFS
constexpr double DEATH_WARNING_PEAK = 0.2;  // -14 dBFS: it loops under everything else
// loudened aims for this average level, while MUSIC_CEILING bounds the peaks both in its limiter
// and in the final mastering.
constexpr double MUSIC_RMS = 0.1;           // -20 dBFS, -22 dBFS at the game's music volume
constexpr double MUSIC_CEILING = 0.3;       // -10.5 dBFS: its drum hits are held under it

// Loops start and end in silence so that they join without a click.
constexpr double LEAD_IN = 0.01;

// Where the voices of the music stand: bass and drums in the middle, the chord notes on either side,
// the tune a little to the left.
constexpr double CENTRE = 0, HATS = 0.35, ARPEGGIO = 0.55, TUNE = -0.3;

// 16 bars at 120 beats per minute: 32 s, every note released before the next beat. In stereo.
std::vector<float> music() {
    constexpr double BEAT = 0.5;
    constexpr int BARS = 16;
    // 16 bars of 4 beats of 0.5 s make 32 s, or 1,411,200 frames. The count is given exactly so
    // that the loop keeps its tempo at the join.
    StereoTrack t(static_cast<size_t>(BARS * 4 * BEAT * SAMPLE_RATE));
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};  // C Am F G
    // MIDI notes in steps of half a beat, with 0 for a rest. A row covers two bars of eight steps,
    // so the two rows together span one round of the four chords.
    const int melody[2][16] = {{72, 0, 76, 79, 77, 76, 74, 0, 72, 74, 76, 0, 79, 77, 76, 74},
                               {76, 0, 77, 79, 81, 79, 77, 76, 74, 0, 72, 74, 71, 0, 74, 0}};
    for (int bar = 0; bar < BARS; ++bar) {
        const int* chord = chords[bar % 4];
        const double barStart = LEAD_IN + bar * 4 * BEAT;
        for (int beat = 0; beat < 4; ++beat) {
            const double s = barStart + beat * BEAT;
            // The bass plays the chord's root two octaves down on the beat and one octave down
            // half a beat later. A length of 0.45 beats is 0.225 s, which ends before the next
            // bass note at 0.25 s.
            t.tone(CENTRE, s, BEAT * 0.45, noteHz(chord[0] - 24), noteHz(chord[0] - 24), 0.5, TRIANGLE, 2.0);
            t.tone(CENTRE, s + BEAT / 2, BEAT * 0.45, noteHz(chord[0] - 12), noteHz(chord[0] - 12), 0.35,
                   TRIANGLE, 2.0);
            // The gain is zero on the second and fourth beats, so this hit sounds on the first and
            // third; the longer one below fills the other two.
            t.noise(CENTRE, s, 0.05, 0.9, 0.3, beat % 2 ? 0.0 : 0.5, 7 + bar * 4 + beat, 8);
            t.noise(HATS, s + BEAT / 2, 0.03, 1.0, 1.0, 0.18, 99 + bar * 4 + beat, 10);
            if (beat % 2) t.noise(CENTRE, s, 0.12, 0.6, 0.2, 0.35, 31 + bar, 6);
            for (int k = 0; k < 2; ++k) {
                // Counts half beats through the three chord notes, an octave up: 0, 1, 2, 0, 1, 2,
                // 0, 1 within a bar. Even steps sound on the left and odd ones on the right.
                const int note = chord[(beat * 2 + k) % 3] + 12;
                t.tone(k ? ARPEGGIO : -ARPEGGIO, s + k * BEAT / 2, BEAT * 0.4, noteHz(note), noteHz(note),
                       0.08, PULSE, 4.0);
            }
        }
        // The first four bars are accompaniment alone. The tune then fills the remaining twelve,
        // three passes through both rows.
        if (bar >= 4) {
            const int* line = melody[(bar / 2) % 2];
            for (int step = 0; step < 8; ++step) {
                // bar / 2 picks the row and bar % 2 its half: bar 7 reads steps 8 to 15 of the
                // second row. The last step of bar 15 ends at 31.985 s, leaving the end of the
                // loop silent.
                const int note = line[(bar % 2) * 8 + step];
                if (note)
                    t.tone(TUNE, barStart + step * BEAT / 2, BEAT * 0.45, noteHz(note), noteHz(note), 0.2,
                           SQUARE, 2.5);
            }
        }
    }
    return t.finish();
}

// Two falling beeps a quarter of a second apart, each with a low thump under it. The second ends
// at 0.44 s, so the rest of the second is silence before the loop repeats.
std::vector<float> deathWarning() {
    Track t(static_cast<size_t>(SAMPLE_RATE));  // exactly one second, loops
    t.tone(LEAD_IN, 0.18, noteHz(81), noteHz(81), 0.6, SQUARE, 3);
    t.tone(LEAD_IN + 0.25, 0.18, noteHz(76), noteHz(76), 0.6, SQUARE, 3);
    t.tone(LEAD_IN, 0.12, 70, 45, 0.8, SINE, 4);
    t.tone(LEAD_IN + 0.25, 0.12, 70, 45, 0.6, SINE, 4);
    return t.finish();
}

// Maps asset names to functions, so a sound is synthesised when writeSounds calls its entry. The
// keys must match the catalogue's names exactly.
std::map<std::string, std::function<std::vector<float>()>> recipes() {
    using R = std::function<std::vector<float>()>;
    std::map<std::string, R> r;
    r["audio/background.ogg"] = music;
    r["audio/death_coming.ogg"] = deathWarning;
    r["audio/button_click.ogg"] = [] {
        Track t(0.06);
        t.tone(0, 0.05, 1400, 900, 0.8, SQUARE, 8);
        return t.finish();
    };
    r["audio/rocket_launch.ogg"] = [] {
        Track t(1.3);
        t.noise(0, 1.3, 0.05, 0.5, 1.0, 11, 1.5);
        t.tone(0, 1.2, 90, 400, 0.3, SQUARE, 2);
        return t.finish();
    };
    r["audio/hero_attack.ogg"] = [] {
        Track t(0.28);
        t.noise(0, 0.26, 0.08, 0.7, 1.0, 21, 3);
        return t.finish();
    };
    r["audio/hero_hurt.ogg"] = [] {
        Track t(0.35);
        t.tone(0, 0.32, 520, 160, 0.8, SQUARE, 3);
        t.noise(0, 0.1, 0.5, 0.2, 0.5, 5, 6);
        return t.finish();
    };
    r["audio/monster_hit_undead.ogg"] = [] {
        Track t(0.18);
        t.tone(0, 0.16, 220, 110, 0.9, SINE, 6);
        t.noise(0, 0.06, 0.9, 0.4, 0.6, 3, 8);
        return t.finish();
    };
    r["audio/monster_hit_dead.ogg"] = [] {
        Track t(0.45);
        t.noise(0, 0.2, 0.7, 0.1, 0.9, 8, 5);
        t.tone(0.02, 0.4, 700, 90, 0.6, SQUARE, 4);
        return t.finish();
    };
    r["audio/monster_defend.ogg"] = [] {
        Track t(0.5);
        // The partials stand at about 1 : 1.5 : 2.23, not at whole multiples of one base, which
        // gives a metallic ring instead of a plain note.
        for (double f : {1180.0, 1770.0, 2630.0}) t.tone(0, 0.48, f, f * 0.99, 0.4, SINE, 7);
        t.noise(0, 0.04, 1.0, 1.0, 0.5, 4, 6);
        return t.finish();
    };
    r["audio/monster_bullet.ogg"] = [] {
        Track t(0.22);
        t.tone(0, 0.2, 1600, 300, 0.8, SQUARE, 4);
        return t.finish();
    };
    r["audio/monster_laser.ogg"] = [] {
        Track t(0.65);
        t.tone(0, 0.62, 300, 900, 0.5, SQUARE, 1.5);
        // Detuned by 5 Hz at both ends of the sweep, this voice beats against the one above five
        // to six times a second.
        t.tone(0, 0.62, 305, 905, 0.4, PULSE, 1.5);
        return t.finish();
    };
    r["audio/monster_fireball.ogg"] = [] {
        Track t(0.55);
        t.noise(0, 0.5, 0.5, 0.08, 1.0, 13, 3);
        t.tone(0, 0.3, 200, 80, 0.4, TRIANGLE, 4);
        return t.finish();
    };
    r["audio/prop_coin.ogg"] = [] {
        Track t(0.4);
        t.tone(0, 0.08, noteHz(83), noteHz(83), 0.6, PULSE, 2);
        t.tone(0.07, 0.3, noteHz(88), noteHz(88), 0.6, PULSE, 4);
        return t.finish();
    };
    r["audio/prop_life.ogg"] = [] {
        Track t(0.65);
        const int notes[] = {72, 76, 79, 84};
        // Notes start every 0.1 s but last 0.25 s, so neighbours overlap and blend into a chord.
        // The last ends at 0.55 s, inside the buffer.
        for (int i = 0; i < 4; ++i) t.tone(i * 0.1, 0.25, noteHz(notes[i]), noteHz(notes[i]), 0.5, SQUARE, 3);
        return t.finish();
    };
    r["audio/prop_bomb.ogg"] = [] {
        Track t(1.1);
        t.noise(0, 1.05, 0.6, 0.03, 1.0, 17, 4);
        t.tone(0, 0.6, 120, 40, 0.8, SINE, 4);
        return t.finish();
    };
    r["audio/quest_finished.ogg"] = [] {
        Track t(1.3);
        const int notes[] = {67, 72, 76, 79};
        for (int i = 0; i < 4; ++i) t.tone(i * 0.12, 0.2, noteHz(notes[i]), noteHz(notes[i]), 0.5, SQUARE, 2);
        for (int n : {72, 76, 79, 84}) t.tone(0.5, 0.75, noteHz(n), noteHz(n), 0.3, PULSE, 2.5);
        return t.finish();
    };
    r["audio/game_over.ogg"] = [] {
        Track t(2.0);
        const int notes[] = {72, 71, 70, 69};
        // The loop plays the first three notes; the fourth is held for 1.05 s below and slides
        // down a semitone, together with a bass note doing the same.
        for (int i = 0; i < 3; ++i)
            t.tone(i * 0.3, 0.28, noteHz(notes[i]), noteHz(notes[i]), 0.5, SQUARE, 1.5);
        t.tone(0.9, 1.05, noteHz(notes[3]), noteHz(notes[3] - 1), 0.5, SQUARE, 2);
        t.tone(0.9, 1.05, noteHz(45), noteHz(44), 0.5, TRIANGLE, 2);
        return t.finish();
    };
    r["audio/result_coin.ogg"] = [] {
        Track t(0.85);
        for (int i = 0; i < 8; ++i)
            t.tone(i * 0.09, 0.12, noteHz(84 + (i % 2) * 4), noteHz(84 + (i % 2) * 4), 0.5, PULSE, 3);
        return t.finish();
    };
    return r;
}

double rmsOf(const std::vector<float>& samples) {
    double sum = 0;
    // Squares are summed in double, because a float total would lose the small terms over the
    // music's millions of samples.
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// A soft knee: what rises above half the ceiling is bent towards it, never past it.
float limited(double x, double ceiling) {
    // With a ceiling of 0.3 the knee is 0.15: an input of 0.1 passes unchanged, while 0.3 becomes
    // 0.15 + 0.15 * tanh(1), about 0.264. The curve has slope 1 at the knee, so there is no corner
    // there.
    const double knee = ceiling / 2, size = std::fabs(x);
    if (size <= knee) return static_cast<float>(x);
    return static_cast<float>(
        std::copysign(knee + (ceiling - knee) * std::tanh((size - knee) / (ceiling - knee)), x));
}

// Writes to a new buffer, so that loudened can try one gain after another on the same unlimited
// samples.
std::vector<float> amplified(const std::vector<float>& samples, double gain, double ceiling) {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = limited(samples[i] * gain, ceiling);
    return out;
}

// Loud enough to reach the RMS, its peaks limited under the ceiling: the gain is found by halving.
std::vector<float> loudened(const std::vector<float>& samples, double rms, double ceiling) {
    // Halving works because the RMS never falls as the gain grows. Limiting lowers the RMS in a
    // way that has no simple inverse, so the gain is searched for instead of computed. Thirty
    // steps narrow the range of 64 to less than a millionth; a gain above 64 cannot be found.
    double low = 0, high = 64;
    for (int i = 0; i < 30; ++i) {
        const double gain = (low + high) / 2;
        (rmsOf(amplified(samples, gain, ceiling)) < rms ? low : high) = gain;
    }
    return amplified(samples, low, ceiling);
}

// Comparisons are by text, since name is a std::string. A name without a case of its own gets
// EFFECT_PEAK.
double masterPeak(const std::string& name) {
    if (name == ResourceName::Audio::BACKGROUND) return MUSIC_CEILING;
    if (name == ResourceName::Audio::DEATH_COMING) return DEATH_WARNING_PEAK;
    for (const char* strike : {ResourceName::Audio::HERO_ATTACK, ResourceName::Audio::MONSTER_HIT_UNDEAD,
                               ResourceName::Audio::MONSTER_HIT_DEAD, ResourceName::Audio::MONSTER_DEFEND})
        if (name == strike) return STRIKE_PEAK;
    return EFFECT_PEAK;
}

double decodedPeak(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error("cannot decode " + path);
    double top = 0;
    int section = 0;
    float** pcm = nullptr;
    const int channels = ov_info(&file, -1)->channels;
    // ov_read_float returns the frames read per channel and 0 at the end of the stream. Its floats
    // are not clipped to [-1, 1], so overshoot is measured in full.
    for (long count; (count = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < count; ++i) top = std::max(top, static_cast<double>(std::fabs(pcm[c][i])));
    ov_clear(&file);
    return top;
}

// The encoder's ringing lifts the peaks of square waves and sharp attacks above those of the
// samples, so the level is set from what a player decodes: encode, measure, correct once.
void writeMastered(std::vector<float> samples, int channels, double peak, const std::string& path) {
    scaleToPeak(samples, peak);
    writeOggVorbis(samples, channels, path);
    // The peak aimed at is lowered by the overshoot just measured: if 0.28 was wanted and 0.35
    // decoded, the samples are scaled to 0.28 * 0.28 / 0.35 = 0.224. The second encoding
    // overwrites the first.
    scaleToPeak(samples, peakOf(samples) * peak / decodedPeak(path));
    writeOggVorbis(samples, channels, path);
}

}  // namespace

// Follows libvorbis's fixed order: set up the encoder, write the three headers, feed the audio in
// chunks, signal the end, then release the state. Samples go in as they are, so the caller sets
// the level.
void writeOggVorbis(const std::vector<float>& samples, int channels, const std::string& path) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, SAMPLE_RATE, 0.4f) != 0)
        throw std::runtime_error("vorbis encoder setup failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "korvalo assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4b6f7276);  // fixed serial: the files are reproducible

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    auto writePage = [&](const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // A Vorbis stream must begin with these three packets in this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing closes the header pages even though they are not full, because the audio has to
    // start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    constexpr size_t CHUNK = 4096;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool end = false;
    while (!end) {
        const size_t count = std::min(CHUNK, frames - done);
        // Submitting zero frames tells the encoder that the input has ended; it then releases its
        // remaining blocks and marks the last packet as the end of the stream. Empty input comes
        // here at once.
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // The encoder wants one array per channel, so interleaved frames are split: in stereo,
            // frame 5 comes from samples 10 and 11.
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // A chunk may complete several blocks or none, so the blocks are drained before more input
        // is given.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here because the bitrate manager hands the packets out
            // through vorbis_bitrate_flushpacket.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Takes out pages as they fill up, unlike the flush used for the headers, which
                // would waste space on many small pages.
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // With the input used up, this writes whatever is still held and ends the loop even when
        // no page carried the end mark.
        if (count == 0 && !end) {
            while (ogg_stream_flush(&stream, &page)) writePage(page);
            end = true;
        }
    }
    std::fclose(file);
    // Released in reverse order of setup: the block and the encoder state refer to info, so info
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

void writeSounds(const std::string& out) {
    const auto book = recipes();
    // The catalogue decides what is written: a listed sound without a recipe stops the run, and a
    // recipe that is not listed is not used.
    for (const char* name : AssetCatalog::sounds()) {
        auto it = book.find(name);
        if (it == book.end()) throw std::runtime_error(std::string("no recipe for ") + name);
        const std::string path = out + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<float> samples = it->second();
        const bool isMusic = name == std::string(ResourceName::Audio::BACKGROUND);
        // Limiting has to come before mastering, which only scales and so cannot change the
        // distance between average level and peaks.
        if (isMusic) samples = loudened(samples, MUSIC_RMS, MUSIC_CEILING);
        // music() is the one recipe that returns interleaved stereo; the others return mono, and a
        // wrong channel count would change both speed and content.
        writeMastered(std::move(samples), isMusic ? 2 : 1, masterPeak(name), path);
    }
}

}  // namespace assetgen
