/*
 * Drives the static AudioUtil functions against a recording player and an in-memory host, and
 * reads the outcome from the list of recorded calls. The saved sound and music switches are set
 * through GameSave, so the tests cover how AudioUtil consults them. The death warning gets the
 * closest look, since AudioUtil remembers its id and whether it is playing between calls. That
 * memory is static, so the fixture resets it along with the recorder before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "resources/ResourceName.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The saved sound and music switches, written to the store the real progress reads them from.
void setSavedSwitches(bool sound, bool music) {
    GameSave::getInstance()->enableSound(sound);
    GameSave::getInstance()->enableMusic(music);
}

const char* const CLICK = ResourceName::Audio::BUTTON_CLICK;
const char* const WARNING = ResourceName::Audio::DEATH_COMING;

class AudioUtilTest : public testing::Test {
  protected:
    void SetUp() override {
        // The doubles are installed before reset, which already writes the saved switches.
        Host::setInstance(&m_host);
        engine::AudioPlayer::setInstance(&m_player);
        reset();
    }
    void TearDown() override {
        // The installed pointers refer to members of this fixture, so they are withdrawn before
        // the members are destroyed.
        engine::AudioPlayer::setInstance(nullptr);
        Host::setInstance(nullptr);
    }

    // Also called inside a test to give each row of a table a clean start, with both switches on
    // and no warning remembered.
    void reset() {
        m_player.clear();
        setSavedSwitches(true, true);
        AudioUtil::m_deathSoundId = 0;
        AudioUtil::m_isDeathSoundPlaying = false;
    }

    // The operation names alone, in call order, for tests that do not care about paths or volumes.
    std::vector<std::string> operations() const {
        std::vector<std::string> names;
        for (const auto& call : m_player.calls()) names.push_back(call.operation);
        return names;
    }

    InMemoryHost m_host;
    engine::RecordingAudioPlayer m_player;
};

}  // namespace

TEST_F(AudioUtilTest, PreloadsTheMusicThenTheSeventeenEffectsWhateverTheSwitches) {
    // With both switches off, a preload that asked them would leave the list below short.
    setSavedSwitches(false, false);
    AudioUtil::preload();
    using namespace ResourceName::Audio;
    // Order matters in this comparison: the music comes first, followed by the seventeen effects,
    // which makes eighteen paths.
    std::vector<std::string> expected = {
        BACKGROUND,       BUTTON_CLICK,   ROCKET_LAUNCH,  HERO_ATTACK,   HERO_HURT,        MONSTER_HIT_UNDEAD,
        MONSTER_HIT_DEAD, MONSTER_DEFEND, MONSTER_BULLET, MONSTER_LASER, MONSTER_FIREBALL, PROP_COIN,
        PROP_LIFE,        PROP_BOMB,      QUEST_FINISHED, DEATH_COMING,  GAME_OVER,        RESULT_COIN};
    std::vector<std::string> paths;
    for (const auto& call : m_player.calls()) paths.push_back(call.path);
    EXPECT_THAT(paths, ElementsAreArray(expected));
    EXPECT_EQ(m_player.calls()[0].operation, "preloadBackgroundMusic");
    EXPECT_EQ(m_player.count("preloadEffect"), 17u);
}

// Each call asks the switches anew: the same call sounds or stays silent as the switch changes.
TEST_F(AudioUtilTest, EveryCallReadsItsSwitch) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*call)();
        bool soundSwitch;  // false: the music switch
        std::vector<std::string> whenOn;
    };
    const Case cases[] = {
        {"playSound", [] { AudioUtil::playSound(CLICK); }, true, {"setEffectsVolume", "playEffect"}},
        {"playDeathSound", [] { AudioUtil::playDeathSound(); }, true, {"setEffectsVolume", "playEffect"}},
        {"playMusic",
         [] { AudioUtil::playMusic(ResourceName::Audio::BACKGROUND); },
         false,
         {"setBackgroundMusicVolume", "playBackgroundMusic"}},
        {"resumeBgm", [] { AudioUtil::resumeBgm(); }, false, {"resumeBackgroundMusic"}},
    };
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            reset();
            // The other switch is set to the opposite value, so a call that asks the wrong one is
            // caught. For playMusic with on true, sound is off and music is on; if it read the
            // sound switch it would stay silent and fail.
            setSavedSwitches(c.soundSwitch ? on : !on, c.soundSwitch ? !on : on);
            c.call();
            // With its switch off a call must leave no trace at all, not even a volume change.
            EXPECT_EQ(operations(), on ? c.whenOn : std::vector<std::string>{})
                << c.name << (on ? " on" : " off");
        }
    }
}

TEST_F(AudioUtilTest, EffectsPlayOnceAtFullVolumeAndMusicLoopsAtEightTenths) {
    AudioUtil::playSound(CLICK);
    AudioUtil::playMusic(ResourceName::Audio::BACKGROUND);
    const auto& calls = m_player.calls();
    // Each play call records two operations, the volume and then the start, so the effect takes
    // entries 0 and 1 and the music entries 2 and 3.
    EXPECT_FLOAT_EQ(calls[0].volume, 1.f);
    EXPECT_EQ(calls[1].path, CLICK);
    EXPECT_FALSE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.8f);
    EXPECT_EQ(calls[3].path, ResourceName::Audio::BACKGROUND);
    EXPECT_TRUE(calls[3].loop);
}

TEST_F(AudioUtilTest, TheDeathWarningLoopsUntilItIsStopped) {
    AudioUtil::playDeathSound();
    ASSERT_EQ(m_player.playingEffects().size(), 1u);
    unsigned int id = m_player.playingEffects().begin()->first;
    EXPECT_EQ(m_player.playingEffects().begin()->second, WARNING);
    EXPECT_TRUE(m_player.calls().back().loop);
    // The remembered id must be the one the player handed out, since it is what the stop will use
    // later.
    EXPECT_EQ(AudioUtil::m_deathSoundId, id);
    EXPECT_TRUE(AudioUtil::m_isDeathSoundPlaying);

    // Sound is switched off while the warning still loops. The stop must work regardless, or the
    // loop could no longer be ended from here.
    setSavedSwitches(false, true);
    AudioUtil::stopDeathSound();
    EXPECT_THAT(m_player.playingEffects(), IsEmpty());
    EXPECT_EQ(m_player.calls().back().soundId, id);
    EXPECT_FALSE(AudioUtil::m_isDeathSoundPlaying);

    // The recorder is emptied first, so any call from a second stop would show up.
    m_player.clear();
    AudioUtil::stopDeathSound();
    EXPECT_THAT(m_player.calls(), IsEmpty());
}

TEST_F(AudioUtilTest, WithSoundOffTheWarningRecordsNothingAndItsStopDoesNothing) {
    setSavedSwitches(false, true);
    AudioUtil::playDeathSound();
    AudioUtil::stopDeathSound();
    EXPECT_THAT(m_player.calls(), IsEmpty());
    EXPECT_FALSE(AudioUtil::m_isDeathSoundPlaying);
    // The id keeps the zero that reset gave it, because no effect was started.
    EXPECT_EQ(AudioUtil::m_deathSoundId, 0u);
}

TEST_F(AudioUtilTest, ASecondWarningDoesNotLeaveTheFirstLoopingForGood) {
    AudioUtil::playDeathSound();
    AudioUtil::playDeathSound();
    // A single stop has to leave nothing playing after two starts. The test does not fix how,
    // whether by ending the first loop or by not starting a second.
    AudioUtil::stopDeathSound();
    EXPECT_THAT(m_player.playingEffects(), IsEmpty());
}

TEST_F(AudioUtilTest, LosingFocusStopsMusicAndEveryEffectAtOnce) {
    AudioUtil::playMusic(ResourceName::Audio::BACKGROUND);
    AudioUtil::playDeathSound();
    AudioUtil::playSound(CLICK);
    // Clears the recorded calls so that the list below holds what stopAll does and nothing from
    // the set-up.
    m_player.clear();
    AudioUtil::stopAll();
    EXPECT_THAT(operations(), ElementsAre("stopBackgroundMusic", "stopAllEffects"));
    EXPECT_FALSE(m_player.isBackgroundMusicPlaying());

    // stopAll must also forget the warning. If it were still held to be playing, this new start
    // could be swallowed; the count is 1 because the recorder was cleared above.
    AudioUtil::playDeathSound();
    EXPECT_EQ(m_player.count("playEffect", WARNING), 1u);
}

TEST_F(AudioUtilTest, PauseAndStopIgnoreTheSwitchesAndResumeWithMusicOffLeavesItPaused) {
    AudioUtil::playMusic(ResourceName::Audio::BACKGROUND);
    // The music is already playing when the switches go off, so what follows shows which calls
    // still get through.
    setSavedSwitches(false, false);
    AudioUtil::pauseBgm();
    AudioUtil::resumeBgm();
    EXPECT_FALSE(m_player.isBackgroundMusicPlaying());
    AudioUtil::stopBgm();
    // Pause and stop each reach the player once, while the resume between them is held back by the
    // music switch.
    EXPECT_EQ(m_player.count("pauseBackgroundMusic"), 1u);
    EXPECT_EQ(m_player.count("stopBackgroundMusic"), 1u);
    EXPECT_EQ(m_player.count("resumeBackgroundMusic"), 0u);
}
