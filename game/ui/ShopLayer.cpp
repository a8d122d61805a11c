/*
 * Runs the upgrade shop from two tables: UPGRADES describes what a row sells, STATISTICS which
 * figures it shows. init() builds boxes, texts, button and icon row by row, then the statistics,
 * and fills in the values. A press reaches upgradeCallback(), which finds the row by the button's
 * tag, buys through GameSave and redraws from the save. The row number ties everything together:
 * table index, m_rows index, button tag and the statistics' row must agree.
 */
#include "ui/ShopLayer.h"

#include <algorithm>
#include <iterator>

#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "data/HeroData.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "resources/FontConstant.h"
#include "resources/LayoutUtil.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "ui/Equip.h"
#include "ui/LayerCreation.h"
#include "ui/SceneSwitch.h"
#include "ui/ShopHooks.h"

namespace equip = ResourceName::Image::Equip;
namespace hero = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;

namespace {

constexpr engine::Color3B TITLE_COLOR{47, 21, 3};
constexpr engine::Color3B LEVEL_COLOR{34, 54, 89};
constexpr engine::Color3B CAPTION_COLOR{100, 61, 32};
constexpr engine::Color3B VALUE_COLOR{153, 31, 22};
constexpr float TITLE_FONT_SIZE = 26.f;
constexpr float LEVEL_FONT_SIZE = 22.f;
constexpr float PRICE_FONT_SIZE = 36.f;
constexpr float STATISTIC_FONT_SIZE = 18.f;
constexpr float COIN_ICON_SCALE = 0.8f;
constexpr float ROW_HEIGHT = 102.f;
// The last row is the odd one: it has no icon and is laid out from the layer's bottom, not in the
// stack from the top.
constexpr int CRYSTAL_ROW = ShopLayer::UPGRADE_COUNT - 1;
const char* const LEVEL_CAPTION_KEY = "level";

// What one row sells, and how it shows it.
struct Upgrade {
    const char* titleKey;
    // Member pointers into GameSave let the same code serve the different rows; they are called on
    // the GameSave instance.
    int (GameSave::*level)() const;
    int maxLevel;
    int (GameSave::*price)() const;
    void (GameSave::*buy)();
    int (GameSave::*imageNumber)() const;  // null: no icon
    // Picture number 1 is entry 0; iconFor() does the shift.
    const char* const* icons;
    int iconCount;
    // The largest scale the icon gets; fitIconInBox() may go below it.
    float iconScale;
    float iconRotation;
    const char* iconBox;
    const char* longBox;
    float titleX;
    float levelCaptionX;
};

constexpr float ROW_TITLE_X = 18.f;
// Far enough left that "LEVEL 40" clears the button.
constexpr float ROW_LEVEL_CAPTION_X = 188.f;
// The level number follows its caption one space on, whatever the caption measures; so do a row's
// values after its longest caption, and a second caption after its value.
constexpr float LEVEL_NUMBER_GAP = LEVEL_FONT_SIZE * 0.28f;
constexpr float STATISTIC_GAP = STATISTIC_FONT_SIZE * 0.28f;
// The rim the long boxes' art draws: a row's lines share the height inside it evenly, the title on
// the first, so that no line sits on the rim whatever its script.
constexpr float LONG_BOX_RIM = 9.f;
constexpr float STATISTIC_X = 20.f;

// The order is fixed by use: the index is the row's place on screen, the offset of its button's
// tag and the number STATISTICS refers to. A new entry needs a larger UPGRADE_COUNT and moves the
// crystal row, which has to stay last.
const Upgrade UPGRADES[ShopLayer::UPGRADE_COUNT] = {
    {"armor", &GameSave::getHeroArmorLevel, GameSave::ARMOR_MAX_LEVEL, &GameSave::getUpgradeHeroArmorCoin,
     &GameSave::upgradeHeroArmorLevel, &GameSave::getHeroArmorSpriteLevel, hero::HERO_HEADS,
     static_cast<int>(std::size(hero::HERO_HEADS)), 0.4f, 0.f, shared::SHARED_BOX_SQUARE,
     shared::SHARED_BOX_LONG, ROW_TITLE_X, ROW_LEVEL_CAPTION_X},
    {"sword", &GameSave::getHeroSwordLevel, GameSave::SWORD_MAX_LEVEL, &GameSave::getUpgradeHeroSwordCoin,
     &GameSave::upgradeHeroSwordLevel, &GameSave::getHeroSwordSpriteLevel, hero::HERO_WEAPONS,
     static_cast<int>(std::size(hero::HERO_WEAPONS)), 0.4f, 30.f, shared::SHARED_BOX_SQUARE,
     shared::SHARED_BOX_LONG, ROW_TITLE_X, ROW_LEVEL_CAPTION_X},
    {"boots", &GameSave::getHeroBootsLevel, GameSave::BOOTS_MAX_LEVEL, &GameSave::getUpgradeHeroBootsCoin,
     &GameSave::upgradeHeroBootsLevel, &GameSave::getHeroBootsSpriteLevel, hero::HERO_RIGHT_BOOTS,
     static_cast<int>(std::size(hero::HERO_RIGHT_BOOTS)), 1.f, 0.f, shared::SHARED_BOX_SQUARE,
     shared::SHARED_BOX_LONG, ROW_TITLE_X, ROW_LEVEL_CAPTION_X},
    {"rocket", &GameSave::getHeroRocketLevel, GameSave::ROCKET_MAX_LEVEL, &GameSave::getUpgradeHeroRocketCoin,
     &GameSave::upgradeHeroRocketLevel, &GameSave::getHeroRocketSpriteLevel, hero::HERO_ROCKETS,
     static_cast<int>(std::size(hero::HERO_ROCKETS)), 0.38f, -45.f, shared::SHARED_BOX_SQUARE,
     shared::SHARED_BOX_LONG, ROW_TITLE_X, ROW_LEVEL_CAPTION_X},
    {"crystal", &GameSave::getCrystalLevel, GameSave::CRYSTAL_MAX_LEVEL, &GameSave::getUpgradeCrystalCoin,
     &GameSave::upgradeCrystalLevel, nullptr, nullptr, 0, 1.f, 0.f, shared::SHARED_BOX_NARROW_SQUARE,
     shared::SHARED_BOX_NARROW_LONG, 20.f,
     // Far enough left that "LEVEL 10" clears the button.
     272.f},
};

// One figure of the hero's statistics, in the long box of its row, on a line under the row's title.
struct Statistic {
    // Index into UPGRADES and m_rows.
    int row;
    int line;  // 1 is the first line under the title
    const char* captionKey;
    // A function and not a stored text, so refreshDisplayValue() gets the current figure. Lambdas
    // without captures convert to this pointer type.
    std::string (*value)();
    // The labels of a hidden figure are still made and filled, but they take no line and do not
    // widen the value column.
    bool hidden;
    const char* suffixKey;  // a second caption after the value, or null
};

HeroData& heroData() { return *HeroData::getInstance(); }

// The ratio for losing speed is shown in hundredths: 0.25 becomes 25. The crystal figure is the
// level less one, so level 1 shows 0.
const Statistic STATISTICS[ShopLayer::STATISTIC_COUNT] = {
    {0, 1, "life", [] { return Utils::itoa(heroData().getLifeCount()); }, false, nullptr},
    {1, 1, "attack_damage", [] { return Utils::ftoa(heroData().getAttackDamage()); }, false, nullptr},
    {2, 1, "extra_speed", [] { return Utils::ftoa(GameSave::getInstance()->getAddSpeedPlusValue()); }, false,
     nullptr},
    {2, 2, "move_speed", [] { return Utils::ftoa(heroData().getMoveSpeed()); }, false, nullptr},
    {2, 3, "attack_speed", [] { return Utils::ftoa(heroData().getAttackSpeed()); }, true, nullptr},
    {3, 1, "launch_speed", [] { return Utils::itoa(static_cast<int>(heroData().getRocketSpeed())); }, false,
     nullptr},
    {3, 2, "lose_speed", [] { return Utils::ftoa(heroData().getDecreaseSpeedRatio() * 100.f); }, false,
     "lose_speed_percent"},
    {4, 1, "crystal_description", [] { return Utils::itoa(GameSave::getInstance()->getCrystalLevel() - 1); },
     false, "crystal_description_min"},
};

// The title's line and the shown statistics' lines.
int lineCount(int row) {
    int lines = 1;
    for (const Statistic& statistic : STATISTICS)
        if (statistic.row == row && !statistic.hidden) lines = std::max(lines, statistic.line + 1);
    return lines;
}

// The height of a line's middle over the box's middle: the lines share the box inside its rim.
float lineY(const engine::Node* box, int row, int line) {
    // For a box 98 high and a row of two lines, the inner height is 80 and the pitch 40: the title
    // lies 20 over the middle and the figure 20 under it. The half added to the line aims at the
    // middle of its strip.
    const float inner = box->getContentSize().height - 2.f * LONG_BOX_RIM;
    const float pitch = inner / static_cast<float>(lineCount(row));
    return inner / 2.f - pitch * (static_cast<float>(line) + 0.5f);
}

const char* localized(const char* key) { return LocalizationManager::getInstance()->getLocalizedString(key); }

engine::LabelTTF* createText(const std::string& text, const char* font, float size,
                             const engine::Color3B& color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, font, size);
    // The result may be null; the callers test it before they use the label.
    if (label) label->setColor(color);
    return label;
}

