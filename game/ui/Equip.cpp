/*
 * Builds the equipment screen: coin and crystal boxes, a preview of the hero, the shop, and
 * buttons to the run, the title and the store. Most parts are placed against contentArea, so they
 * keep their distances on any frame while the backgrounds are fitted to the screen. init follows a
 * fixed order, because the preview needs the hero box and the buttons need the one made with the
 * crystal box. refreshDisplay later rebuilds the preview and counts the coins to the saved amount.
 */
#include "ui/Equip.h"

#include <cstdlib>

#include "animation/Action.h"
#include "animation/FlashHeroUI.h"
#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "engine/input/Touch.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "ui/Cover.h"
#include "ui/LayerCreation.h"
#include "ui/NumberTimerFromTo.h"
#include "ui/SceneSwitch.h"
#include "ui/ShopLayer.h"

namespace equip = ResourceName::Image::Equip;
namespace shared = ResourceName::Image::Shared;

namespace {

constexpr float NUMBER_SCALE = 0.8f;
constexpr float GET_MORE_SCALE = 0.6f;
constexpr float GET_MORE_ICON_SCALE = 1.5f;
// The hero stands on the middle of his box, his headband's tail inside it.
constexpr float HERO_FROM_BOX_CENTRE_X = -160.f;
constexpr float HERO_FROM_BOX_CENTRE_Y = -134.f;

// The screen keeps the design's layout on the bottom of any frame: a taller frame shows more sky above
// it, a wider one more paper beside it, and the shop, the hero and GO stay together.
engine::Rect contentArea(const engine::Node* screen) { return LayoutUtil::designArea(screen, .5f, 0.f); }

void playClick() { AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK); }

}  // namespace

engine::Scene* Equip::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Equip* layer = Equip::create()) {
        scene->addChild(layer);
        LayoutUtil::layoutParentCenter(layer, 0, 0);
    }
    return scene;
}

Equip* Equip::create() { return initOrDiscard(new Equip()); }

// onExit may have removed the preview already; destroyHeroPreview does nothing the second time.
Equip::~Equip() { destroyHeroPreview(); }

bool Equip::init() {
    if (!Layer::init()) return false;
    if (!ResourceManager::getInstance()->loadPlist(this, equip::EQUIP_PLIST, equip::EQUIP, false))
        return false;
    // These steps set m_heroBox and m_getMoreButton, which showHeroPreview and initButtons use
    // below without a check.
    if (!initBackgrounds() || !initCoinBox() || !initCrystalBox()) return false;
    engine::Sprite* title = ResourceManager::getInstance()->createSprite(this, equip::EQUIP_UPGRADES);
    if (!title) return false;
    addChild(title);
    LayoutUtil::layoutInRect(title, 0.f, 1.f, contentArea(this), 0.f, 1.f, 200, -10);
    showHeroPreview();
    if (!initButtons()) return false;
    m_shop = ShopLayer::create(this);
    if (!m_shop) return false;
    m_shop->setAnchorPoint({0, 0});
    // With its anchor at the lower left, the shop starts exactly at the origin of the design area
    // and so moves with the hero box and the buttons.
    m_shop->setPosition(contentArea(this).origin);
    addChild(m_shop);
    return true;
}

