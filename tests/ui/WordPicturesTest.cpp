// The pictures of words on every screen show the player's language: each screen is drawn in English,
// Korean and Chinese from the same start, and where a picture of words is shown its pixels differ
// from the English ones. A translation missing from the language's sheet shows the English picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/base/Log.h"
#include "engine/io/Device.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LabelTTF.h"
#include "resources/AssetCatalog.h"
#include "resources/LocalizationManager.h"
#include "resources/LocalizedPictures.h"
#include "resources/ResourceName.h"
#include "ui/Cover.h"
#include "ui/Equip.h"
#include "ui/store/IAPStoreScene.h"

namespace {

namespace cover = ResourceName::Image::Cover;
namespace equip = ResourceName::Image::Equip;
namespace store = ResourceName::Image::Store;
namespace run = ResourceName::Image::Game;

// The pixels of the screen under a shown picture, top row first.
struct Crop {
    int width = 0;
    int height = 0;
    // Four bytes a pixel with no padding between rows, so the size is width * height * 4.
    std::vector<unsigned char> pixels;
};

// Screen → picture of words → what is drawn where it is shown.
using Shown = std::map<std::string, std::map<std::string, Crop>>;

// Visible, and at least half opaque: the HUD fades in.
bool isShown(const engine::Node* node) {
    if (node->getDisplayedOpacity() < 128) return false;
    // isVisible speaks for the node alone, so a picture under a hidden parent is found out only by
    // walking up to the root.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Visits a node before its children and goes into hidden nodes too; leaving those out is up to the
// visitor. The visitor must not add or remove children, as their list is being walked.
template <typename Visit>
void visitTree(engine::Node* node, const Visit& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) visitTree(child, visit);
}

// Takes the upright box around the node's four corners in world space, so scaled or turned
// pictures are covered as well. World y grows upwards and image rows downwards, hence the flip: on
// a screen 614 high, a picture from 560.5 to 600 gives rows 14 up to, but not including, 54. One
// world unit is taken as one pixel.
Crop cropUnder(const engine::Node* node, const engine::Image& screen) {
    const engine::Size& size = node->getContentSize();
    // Extremes the wrong way round, so that the first corner replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::Vec2 corner :
         {engine::Vec2{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}}) {
        const engine::Vec2 p = node->convertToWorldSpace(corner);
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    // Rounding outwards keeps pixels that are only partly covered. The clamp keeps the copy inside
    // the image and turns a picture wholly off screen into an empty crop.
    const int x0 = std::clamp(static_cast<int>(std::floor(left)), 0, screen.width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(right)), 0, screen.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(screen.height - top)), 0, screen.height);
    const int y1 = std::clamp(static_cast<int>(std::ceil(screen.height - bottom)), 0, screen.height);
    Crop crop{x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y) {
        const unsigned char* row =
            screen.pixels.data() + (static_cast<std::size_t>(y) * screen.width + x0) * 4;
        crop.pixels.insert(crop.pixels.end(), row, row + static_cast<std::size_t>(crop.width) * 4);
    }
    return crop;
}

// The share of the crop's pixels that plainly differ (a channel apart by more than an eighth).
double differingShare(const Crop& a, const Crop& b) {
    // Crops of different size count as wholly different, and two empty ones as equal. Past these
    // two lines the loop can index both crops alike and the division has no zero below it.
    if (a.width != b.width || a.height != b.height) return 1.0;
    if (a.pixels.empty()) return 0.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int largest = 0;
        // Only the three colour channels are compared; the fourth byte is skipped.
        for (std::size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        differing += largest > 32;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size() / 4);
}

std::string text(const char* key) { return LocalizationManager::getInstance()->getLocalizedString(key); }

// Global because the log writer is a plain function with no object to keep its lines in. A test
// clears it before it starts listening.
std::vector<std::string> logged;

void keepLine(engine::LogPriority, const char* tag, const char* line) {
    if (std::string(tag) == "korvalo.resources") logged.emplace_back(line);
}

class WordPicturesTest : public PanelFixture {
  protected:
    // Also runs when an ASSERT leaves a test early, so neither the log writer nor the chosen
    // language reaches the next test.
    void TearDown() override {
        engine::setLogWriter(nullptr);
        speak("");
        PanelFixture::TearDown();
    }

    // Both singletons keep what they took from the former language, so they are reset after the
    // device's language has changed. Screens are built after this call.
    static void speak(const char* language) {
        engine::Device::setLanguage(language);
        LocalizationManager::getInstance()->reset();
        LocalizedPictures::getInstance()->reset();
    }