int levelOf(int row) { return (GameSave::getInstance()->*UPGRADES[row].level)(); }

// Compared with >= so that a saved level past the maximum also counts as finished and cannot be
// raised.
bool isAtMaximum(int row) { return levelOf(row) >= UPGRADES[row].maxLevel; }

// A damaged save may hold a level beyond the pictures; it shows the nearest one.
const char* iconFor(int row) {
    const Upgrade& upgrade = UPGRADES[row];
    // Rows without an image function must not come here; initIcon() and showRowLevel() see to
    // that. With 5 pictures, number 8 gives entry 4 and number 0 gives entry 0.
    const int number = (GameSave::getInstance()->*upgrade.imageNumber)();
    return upgrade.icons[std::clamp(number, 1, upgrade.iconCount) - 1];
}

// Where the picture's pixels lie in the sprite's own space: sheets trim frames of their clear margins.
engine::Rect pixelsOf(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite->displayFrame();
    const engine::Vec2 offset = frame ? frame->getOffset() : engine::Vec2();
    const engine::Size shown = sprite->getTextureRect().size;
    const engine::Size whole = sprite->getContentSize();
    // The offset is measured between the middles. A 60 by 40 picture in a 100 by 100 frame with
    // offset (5, -10) starts at (20 + 5, 30 - 10) = (25, 20). Without a frame the offset counts as
    // zero.
    return {(whole.width - shown.width) / 2 + offset.x, (whole.height - shown.height) / 2 + offset.y,
            shown.width, shown.height};
}

