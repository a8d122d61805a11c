#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "animation/Action.h"
#include "app/Screen.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "resources/LocalizationManager.h"
#include "run/Background.h"
#include "run/Hero.h"
#include "run/RunHud.h"
#include "run/RunTutorial.h"
#include "ui/Equip.h"
#include "ui/PanelFixture.h"
#include "ui/PauseLayer.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/ShopLayer.h"
#include "ui/StartLayer.h"
#include "ui/store/IAPData.h"
#include "ui/store/IAPStoreLayer.h"
#include "ui/store/IAPStoreScene.h"

namespace {

using engine::LabelTTF;
using engine::Node;
using engine::Rect;

struct Shape {
    float width, height;
};
const Shape SHAPES[] = {{800, 480}, {1024, 614}, {1024, 768}, {2400, 1080}};
const char* const LANGUAGES[] = {"en", "ko", "zh"};

// The boxes that hold text, as the generated art draws them: the rim's width and, for a box with a
// coloured band across its top, the band's depth from the top edge. Text stays off the rim and on one
// side of the band's lower line.
struct BoxArt {
    float width, height, rim, band;
};
const BoxArt BOX_ARTS[] = {
    {440, 92, 8.28f, 0}, {540, 70, 8, 0},       {92, 92, 8.28f, 0}, {280, 240, 21.6f, 120},
    {420, 420, 16, 80},  {420, 310, 27.9f, 62}, {560, 400, 36, 86},
};

// The parts of a box its text may use, in the box's own space: a button's face above its bottom
// edge; a panel's body and band inside the rim.
std::vector<Rect> usableParts(const Node* box) {
    const engine::Size& size = box->getContentSize();
    if (dynamic_cast<const engine::MenuItem*>(box)) {
        const float edge = std::max(3.f, size.height / 14.f);
        const float depth = edge * 1.6f;
        return {{edge, edge + depth, size.width - 2 * edge, size.height - 2 * edge - depth}};
    }
    for (const BoxArt& art : BOX_ARTS) {
        if (std::abs(size.width - art.width) > 0.5f || std::abs(size.height - art.height) > 0.5f) continue;
        const float inner = size.height - 2 * art.rim;
        if (art.band <= art.rim) return {{art.rim, art.rim, size.width - 2 * art.rim, inner}};
        const float bandLine = size.height - art.band;
        return {{art.rim, art.rim, size.width - 2 * art.rim, bandLine - art.rim},
                {art.rim, bandLine, size.width - 2 * art.rim, art.band - art.rim}};
    }
    const float rim = std::max(8.f, std::min(size.width, size.height) * 0.09f);
    return {{rim, rim, size.width - 2 * rim, size.height - 2 * rim}};
}

Rect worldBox(const Node* node, const Rect& local) {
    const engine::Vec2 corners[] = {node->convertToWorldSpace(local.origin),
                                    node->convertToWorldSpace({local.getMaxX(), local.getMinY()}),
                                    node->convertToWorldSpace({local.getMinX(), local.getMaxY()}),
                                    node->convertToWorldSpace({local.getMaxX(), local.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Where the label's glyphs put ink, in the world: drawn again as the label draws them.
Rect inkBox(const LabelTTF* label) {
    engine::TextStyle style(label->getFontName(), label->getFontSize(), label->getDimensions());
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(style.fontName);
    if (!path.empty()) style.fontName = path;
    const auto image = engine::FontRasterizer::getInstance().renderText(label->getString(), style);
    if (!image || image->width == 0) return {};
    int left = image->width, right = -1, top = image->height, bottom = -1;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (image->pixelAt(x, y)[3] > 32) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    const float height = label->getContentSize().height;
    return worldBox(
        label, {float(left), height - float(bottom + 1), float(right - left + 1), float(bottom - top + 1)});
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(int(r.getMinX())) + ".." + std::to_string(int(r.getMaxX())) + ", " +
           std::to_string(int(r.getMinY())) + ".." + std::to_string(int(r.getMaxY())) + ")";
}

bool contains(const Rect& outer, const Rect& inner) {
    const float tolerance = 0.5f;
    return outer.getMinX() - tolerance <= inner.getMinX() && inner.getMaxX() <= outer.getMaxX() + tolerance &&
           outer.getMinY() - tolerance <= inner.getMinY() && inner.getMaxY() <= outer.getMaxY() + tolerance;
}

// The box a label is written in is its nearest holder that is not text itself; a full-screen layer
// holds it in the frame.
const Node* holderOf(const LabelTTF* label) {
    for (const Node* holder = label->getParent(); holder; holder = holder->getParent()) {
        if (dynamic_cast<const LabelTTF*>(holder) || dynamic_cast<const engine::LabelAtlas*>(holder))
            continue;
        if (dynamic_cast<const engine::LayerColor*>(holder) || dynamic_cast<const engine::Scene*>(holder))
            return nullptr;
        return holder;
    }
    return nullptr;
}

// Empty when the ink stays in one usable part of its box and on the frame; else the part it leaves.
std::string whereInkLeaves(const LabelTTF* label, const Rect& ink, const Rect& frame) {
    if (!contains(frame, ink)) return "the frame " + describe(frame);
    const Node* holder = holderOf(label);
    if (!holder) return "";
    std::string parts;
    for (const Rect& part : usableParts(holder)) {
        const Rect inWorld = worldBox(holder, part);
        if (contains(inWorld, ink)) return "";
        parts += " " + describe(inWorld);
    }
    return "its box" + parts;
}

void collectLabels(Node* node, std::vector<LabelTTF*>& labels) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<LabelTTF*>(node); label && !label->getString().empty())
        labels.push_back(label);
    for (Node* child : node->getChildren()) collectLabels(child, labels);
}

bool overlap(const Rect& a, const Rect& b) {
    const float tolerance = 0.5f;
    return a.getMinX() + tolerance < b.getMaxX() && b.getMinX() + tolerance < a.getMaxX() &&
           a.getMinY() + tolerance < b.getMaxY() && b.getMinY() + tolerance < a.getMaxY();
}

class LayoutTest : public PanelFixture {
  protected:
    void TearDown() override {
        useShape({Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT});
        engine::Device::setLanguage("");
        LocalizationManager::getInstance()->reset();
        PanelFixture::TearDown();
        std::cout << "label boxes checked: " << checked << "\n";
    }

    // The design area filling a frame of that shape, as the game's start sets it.
    static void useShape(const Shape& shape) {
        const Screen* screen = Screen::init(shape.width, shape.height);
        engine::Director::getInstance().setDesignResolutionSize(screen->getScaledDesignedWidth(),
                                                                screen->getScaledDesignedHeight());
    }

    static Rect frameBox() {
        const Screen* screen = Screen::getCurrentScreen();
        return {0, 0, screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight()};
    }

    // Every shown label of the panel keeps its ink inside its box, and no two of them overlap.
    void expectTidy(Node* panel, const std::string& what) {
        std::vector<LabelTTF*> labels;
        collectLabels(panel, labels);
        std::vector<Rect> inks;
        for (LabelTTF* label : labels) {
            const Rect ink = inkBox(label);
            inks.push_back(ink);
            if (ink.size.width <= 0.f) continue;
            ++checked;
            const std::string left = whereInkLeaves(label, ink, frameBox());
            EXPECT_EQ(left, "") << what << ": \"" << label->getString() << "\" " << describe(ink)
                                << " leaves " << left;
        }
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(overlap(inks[i], inks[j]))
                    << what << ": \"" << labels[i]->getString() << "\" " << describe(inks[i]) << " and \""
                    << labels[j]->getString() << "\" " << describe(inks[j]);
    }

    void show(engine::Scene* scene) {
        engine::Director::getInstance().replaceScene(scene);
        frames(2);
    }

    // Every screen and panel that writes text, in the state the saved progress gives it.
    void expectEveryScreenTidy(const std::string& where) {
        show(Equip::scene());
        expectTidy(engine::Director::getInstance().getRunningScene(), where + " equipment");
        show(IAPStoreScene::create());
        expectTidy(engine::Director::getInstance().getRunningScene(), where + " store");

        newRun();
        expectTidy(game->getPanels().getStartLayer(), where + " start");
        expectTidy(game->getPanels().getQuestLayer(), where + " start quests");
        game->startGame();
        frame();
        for (int i = 0; i < RunHud::QUEST_BOX_COUNT; ++i) {
            game->displayAchievedQuest(i);
            play(RunHud::QUESTS_MOVE_TIME + 0.1f);
            expectTidy(game->getHud().getQuestBox(i), where + " achieved quest " + std::to_string(i));
        }
        game->pauseGame();
        play(PANEL_SECONDS);
        expectTidy(game->getPanels().getPauseLayer(), where + " pause");
        expectTidy(game->getPanels().getQuestLayer(), where + " pause quests");
        game->resumeGame();
        play(PANEL_SECONDS);
        fly(12345.f);
        data.addGameCoin(987);
        game->showSaveMe();
        play(PANEL_SECONDS);
        expectTidy(game->getPanels().getSaveMeLayer(), where + " continue");
        game->showResult();
        play(1.5f);
        expectTidy(game->getPanels().getResultLayer(), where + " result");
        expectTidy(game->getPanels().getQuestLayer(), where + " result quests");
    }

    int checked = 0;
};

engine::Vec2 worldCentre(const Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

// From each part's centre to the next one's, on a screen or panel that is open: the parts a player
// reads together, such as a heading and its panel or a value and its caption.
std::vector<engine::Vec2> spans(std::initializer_list<const Node*> parts) {
    std::vector<engine::Vec2> between;
    const Node* previous = nullptr;
    for (const Node* part : parts) {
        if (previous) between.push_back(worldCentre(part) - worldCentre(previous));
        previous = part;
    }
    return between;
}

class ShapeTest : public LayoutTest {
  protected:
    // The spans of every screen's parts, each screen open as a player finds it.
    std::vector<engine::Vec2> everyScreensSpans() {
        std::vector<engine::Vec2> all;
        auto add = [&all](const std::vector<engine::Vec2>& more) {
            all.insert(all.end(), more.begin(), more.end());
        };
        show(Equip::scene());
        auto* equip =
            dynamic_cast<Equip*>(engine::Director::getInstance().getRunningScene()->getChildren().front());
        ShopLayer* shop = equip->getShopLayer();
        add(spans({equip->getBackButton(), shop->getUpgradeIcon(0), shop->getUpgradeButton(0),
                   shop->getStatisticValue(5), shop->getUpgradeButton(4), equip->getHeroPreview(),
                   equip->getContinueButton(), equip->getCrystalNumber()}));
        newRun();
        const Node* questBox = game->getPanels().getQuestLayer()->getChildren().front();
        add(spans({game->getPanels().getStartLayer()->getQuestsHeading(), questBox,
                   game->getPanels().getStartLayer()->getStartPrompt()}));
        game->startGame();
        frame();
        game->pauseGame();
        play(PANEL_SECONDS);
        PauseLayer* pause = game->getPanels().getPauseLayer();
        add(spans({pause->getTitle(), questBox, pause->getBackButton(), pause->getResumeButton()}));
        game->resumeGame();
        play(PANEL_SECONDS);
        game->showSaveMe();
        play(PANEL_SECONDS);
        game->showResult();
        play(PANEL_SECONDS);
        ResultLayer* result = game->getPanels().getResultLayer();
        add(spans({result->getSideBox(), result->getQuestsHeading(), questBox, result->getShopButton(),
                   result->getContinueButton()}));
        return all;
    }
};

// Frames taller or wider than the design show more of the backgrounds around the same layout: no
// heading floats off its panel, no box widens its values away from their captions.
TEST_F(ShapeTest, ThePartsOfEachScreenStandAsOnTheDesignFrameAtEveryShape) {
    useShape({Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT});
    const std::vector<engine::Vec2> design = everyScreensSpans();
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        useShape(shape);
        const std::vector<engine::Vec2> shown = everyScreensSpans();
        ASSERT_EQ(shown.size(), design.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].x, design[i].x, 0.5f) << "span " << i;
            EXPECT_NEAR(shown[i].y, design[i].y, 0.5f) << "span " << i;
        }
    }
}

Rect bannerBox(const Node* box) {
    Rect whole = box->getBoundingBox();
    for (const Node* part : box->getChildren()) {
        const Rect inRun =
            worldBox(part, {0, 0, part->getContentSize().width, part->getContentSize().height});
        whole = {std::min(whole.getMinX(), inRun.getMinX()), std::min(whole.getMinY(), inRun.getMinY()),
                 std::max(whole.getMaxX(), inRun.getMaxX()) - std::min(whole.getMinX(), inRun.getMinX()),
                 std::max(whole.getMaxY(), inRun.getMaxY()) - std::min(whole.getMinY(), inRun.getMinY())};
    }
    return whole;
}

// The banner of an achieved quest shows nothing of itself until it comes, then stands whole on the
// frame under the hearts for its time, and leaves as it came.
TEST_F(ShapeTest, TheAchievedQuestBannerComesWhollyOnScreenUnderTheHearts) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        useShape(shape);
        newRun();
        game->startGame();
        frame();
        const float top = frameBox().getMaxY();
        EXPECT_GE(bannerBox(game->getHud().getQuestBox(1)).getMinY(), top);
        game->displayAchievedQuest(1);
        play(RunHud::QUESTS_MOVE_TIME);
        const Rect shown = bannerBox(game->getHud().getQuestBox(1));
        EXPECT_TRUE(contains(frameBox(), shown)) << describe(shown);
        EXPECT_LE(shown.getMaxY(), game->getHud().getHeart(0)->getBoundingBox().getMinY());
        play(RunHud::QUESTS_DISPLAY_TIME + RunHud::QUESTS_MOVE_TIME);
        EXPECT_GE(bannerBox(game->getHud().getQuestBox(1)).getMinY(), top - 0.5f);
    }
}