bool Equip::initBackgrounds() {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* background = resources.createSprite(this, equip::EQUIP_BACKGROUND_01);
    engine::Sprite* backgroundBottom = resources.createSprite(this, equip::EQUIP_BACKGROUND_02);
    engine::Sprite* paper = resources.createSprite(this, equip::EQUIP_PAPER_BACKGROUND_01);
    engine::Sprite* paperBottom = resources.createSprite(this, equip::EQUIP_PAPER_BACKGROUND_02);
    engine::Sprite* heroBox = resources.createSprite(this, equip::EQUIP_HERO_BOX);
    // All five are checked before the first is added, so a missing picture leaves no half-built
    // background.
    if (!background || !backgroundBottom || !paper || !paperBottom || !heroBox) return false;
    addChild(background);
    LayoutUtil::fitScreen(background);
    LayoutUtil::layoutParentCenter(background, 0, 51);
    // Each lower picture is a child of its upper one, so it shares the scale given by fitScreen
    // and no seam shifts between them.
    background->addChild(backgroundBottom);
    LayoutUtil::layoutParentBottom(backgroundBottom, 0, -102);
    addChild(paper);
    LayoutUtil::fitScreen(paper);
    LayoutUtil::layoutParentRightBottom(paper, 0, 32);
    paper->addChild(paperBottom);
    LayoutUtil::layoutParentBottom(paperBottom, 0, -32);
    // Not widened with the paper: the hero keeps the middle of his box on every frame.
    addChild(heroBox);
    LayoutUtil::layoutInRect(heroBox, 1.f, .5f, contentArea(this), 1.f, .5f, -64, -26);
    m_heroBox = heroBox;
    return true;
}

// firstChar is the character in the first cell of the digit strip. With '.' the strip runs '.',
// '/', '0', so zero is its third cell; with '0' it is the first. The label is returned instead of
// the box, which remains reachable as its parent.
engine::LabelAtlas* Equip::addNumberBox(const char* icon, const char* digits, char firstChar, int value,
                                        float offsetX) {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* box = resources.createSprite(this, equip::EQUIP_COIN_BOX);
    engine::Sprite* iconSprite = resources.createSprite(this, icon);
    engine::LabelAtlas* number =
        resources.createDigitLabel(this, Utils::itoa(value).c_str(), digits, firstChar);
    if (!box || !iconSprite || !number) return nullptr;
    addChild(box);
    LayoutUtil::layoutInRect(box, 1.f, 1.f, contentArea(this), 1.f, 1.f, offsetX, -10);
    box->addChild(iconSprite);
    LayoutUtil::layoutParentLeft(iconSprite, 8, 0);
    number->setScale(NUMBER_SCALE);
    box->addChild(number);
    LayoutUtil::layoutParentLeft(number, 46, 0);
    return number;
}

bool Equip::initCoinBox() {
    m_coinNumber = addNumberBox(shared::SHARED_COIN, shared::SHARED_NUMBER_YELLOW, '0',
                                GameSave::getInstance()->getCoin(), -230);
    return m_coinNumber != nullptr;
}

bool Equip::initCrystalBox() {
    m_crystalNumber = addNumberBox(shared::SHARED_CRYSTAL, shared::SHARED_NUMBER_BLUE, '.',
                                   GameSave::getInstance()->getCrystal(), -40);
    if (!m_crystalNumber) return false;
    engine::Node* box = m_crystalNumber->getParent();
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* up = resources.createSprite(this, shared::SHARED_BUTTON_SQUARE_UP);
    engine::Sprite* down = resources.createSprite(this, shared::SHARED_BUTTON_SQUARE_DOWN);
    engine::Sprite* icon = resources.createSprite(this, equip::EQUIP_GET_MORE);
    // Failing here makes init fail, so initButtons never sees a missing get-more button.
    if (!up || !down || !icon) return false;
    m_getMoreButton = engine::MenuItemSprite::create(up, down, this, &Equip::goToStore);
    if (!m_getMoreButton) return false;
    m_getMoreButton->setScale(GET_MORE_SCALE);
    box->addChild(m_getMoreButton);
    LayoutUtil::layoutParentRight(m_getMoreButton, -6, 0);
    // The icon inherits the button's scale, so it appears at 0.6 times 1.5, that is 0.9 of its own
    // size.
    icon->setScale(GET_MORE_ICON_SCALE);
    m_getMoreButton->addChild(icon);
    LayoutUtil::layoutParentCenter(icon, 0, 0);
    return true;
}