// The row's own scale where the picture's pixels fit inside the box, smaller where they would not; the
// pixels, not the clear margins, are centred in the box. Thin pictures may lie over the rim.
void fitIconInBox(engine::Sprite* icon, float scale) {
    // The icon needs its parent and its rotation before this call, since both enter the
    // measurement.
    const engine::Size room = icon->getParent()->getContentSize();
    icon->setScale(scale);
    LayoutUtil::layoutParentCenter(icon, 0, 0);
    // The transform covers scale, rotation and position, so this is the upright rectangle around
    // the turned picture, in the box's space.
    engine::Rect drawn = icon->nodeToParentTransform().apply(pixelsOf(icon));
    // An empty picture has nothing to fit and would divide by zero below; it keeps its scale and
    // place.
    if (drawn.size.width <= 0.f || drawn.size.height <= 0.f) return;
    const float fit = std::min(room.width / drawn.size.width, room.height / drawn.size.height);
    // Shrinks but does not enlarge. In a box of 90 by 90, pixels drawn 120 by 60 at scale 0.4 give
    // a fit of 0.75, so the scale becomes 0.3 and the pixels 90 by 45.
    if (fit < 1.f) {
        icon->setScale(scale * fit);
        LayoutUtil::layoutParentCenter(icon, 0, 0);
        // Scale and position have changed, so the old rectangle no longer holds for the centring
        // below.
        drawn = icon->nodeToParentTransform().apply(pixelsOf(icon));
    }
    // Moves the icon by the distance between the two middles: pixels centred at 50 in a box 90
    // wide go 5 to the left.
    icon->setPosition(icon->getPositionX() + room.width / 2 - drawn.getMidX(),
                      icon->getPositionY() + room.height / 2 - drawn.getMidY());
}