    // The fixture already has a scene running, so it is replaced rather than run anew. The frames
    // let the change finish before anything is read from the screen.
    void showScene(engine::Scene* scene) {
        engine::Director::getInstance().replaceScene(scene);
        for (int i = 0; i < 40; ++i) frame();
    }

    // The screens of the game, each with the pictures of words it must show.
    struct Screen {
        const char* name;
        // Brings the screen up, for some entries by going on from the one before.
        std::function<void()> show;
        std::vector<const char*> words;
    };

    // The order matters. The gauge starts the run that the start panel opened, the launch taps
    // into that run and the pause panel stops it; the result panel follows the continue panel in
    // the same way. An entry moved or run alone would start from the wrong state. The lambdas use
    // the fixture, so the list must not outlive it.
    std::vector<Screen> screens() {
        return {
            {"title",
             [&] { showScene(Cover::scene()); },
             {cover::COVER_TITLE, cover::COVER_START, cover::COVER_RATE, cover::COVER_MORE}},
            {"equipment",
             [&] { showScene(Equip::scene()); },
             {equip::EQUIP_UPGRADES, equip::EQUIP_CONTINUE_UP}},
            {"store", [&] { showScene(IAPStoreScene::create()); }, {store::STORE_TITLE}},
            {"start panel",
             [&] {
                 newRun();
                 play(PANEL_SECONDS * 2);
             },
             {run::GAME_QUESTS, run::GAME_START}},
            {"gauge",
             [&] {
                 game->startGame();
                 play(0.5f);
             },
             {run::GAME_TUTORIAL_TEXT_ONE}},
            {"launch",
             [&] {
                 tapAt({500, 300});
                 play(1.f);
             },
             {run::GAME_DISTANCE, run::GAME_SPEED, run::GAME_SLOT_LEVEL_ONE}},
            {"pause panel",
             [&] {
                 tap(game->getHud().getPauseButton());
                 play(PANEL_SECONDS);
             },
             {run::GAME_PAUSE_TITLE, run::GAME_BACK, run::GAME_RETRY, run::GAME_RESUME}},
            {"continue panel",
             [&] {
                 // The run before this one was left paused, so the offer to continue gets a run of
                 // its own.
                 newRun();
                 launch();
                 play(0.5f);
                 game->showSaveMe();
                 play(PANEL_SECONDS);
             },
             {run::GAME_SAVE}},
            {"result panel",
             [&] {
                 game->showResult();
                 play(PANEL_SECONDS * 2);
             },
             {run::GAME_RESULT, run::GAME_QUESTS, run::GAME_RETRY, run::GAME_STORE, run::GAME_CONTINUE}},
        };
    }

    // Which picture of words, in the language now spoken, each frame is.
    static std::map<const engine::SpriteFrame*, std::string> wordFrames() {
        // Keyed by the frame's address, since sprites show the frames held in the cache. Where a
        // translation is missing, the lookup gives the English picture, whose frame is still
        // entered under the same name. Names without a frame in the cache are left out.
        std::map<const engine::SpriteFrame*, std::string> frames;
        for (const AssetCatalog::WordPicture& picture : AssetCatalog::wordPictures()) {
            const std::string shown = LocalizedPictures::getInstance()->getPicture(picture.name);
            if (const engine::SpriteFrame* frame =
                    engine::SpriteFrameCache::getInstance().getSpriteFrameByName(shown))
                frames[frame] = picture.name;
        }
        return frames;
    }

    static std::map<std::string, Crop> wordsOnScreen() {
        // The image is taken first and no frame passes before the tree is walked, so the nodes
        // still stand where they were drawn.
        const engine::Image screen = shownFrame();
        const auto frames = wordFrames();
        std::map<std::string, Crop> words;
        visitTree(engine::Director::getInstance().getRunningScene(), [&](engine::Node* node) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            if (!sprite || !isShown(sprite)) return;
            const auto word = frames.find(sprite->displayFrame());
            if (word == frames.end()) return;
            Crop crop = cropUnder(sprite, screen);
            // A picture outside the screen counts as not shown, even though its node is visible.
            if (crop.pixels.empty()) return;
            // A picture shown in several places keeps only the crop visited last.
            words[word->second] = std::move(crop);
        });
        return words;
    }

    // Every screen in the language, from the same saved progress, generator and scene.
    Shown showEveryScreen(const char* language) {
        speak(language);
        // A fresh host and a new reading drop the progress left by the language before. The crops
        // also hold what is drawn around the words, so the random generator gets a fixed seed;
        // otherwise changed scenery could pass for a translation.
        host = InMemoryHost();
        save.initSave();
        srand48(7);
        newRun();
        Shown shown;
        for (const Screen& screen : screens()) {
            screen.show();
            shown[screen.name] = wordsOnScreen();
        }
        return shown;
    }
};