// A new record's badge stands inside the result box's rim, and the run's own distance and speed do
// not peek out around the box.
TEST_F(ShapeTest, TheResultStandsClearOverTheRun) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        useShape(shape);
        startWith({{GameSave::DISTANCE_RECORD, 0}});
        newRun();
        game->startGame();
        frame();
        fly(300.f);
        game->showSaveMe();
        play(PANEL_SECONDS);
        game->showResult();
        play(2.f);
        ResultLayer* result = game->getPanels().getResultLayer();
        const Node* box = result->getSideBox();
        const Rect inside =
            worldBox(box, {16, 16, box->getContentSize().width - 32, box->getContentSize().height - 32});
        const Node* badge = result->getNewRecordBadge();
        ASSERT_TRUE(badge->isVisible());
        const Rect badgeBox =
            worldBox(badge, {0, 0, badge->getContentSize().width, badge->getContentSize().height});
        EXPECT_TRUE(contains(inside, badgeBox)) << describe(badgeBox) << " in " << describe(inside);
        EXPECT_EQ(game->getHud().getDistanceDisplay()->getOpacity(), 0);
    }
}

// What the sprites under the node draw on, in the world.
Rect drawnBox(const Node* node) {
    Rect whole;
    bool any = false;
    for (const Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        Rect box = drawnBox(child);
        if (dynamic_cast<const engine::Sprite*>(child) && child->getContentSize().width > 0) {
            const Rect own =
                worldBox(child, {0, 0, child->getContentSize().width, child->getContentSize().height});
            box = box.size.width > 0 ? box.unionWithRect(own) : own;
        }
        if (box.size.width <= 0) continue;
        whole = any ? whole.unionWithRect(box) : box;
        any = true;
    }
    return whole;
}