void addAtLeft(engine::Node* parent, engine::Node* child, float x, float y) {
    // Added before it is placed, because the layout helper measures against the parent. The y is
    // counted from the parent's middle, which is what lineY() returns.
    parent->addChild(child);
    LayoutUtil::layoutParentLeft(child, x, y);
}

}  // namespace

ShopLayer* ShopLayer::create(ShopHooks* screen) { return initOrDiscard(new ShopLayer(screen)); }

bool ShopLayer::init() {
    if (!Layer::init()) return false;
    // The size comes first because the rows are placed against the layer's edges.
    setContentSize({Equip::LAYER_WIDTH, Equip::LAYER_HEIGHT});
    for (int row = 0; row < UPGRADE_COUNT; ++row) {
        if (!initRow(row)) return false;
    }
    // Statistics hang in the rows' long boxes, so the rows must be complete. The refresh comes
    // after them, as it writes to the value labels made here.
    if (!initStatistics()) return false;
    checkUpgradeButtonStatus();
    refreshDisplayValue();
    return true;
}

bool ShopLayer::initRow(int row) {
    // The order matters: texts and button go into the long box, the icon into the icon box. The
    // chain stops at the first part that fails, and showRowLevel() then never meets a missing
    // label.
    if (!initBoxes(row) || !initTexts(row) || !initButton(row) || !initIcon(row)) return false;
    showRowLevel(row);
    return true;
}

bool ShopLayer::initBoxes(int row) {
    ResourceManager& resources = *ResourceManager::getInstance();
    Row& r = m_rows[row];
    r.iconBox = resources.createSprite(this, UPGRADES[row].iconBox);
    r.longBox = resources.createSprite(this, UPGRADES[row].longBox);
    if (!r.iconBox || !r.longBox) return false;
    addChild(r.iconBox);
    addChild(r.longBox);
    if (row == CRYSTAL_ROW) {
        // The box is still made, so iconBox is set in this row too; it is simply not shown, and
        // the long box takes its corner.
        r.iconBox->setVisible(false);
        LayoutUtil::layoutParentLeftBottom(r.iconBox, 86, 40);
        LayoutUtil::layoutParentLeftBottom(r.longBox, 86, 40);
    } else {
        // The tops are at -5, -107, -209 and -311 for rows 0 to 3.
        const float top = -ROW_HEIGHT * static_cast<float>(row) - 5.f;
        LayoutUtil::layoutParentLeftTop(r.iconBox, 86, top);
        LayoutUtil::layoutParentLeftTop(r.longBox, 192, top);
    }
    return true;
}

bool ShopLayer::initTexts(int row) {
    const Upgrade& upgrade = UPGRADES[row];
    Row& r = m_rows[row];
    // Kept in a local and not in the row, as nothing here changes a title later.
    engine::LabelTTF* title =
        createText(localized(upgrade.titleKey), FontConstant::DOM_BOLD, TITLE_FONT_SIZE, TITLE_COLOR);
    r.levelCaption =
        createText(localized(LEVEL_CAPTION_KEY), FontConstant::DOM_BOLD, LEVEL_FONT_SIZE, LEVEL_COLOR);
    r.levelNumber = createText("", FontConstant::DOM_BOLD, LEVEL_FONT_SIZE, LEVEL_COLOR);
    if (!title || !r.levelCaption || !r.levelNumber) return false;
    const float titleY = lineY(r.longBox, row, 0);
    addAtLeft(r.longBox, title, upgrade.titleX, titleY);
    addAtLeft(r.longBox, r.levelCaption, upgrade.levelCaptionX, titleY);
    // Added without a place: its text is empty until showRowLevel() writes the level and sets it
    // beside the caption.
    r.longBox->addChild(r.levelNumber);
    return true;
}

