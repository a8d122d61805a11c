#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "JavaRendererInput.h"
#include "JvmTest.h"
#include "NativeInit.h"
#include "audio/AudioUtil.h"
#include "common/Autoplay.h"
#include "common/ShownScreen.h"
#include "data/GameData.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/phone/OpenSLAudioPlayer.h"
#include "engine/platform/phone/PhoneFontTable.h"
#include "fakes/FakeAudioDevice.h"
#include "resources/ResourceName.h"
#include "support/AssetTree.h"
#include "support/DecodedSound.h"
#include "support/HeadlessLaunch.h"

namespace {

namespace fs = std::filesystem;

constexpr int FRAMES = 3600;
constexpr int BACK_KEY_AT = 1500;
// Where the game starts one effect twice in a frame, as monsters defending or dying together do: a
// run does not always happen to.
constexpr int DOUBLED_EFFECT_AT = 1000;
// A music buffer lasts about eleven frames, so the stand-in device plays at about the game's pace.
constexpr int FRAMES_PER_BUFFER = 11;

fake::AudioDevice& device() { return fake::AudioDevice::instance(); }

// Between the game and the player the platform installed: the sounds the game started, in order,
// and the same list without an effect started again in the frame it was started in.
class SoundTap : public engine::AudioPlayer {
  public:
    explicit SoundTap(engine::AudioPlayer& next) : m_next(next) {}

    void preloadBackgroundMusic(const std::string& path) override { m_next.preloadBackgroundMusic(path); }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        m_started.push_back(path);
        m_firstInTheirFrame.push_back(path);
        m_next.playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic() override { m_next.stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { m_next.pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { m_next.resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const override { return m_next.isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { m_next.setBackgroundMusicVolume(volume); }

    void preloadEffect(const std::string& path) override { m_next.preloadEffect(path); }
    unsigned int playEffect(const std::string& path, bool loop) override {
        m_started.push_back(path);
        if (m_startedIn.insert({engine::Director::getInstance().getTotalFrames(), path, loop}).second)
            m_firstInTheirFrame.push_back(path);
        const unsigned int id = m_next.playEffect(path, loop);
        m_refused += id == 0;
        return id;
    }
    void stopEffect(unsigned int soundId) override { m_next.stopEffect(soundId); }
    void stopAllEffects() override { m_next.stopAllEffects(); }
    void setEffectsVolume(float volume) override { m_next.setEffectsVolume(volume); }

    const std::vector<std::string>& started() const { return m_started; }
    const std::vector<std::string>& firstInTheirFrame() const { return m_firstInTheirFrame; }
    int refused() const { return m_refused; }

  private:
    engine::AudioPlayer& m_next;
    std::vector<std::string> m_started;
    std::vector<std::string> m_firstInTheirFrame;
    std::set<std::tuple<unsigned long, std::string, bool>> m_startedIn;
    int m_refused = 0;
};

// The game's sounds as libvorbisfile decodes them, by the path the game plays them under.
std::map<std::string, std::vector<char>> gameSounds() {
    std::map<std::string, std::vector<char>> sounds;
    for (const auto& entry : fs::directory_iterator(fs::path(KORVALO_ASSET_DIR) / "audio"))
        sounds["audio/" + entry.path().filename().string()] = decodedPcm(entry.path().string());
    return sounds;
}

// Which sound a player's first buffer is: a whole effect, or the opening buffer of a track.
std::string soundOf(const std::vector<char>& firstBuffer,
                    const std::map<std::string, std::vector<char>>& sounds) {
    std::vector<std::string> matches;
    for (const auto& [path, pcm] : sounds) {
        const bool whole = firstBuffer == pcm;
        const bool opening = firstBuffer.size() == engine::OpenSLAudioPlayer::MUSIC_BUFFER_BYTES &&
                             pcm.size() > firstBuffer.size() &&
                             std::equal(firstBuffer.begin(), firstBuffer.end(), pcm.begin());
        if (whole || opening) matches.push_back(path);
    }
    return matches.size() == 1 ? matches.front() : "(" + std::to_string(matches.size()) + " sounds match)";
}

// The sounds of the players the device opened from the play numbered `from` on, in opening order.
std::vector<std::string> soundsPlayedSince(std::size_t from) {
    const std::map<std::string, std::vector<char>> sounds = gameSounds();
    const std::vector<fake::Play> plays = device().plays();
    std::set<int> seen;
    std::vector<std::string> played;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        if (!seen.insert(plays[i].player).second || i < from) continue;
        played.push_back(soundOf(plays[i].bytes, sounds));
    }
    return played;
}

std::size_t countOf(const std::vector<std::string>& paths, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        paths.begin(), paths.end(), [&](const std::string& p) { return p.starts_with(prefix); }));
}

// The phone's system fonts, as the table finds them in the system's font folder.
void installSystemFonts(const fs::path& folder) {
    const fs::path liberation = "/usr/share/fonts/truetype/liberation";
    fs::copy_file(liberation / "LiberationSans-Regular.ttf", folder / "Roboto-Regular.ttf");
    fs::copy_file(liberation / "LiberationSans-Bold.ttf", folder / "Roboto-Bold.ttf");
    engine::PhoneFontTable::system().setDirectory(folder.string());
}

void handOverTheAssetManager() {
    JNIEnv* env = Jvm::env();
    jclass type = env->FindClass("android/content/res/AssetManager");
    ASSERT_NE(type, nullptr);
    jobject manager = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
    ASSERT_NE(manager, nullptr);
    Jvm::callVoid(ACTIVITY, "setAssetManager", "(Landroid/content/res/AssetManager;)V", manager);
}

// The device reset to read its assets from `assetRoot` through the asset manager alone (no asset
// folder is named), with the phone's system fonts and the virtual clock, as a phone launches.
std::vector<std::string> resetTheDevice(const std::string& assetRoot) {
    device().reset();
    device().setAssetRoot(assetRoot);
    return {};
}

struct PhoneLaunch {
    explicit PhoneLaunch(const std::string& assetRoot) : launch(resetTheDevice(assetRoot)) {
        installSystemFonts(systemFonts.path());
        handOverTheAssetManager();
    }
    const HeadlessLaunch launch;
    TemporaryDirectory systemFonts;
    const VirtualClockInUse clock;
};

// A whole autoplayed run inside the JVM on the phone platform: every asset comes through the
// activity's asset manager (there is no other place to read them from), the sound through OpenSL
// ES, the text from the system fonts, the log through the platform's log, which stays silent. What the
// stand-in players sounded, player by player, is what the game started, sound by sound, a given effect
// once per frame.
TEST_F(JvmTest, AnAutoplayedRunOnThePhonePlatformSoundsWhatTheGameStarted) {
    const PhoneLaunch phone(KORVALO_ASSET_DIR);
    const HeadlessLaunch& launch = phone.launch;
    ASSERT_TRUE(launch.context);

    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    SoundTap tap(engine::AudioPlayer::getInstance());
    engine::AudioPlayer::setInstance(&tap);
    const std::size_t playsBeforeTheTap = device().plays().size();
    JavaRendererInput input;
    Autoplay bot(input);
    bool pausedByTheBackKey = false;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (frame == BACK_KEY_AT && currentScreen() == ShownScreen::RUN) {
            ASSERT_TRUE(JavaRendererInput::pressBack());
            pausedByTheBackKey = true;
        }
        if (frame == DOUBLED_EFFECT_AT)
            for (int i = 0; i < 2; ++i) AudioUtil::playSound(ResourceName::Audio::QUEST_FINISHED);
        bot.beforeFrame();
        Jvm::callVoid(RENDERER, "nativeRender", "()V");
        launch.context->endFrameAsPhone();
        if (frame % FRAMES_PER_BUFFER == 0) device().finishPlaying();
    }
    engine::AudioPlayer::setInstance(nullptr);