TEST_F(WordPicturesTest, EveryScreenShowsItsWordsInThePlayersLanguage) {
    // The English round serves as the reference, so it is first checked to hold each expected
    // picture.
    const Shown english = showEveryScreen("en");
    for (const Screen& screen : screens())
        for (const char* word : screen.words)
            EXPECT_TRUE(english.at(screen.name).count(word)) << screen.name << " shows no " << word;

    for (const char* language : {"ko", "zh"}) {
        const Shown translated = showEveryScreen(language);
        for (const Screen& screen : screens()) {
            for (const char* word : screen.words) {
                SCOPED_TRACE(std::string(language) + ", " + screen.name + ": " + word);
                // Stops here because at() below would throw on a missing picture.
                ASSERT_TRUE(translated.at(screen.name).count(word));
                // More than 3 in 100 pixels must plainly differ: in a crop of 100 by 40, more than
                // 120 of its 4000. A picture left in English over the same background stays below
                // that.
                EXPECT_GT(
                    differingShare(english.at(screen.name).at(word), translated.at(screen.name).at(word)),
                    0.03);
            }
        }
    }
}

// The shop's level caption is a text of the strings files too.
TEST_F(WordPicturesTest, TheShopsLevelCaptionIsTranslated) {
    for (const char* language : {"en", "ko", "zh"}) {
        speak(language);
        showScene(Equip::scene());
        std::set<std::string> texts;
        // Gathers the texts of all the labels in the tree, so the test does not depend on where
        // the caption stands.
        visitTree(engine::Director::getInstance().getRunningScene(), [&](engine::Node* node) {
            if (const auto* label = dynamic_cast<const engine::LabelTTF*>(node))
                texts.insert(label->getString());
        });
        EXPECT_TRUE(texts.count(text("level"))) << language;
        // The English word must be gone in the other languages, which catches a caption written
        // into the code beside the translated one.
        EXPECT_EQ(texts.count("LEVEL"), std::string(language) == "en" ? 1u : 0u) << language;
    }
}

TEST_F(WordPicturesTest, APictureMissingFromTheLanguagesSheetShowsTheEnglishOneAndIsLoggedOnce) {
    showScene(Cover::scene());
    // Taken before the language changes, as the picture the Korean screen must fall back to.
    const Crop englishStart = wordsOnScreen().at(cover::COVER_START);

    speak("ko");
    const std::string korean = AssetCatalog::localizedFrameName("Resources.ko", cover::COVER_START);
    // Looked up before the frame is removed, to make sure that the Korean sheet is in use and that
    // a later fallback comes from the one missing picture.
    ASSERT_EQ(LocalizedPictures::getInstance()->getPicture(cover::COVER_TITLE),
              AssetCatalog::localizedFrameName("Resources.ko", cover::COVER_TITLE));
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(korean);
    logged.clear();
    engine::setLogWriter(keepLine);
    showScene(Cover::scene());
    // The title is built twice, and the single line expected below covers both times.
    showScene(Cover::scene());
    engine::setLogWriter(nullptr);

    const std::map<std::string, Crop> shown = wordsOnScreen();
    ASSERT_TRUE(shown.count(cover::COVER_START));
    // Zero means that no pixel plainly differs, so the picture stands in the same place and at the
    // same size too.
    EXPECT_EQ(differingShare(shown.at(cover::COVER_START), englishStart), 0.0);
    EXPECT_EQ(LocalizedPictures::getInstance()->getPicture(cover::COVER_RATE),
              AssetCatalog::localizedFrameName("Resources.ko", cover::COVER_RATE))
        << "the others stay Korean";
    // Must hold before the first line is read below.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(cover::COVER_START), std::string::npos) << logged[0];

    // Put back for the tests after this one, in this process.
    LocalizedPictures::getInstance()->reset();
    // Drops the sheet's remaining frames as well, so the shared cache is not left holding a sheet
    // with one picture missing.
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(
        AssetCatalog::wordSheetPlist("Resources.ko"));
}

}  // namespace