bool ShopLayer::initButton(int row) {
    ResourceManager& resources = *ResourceManager::getInstance();
    Row& r = m_rows[row];
    engine::Sprite* normal = resources.createSprite(this, shared::SHARED_BUTTON_NARROW_UP);
    engine::Sprite* pressed = resources.createSprite(this, shared::SHARED_BUTTON_NARROW_DOWN);
    engine::Sprite* disabled = resources.createSprite(this, equip::EQUIP_BUTTON_DISABLE);
    engine::Sprite* coin = resources.createSprite(this, shared::SHARED_COIN);
    r.price = createText("", FontConstant::DOM_BOLD, PRICE_FONT_SIZE, engine::colors::WHITE);
    if (!normal || !pressed || !disabled || !coin || !r.price) return false;
    r.button = engine::MenuItemSprite::create(normal, pressed, disabled, this, &ShopLayer::upgradeCallback);
    if (!r.button) return false;
    // The tag carries the row number to upgradeCallback(), which subtracts the same base. The tags
    // must therefore run on from the armor's without gaps.
    r.button->setTag(UPGRADE_ARMOR_TAG + row);
    r.longBox->addChild(r.button);
    LayoutUtil::layoutParentRight(r.button, -15, 0);
    r.button->addChild(r.price);
    coin->setScale(COIN_ICON_SCALE);
    addAtLeft(r.button, coin, 10, 0);
    registerMenuItem(r.button);
    return true;
}

bool ShopLayer::initIcon(int row) {
    const Upgrade& upgrade = UPGRADES[row];
    // A row without pictures is no failure. Its icon stays unset, and showRowLevel() stops before
    // the picture part.
    if (!upgrade.imageNumber) return true;
    Row& r = m_rows[row];
    r.icon = ResourceManager::getInstance()->createSprite(this, iconFor(row));
    if (!r.icon) return false;
    r.icon->setRotation(upgrade.iconRotation);
    // Rotation and parent are set before the fitting, which measures the turned picture inside its
    // box.
    r.iconBox->addChild(r.icon);
    fitIconInBox(r.icon, upgrade.iconScale);
    return true;
}

bool ShopLayer::initStatistics() {
    for (int i = 0; i < STATISTIC_COUNT; ++i) {
        const Statistic& statistic = STATISTICS[i];
        engine::Node* box = m_rows[statistic.row].longBox;
        m_statisticCaptions[i] = createText(localized(statistic.captionKey), FontConstant::DEFAULT,
                                            STATISTIC_FONT_SIZE, CAPTION_COLOR);
        m_statisticValues[i] = createText("0", FontConstant::DEFAULT, STATISTIC_FONT_SIZE, VALUE_COLOR);
        if (!m_statisticCaptions[i] || !m_statisticValues[i]) return false;
        // The caption gets its place for good; the value beside it is placed by
        // placeStatisticValues() after a text is set.
        addAtLeft(box, m_statisticCaptions[i], STATISTIC_X, lineY(box, statistic.row, statistic.line));
        box->addChild(m_statisticValues[i]);
        m_statisticCaptions[i]->setVisible(!statistic.hidden);
        m_statisticValues[i]->setVisible(!statistic.hidden);
        // Figures without a second caption are done here.
        if (!statistic.suffixKey) continue;
        m_statisticSuffixes[i] = createText(localized(statistic.suffixKey), FontConstant::DEFAULT,
                                            STATISTIC_FONT_SIZE, CAPTION_COLOR);
        if (!m_statisticSuffixes[i]) return false;
        box->addChild(m_statisticSuffixes[i]);
    }
    return true;
}