// Held at full tilt either way, the hero keeps his whole body in sight at every shape.
TEST_F(ShapeTest, TheHeroHeldAtFullTiltStaysWhollyOnTheFrame) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        useShape(shape);
        newRun();
        launch();
        play(2.5f);
        ASSERT_EQ(Hero::getInstance()->getState(), Hero::FALL);
        for (float tilt : {1.f, -1.f}) {
            Hero::getInstance()->setMoveSpeed(tilt);
            play(1.5f);
            const Rect body = drawnBox(Hero::getInstance()->getCurrentAction());
            EXPECT_GE(body.getMinX(), frameBox().getMinX()) << "tilt " << tilt << " " << describe(body);
            EXPECT_LE(body.getMaxX(), frameBox().getMaxX()) << "tilt " << tilt << " " << describe(body);
        }
    }
}

// Where a sprite's pixels lie in its own space, its frame trimmed of clear margins.
Rect pixelsOf(const engine::Sprite* sprite) {
    const engine::Vec2 offset = sprite->displayFrame()->getOffset();
    const engine::Size shown = sprite->getTextureRect().size;
    const engine::Size whole = sprite->getContentSize();
    return {(whole.width - shown.width) / 2 + offset.x, (whole.height - shown.height) / 2 + offset.y,
            shown.width, shown.height};
}