// Adds the button but leaves its place to initButtons. Null means a picture or the button itself
// could not be made.
engine::MenuItemSprite* Equip::createButton(const char* up, const char* down,
                                            void (Equip::*callback)(engine::Ref*)) {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* normal = resources.createSprite(this, up);
    engine::Sprite* pressed = resources.createSprite(this, down);
    if (!normal || !pressed) return nullptr;
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, this, callback);
    if (button) addChild(button);
    return button;
}

bool Equip::initButtons() {
    m_continueButton =
        createButton(equip::EQUIP_CONTINUE_UP, equip::EQUIP_CONTINUE_DOWN, &Equip::continueCallback);
    m_backButton = createButton(equip::EQUIP_BACK_UP, equip::EQUIP_BACK_DOWN, &Equip::backCallback);
    if (!m_continueButton || !m_backButton) return false;
    const engine::Rect area = contentArea(this);
    LayoutUtil::layoutInRect(m_continueButton, 1.f, 0.f, area, 1.f, 0.f, -90, 64);
    LayoutUtil::layoutInRect(m_backButton, 0.f, 1.f, area, 0.f, 1.f, 40, -8);
    // The get-more button was built with the crystal box but takes touches only once it is
    // registered here.
    registerMenuItem(m_getMoreButton);
    registerMenuItem(m_continueButton);
    registerMenuItem(m_backButton);
    return true;
}

// Any earlier preview must be destroyed first. Otherwise m_heroPreview would point to the new one
// while the old one stayed on the screen as a child.
void Equip::showHeroPreview() {
    m_heroPreview = engine::Retained<Action>::adopt(FlashHeroUI::createAction(m_imageDelegate));
    addChild(m_heroPreview);
    LayoutUtil::layoutCenter(m_heroPreview, m_heroBox, HERO_FROM_BOX_CENTRE_X, HERO_FROM_BOX_CENTRE_Y);
}

void Equip::destroyHeroPreview() {
    if (!m_heroPreview) return;
    m_heroPreview->removeFromParent();
    m_heroPreview.reset();
}

void Equip::onExit() {
    Layer::onExit();
    // The preview does not outlive the time on stage; showHeroPreview has to run again before the
    // hero can be seen after a return.
    destroyHeroPreview();
}

bool Equip::onTouchBegan(engine::Touch* touch) {
    // The buttons get the touch first, so the corner test only sees touches that none of them
    // took.
    if (m_menuDispatcher.onTouchBegan(touch)) return true;
    // Subtracting the area's origin gives design coordinates, so the store corner stays with the
    // boxes on a wider or taller frame. The corner has no outer limit: a touch beyond the area's
    // top or right edge counts too.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation()) - contentArea(this).origin;
    if (local.x < STORE_CORNER_X || local.y < STORE_CORNER_Y) return false;
    goToStore(this);
    return true;
}

void Equip::goToStore(engine::Ref*) {
    playClick();
    SceneSwitch::goToStore();
}

void Equip::continueCallback(engine::Ref*) {
    playClick();
    SceneSwitch::replaceScene(SceneSwitch::createRunScene(), engine::MoveInFrom::RIGHT);
}

void Equip::backCallback(engine::Ref*) {
    playClick();
    SceneSwitch::replaceScene(Cover::scene(), engine::MoveInFrom::LEFT);
}

bool Equip::onKeyBackClicked() {
    // The back key takes the same path as the back button, click sound included.
    backCallback(this);
    return true;
}

void Equip::refreshDisplay() {
    destroyHeroPreview();
    showHeroPreview();
    // A count still running is stopped first, so that two timers don't write to the label at once.
    m_coinNumber->stopAllActions();
    // Starts from the number on the label, not the last target. If a count from 500 to 300 is cut
    // off at 420, the next one goes on from 420 without a jump.
    const int shown = std::atoi(m_coinNumber->getString().c_str());
    m_coinNumber->runAction(
        NumberTimerFromTo::create(COIN_COUNT_TIME, shown, GameSave::getInstance()->getCoin()));
}