// A row's values stand in one column one space after its longest caption; a second caption follows
// its value.
void ShopLayer::placeStatisticValues() {
    for (int i = 0; i < STATISTIC_COUNT; ++i) {
        // Starts from the figure's own caption and moves to a shown one of the same row that
        // reaches further right. The bounding boxes are comparable because the captions of a row
        // share a parent.
        const engine::Node* longest = m_statisticCaptions[i];
        for (int j = 0; j < STATISTIC_COUNT; ++j)
            if (STATISTICS[j].row == STATISTICS[i].row && !STATISTICS[j].hidden &&
                m_statisticCaptions[j]->getBoundingBox().getMaxX() > longest->getBoundingBox().getMaxX())
                longest = m_statisticCaptions[j];
        // What the figure's own caption lacks to the longest. With right ends at 120 and 150, the
        // first value is pushed 30 further than the second, so both begin one space after 150.
        const float column =
            longest->getBoundingBox().getMaxX() - m_statisticCaptions[i]->getBoundingBox().getMaxX();
        LayoutUtil::layoutRight(m_statisticValues[i], m_statisticCaptions[i], column + STATISTIC_GAP, 0.f);
        // Placed after the value, since it is measured from the value's new right end.
        if (m_statisticSuffixes[i])
            LayoutUtil::layoutRight(m_statisticSuffixes[i], m_statisticValues[i], STATISTIC_GAP, 0.f);
    }
}

// Redraws a row from the save, both at the start and after a purchase. Texts are set before they
// are placed, since their widths enter the placement.
void ShopLayer::showRowLevel(int row) {
    const Upgrade& upgrade = UPGRADES[row];
    Row& r = m_rows[row];
    r.levelNumber->setString(Utils::itoa(levelOf(row)));
    LayoutUtil::layoutRightTop(r.levelNumber, r.levelCaption, LEVEL_NUMBER_GAP, 0);
    r.price->setString(isAtMaximum(row) ? localized("max")
                                        : Utils::itoa((GameSave::getInstance()->*upgrade.price)()));
    // Shifted 16 to the right of the middle to make room for the coin at the button's left.
    LayoutUtil::layoutParentCenter(r.price, 16, 0);
    if (!r.icon) return;
    // The new level may have another picture, and its size and trimmed margins may differ, so the
    // icon is fitted again from the row's own scale.
    r.icon->setDisplayFrame(ResourceManager::getInstance()->createFrame(this, iconFor(row)));
    fitIconInBox(r.icon, upgrade.iconScale);
}

void ShopLayer::checkUpgradeButtonStatus() {
    // Goes over the whole table, so the button of a row that has just reached its maximum is
    // switched off with the next call.
    for (int row = 0; row < UPGRADE_COUNT; ++row) m_rows[row].button->setEnabled(!isAtMaximum(row));
}

void ShopLayer::refreshDisplayValue() {
    // The hero's figures are read again first; several of the value functions below take theirs
    // from HeroData. The values are placed last because their new texts may be wider.
    heroData().readHeroData();
    for (int i = 0; i < STATISTIC_COUNT; ++i) m_statisticValues[i]->setString(STATISTICS[i].value());
    placeStatisticValues();
}

void ShopLayer::upgradeCallback(engine::Ref* sender) {
    // The cast is unchecked: the sender has to be a node, as the buttons made by initButton() are.
    // The range test below stops a foreign tag before it is used as an index.
    const int row = static_cast<engine::Node*>(sender)->getTag() - UPGRADE_ARMOR_TAG;
    // A maximum level has no price: buying there would raise the level for nothing.
    if (row < 0 || row >= UPGRADE_COUNT || isAtMaximum(row)) return;
    GameSave* save = GameSave::getInstance();
    // Coins equal to the price are enough. With fewer, nothing is bought and the store opens
    // instead.
    if (save->getCoin() < (save->*UPGRADES[row].price)()) {
        goToStore();
        return;
    }
    (save->*UPGRADES[row].buy)();
    // Follows the purchase, because the redraw reads level, price and picture back from the save.
    // The statistics and buttons come next, and then the screen that owns the shop, if there is
    // one.
    showRowLevel(row);
    refreshDisplayValue();
    checkUpgradeButtonStatus();
    if (m_screen) m_screen->refreshDisplay();
    AudioUtil::playSound(ResourceName::Audio::RESULT_COIN);
}

void ShopLayer::goToStore() {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    // This replaces the running scene, so the shop is not kept underneath the store.
    SceneSwitch::goToStore();
}