// While a first run aims, "Tap to launch!" stands whole on the frame, clear of the island's picture
// and of the pause button, at every shape and in every language.
TEST_F(ShapeTest, TheFirstTutorialTextStandsClearOfTheIsland) {
    for (const Shape& shape : SHAPES) {
        for (const char* language : {"en", "ko", "zh"}) {
            SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)) + " " +
                         language);
            useShape(shape);
            engine::Device::setLanguage(language);
            LocalizationManager::getInstance()->reset();
            newRun();
            game->startGame();
            play(RunTutorial::TUTORIAL_FADE_TIME);
            const engine::Sprite* text = game->getTutorial().getTutorialText(0);
            ASSERT_TRUE(text->isVisible());
            const Rect shown = worldBox(text, pixelsOf(text));
            const engine::Sprite* island = game->getBackground().getIsland();
            const Rect islandPixels =
                worldBox(island, {0, 0, island->getContentSize().width, island->getContentSize().height});
            const Node* pause = game->getHud().getPauseButton();
            const Rect pauseBox =
                worldBox(pause, {0, 0, pause->getContentSize().width, pause->getContentSize().height});
            EXPECT_TRUE(contains(frameBox(), shown)) << describe(shown);
            EXPECT_FALSE(overlap(shown, islandPixels)) << describe(shown) << " on " << describe(islandPixels);
            EXPECT_FALSE(overlap(shown, pauseBox)) << describe(shown) << " on " << describe(pauseBox);
        }
    }
}