    EXPECT_TRUE(pausedByTheBackKey);
    EXPECT_GT(bot.getTotals().kills + GameData::getInstance()->getKillCount(), 0);
    const std::vector<std::string> played = soundsPlayedSince(playsBeforeTheTap);
    // Monsters defending or dying together start the same sound in one frame; it sounds once.
    EXPECT_LT(tap.firstInTheirFrame().size(), tap.started().size());
    EXPECT_EQ(played, tap.firstInTheirFrame());
    EXPECT_EQ(tap.refused(), 0);
    EXPECT_GE(countOf(tap.started(), "audio/hero_attack"), 1u);
    EXPECT_GE(countOf(tap.started(), "audio/monster_hit"), 1u);
    EXPECT_GT(device().assetOpens(), 0);
    EXPECT_EQ(device().openAssets(), 0) << "every asset opened was closed";
    EXPECT_THAT(device().misuses(), testing::IsEmpty());
    for (const fake::LogLine& line : device().logLines()) ADD_FAILURE() << line.tag << ": " << line.text;
}

// On the phone the manifest, like every asset, comes through the activity's asset manager: a damaged
// core file ends the launch naming it, and a damaged sound is named in one line of the platform's log.
TEST_F(JvmTest, OnThePhonePlatformADamagedAssetIsFoundThroughTheAssetManager) {
    TemporaryDirectory assets;
    linkAssetTree(KORVALO_ASSET_DIR, assets.path());
    const PhoneLaunch phone(assets.path().string());
    ASSERT_TRUE(phone.launch.context);
    const fs::path sheet = assets.path() / ResourceName::Image::Shared::SHARED_PLIST;
    flipABitHalfway(sheet);
    EXPECT_EQ(nativeInitFailure(HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT),
              std::string("the game's file ") + ResourceName::Image::Shared::SHARED_PLIST +
                  " is missing or damaged");

    fs::remove(sheet);
    fs::create_symlink(fs::path(KORVALO_ASSET_DIR) / ResourceName::Image::Shared::SHARED_PLIST, sheet);
    const std::string sound = ResourceName::Audio::PROP_COIN;
    flipABitHalfway(assets.path() / sound);
    ASSERT_EQ(nativeInitFailure(HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT), "");
    Jvm::callVoid(RENDERER, "nativeRender", "()V");
    std::vector<std::string> naming;
    for (const fake::LogLine& line : device().logLines())
        if (line.text.find(sound) != std::string::npos) naming.push_back(line.text);
    ASSERT_EQ(naming.size(), 1u) << testing::PrintToString(naming);
    EXPECT_NE(naming[0].find(sound + " is damaged"), std::string::npos) << naming[0];
}

}  // namespace