// The store's packs keep off the frame's edges at every shape, by at least its close button's margin.
TEST_F(ShapeTest, TheStoresPacksKeepAMarginToTheFrameAtEveryShape) {
    const float margin = 20.f;
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        useShape(shape);
        IAPStoreScene* store = IAPStoreScene::create();
        show(store);
        const Rect frame = frameBox();
        const Rect inner{margin, margin, frame.size.width - 2 * margin, frame.size.height - 2 * margin};
        for (int i = 0; i < IAPData::ITEM_COUNT; ++i) {
            const Node* box = store->getIAPStoreLayer()->getBuyButton(i)->getParent();
            const Rect shown =
                worldBox(box, {0, 0, box->getContentSize().width, box->getContentSize().height});
            EXPECT_TRUE(contains(inner, shown)) << "pack " << i << " " << describe(shown);
        }
    }
}

// A new hero's pictures and the last ones each stand inside their icon box.
TEST_F(LayoutTest, EveryUpgradeIconStaysInsideItsBox) {
    const int lastLevels[] = {GameSave::ARMOR_MAX_LEVEL, GameSave::SWORD_MAX_LEVEL, GameSave::BOOTS_MAX_LEVEL,
                              GameSave::ROCKET_MAX_LEVEL};
    for (bool last : {false, true}) {
        startWith({{GameSave::HERO_ARMOR, last ? lastLevels[0] : 1},
                   {GameSave::HERO_SWORD, last ? lastLevels[1] : 1},
                   {GameSave::HERO_BOOTS, last ? lastLevels[2] : 1},
                   {GameSave::HERO_ROCKET, last ? lastLevels[3] : 1}});
        show(Equip::scene());
        auto* equip =
            dynamic_cast<Equip*>(engine::Director::getInstance().getRunningScene()->getChildren().front());
        for (int row = 0; row < 4; ++row) {
            const engine::Sprite* icon = equip->getShopLayer()->getUpgradeIcon(row);
            const Node* box = icon->getParent();
            const Rect inside =
                worldBox(box, {0, 0, box->getContentSize().width, box->getContentSize().height});
            const Rect drawn = worldBox(icon, pixelsOf(icon));
            EXPECT_TRUE(contains(inside, drawn)) << (last ? "last" : "first") << " icon of row " << row << " "
                                                 << describe(drawn) << " in " << describe(inside);
        }
    }
}

// A new player's screens and a seasoned one's, whose levels, prices and counts are at their longest.
TEST_F(LayoutTest, EveryLabelStaysInItsBoxAndClearOfTheOthersAtEveryShapeAndInEveryLanguage) {
    for (const Shape& shape : SHAPES) {
        for (const char* language : LANGUAGES) {
            const std::string where =
                std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)) + " " + language;
            useShape(shape);
            engine::Device::setLanguage(language);
            LocalizationManager::getInstance()->reset();
            startWith({{GameSave::COINS_COUNT, 0}, {GameSave::CRYSTAL_COUNT, 0}});
            expectEveryScreenTidy(where + " new");
            startWith({{GameSave::COINS_COUNT, 9876543},
                       {GameSave::CRYSTAL_COUNT, 98765},
                       {GameSave::HERO_ARMOR, GameSave::ARMOR_MAX_LEVEL},
                       {GameSave::HERO_SWORD, GameSave::SWORD_MAX_LEVEL - 1},
                       {GameSave::HERO_BOOTS, GameSave::BOOTS_MAX_LEVEL},
                       {GameSave::HERO_ROCKET, GameSave::ROCKET_MAX_LEVEL - 1},
                       {GameSave::CRYSTAL_LEVEL, GameSave::CRYSTAL_MAX_LEVEL},
                       {GameSave::DISTANCE_RECORD, 99999},
                       {GameSave::QUEST_LEVEL, 60}});
            expectEveryScreenTidy(where + " seasoned");
        }
    }
}

}  // namespace
