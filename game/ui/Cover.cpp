/*
 * Builds the title screen and answers its buttons. init loads the sheets, then adds the
 * background, title, buttons and audio switches, and gives up at the first step that fails. The
 * switches write to GameSave and are then redrawn from it, so the saved settings decide what they
 * show. scene turns the ad view on, and startCallback turns it off before moving to the next
 * scene.
 */
#include "ui/Cover.h"

#include "animation/HeroParts.h"
#include "animation/ImageDelegate.h"
#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "data/HostCalls.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "resources/GlobalSheets.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "ui/Equip.h"
#include "ui/LayerCreation.h"
#include "ui/SceneSwitch.h"
#include "ui/SwitchButton.h"

namespace cover = ResourceName::Image::Cover;
namespace shared = ResourceName::Image::Shared;

namespace {

// Negative offsets reach inwards from the right and top edges of the parent.
constexpr float BUTTON_RIGHT = -110.f;
constexpr float SWITCH_TOP = -20.f;

void playClick() { AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK); }

}  // namespace

engine::Scene* Cover::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer can't be built, the caller still gets a scene, only an empty one.
    if (Cover* layer = Cover::create()) {
        scene->addChild(layer);
        LayoutUtil::layoutParentCenter(layer, 0, 0);
    }
    HostCalls::AdMobSetAdViewVisibility(true, HostCalls::AD_POSITION_TITLE);
    return scene;
}

Cover* Cover::create() { return initOrDiscard(new Cover()); }

bool Cover::init() {
    if (!Layer::init()) return false;
    return loadSheets() && initBackground() && initTitle() && initButtons() && initSwitches();
}

bool Cover::loadSheets() {
    // Only this sheet decides the result. The shared sheets and the hero's pictures are requested
    // ahead for later screens, and their outcome is not reported here.
    const bool loaded =
        ResourceManager::getInstance()->loadPlist(this, cover::COVER_PLIST, cover::COVER, false);
    loadGlobalSheetsInBackground();
    // And the hero of the run this screen leads to, dressed as saved.
    engine::TextureCache::getInstance().addImagesLater(HeroParts::pictures(ImageDelegate()));
    return loaded;
}

bool Cover::initBackground() {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* upper = resources.createSprite(this, cover::COVER_BACKGROUND_01);
    engine::Sprite* lower = resources.createSprite(this, cover::COVER_BACKGROUND_02);
    if (!upper || !lower) return false;
    addChild(upper);
    LayoutUtil::fitScreen(upper);
    upper->setAnchorPoint({0, 0});
    upper->setPosition({0, 200});
    // As a child of the upper picture, the lower one takes on its scale from fitScreen and stays
    // joined to it.
    upper->addChild(lower);
    LayoutUtil::layoutParentBottom(lower, 0, -256);
    return true;
}

bool Cover::initTitle() {
    engine::Sprite* title = ResourceManager::getInstance()->createSprite(this, cover::COVER_TITLE);
    if (!title) return false;
    addChild(title);
    LayoutUtil::layoutParentRight(title, -60, 125);
    return true;
}

bool Cover::initButtons() {
    m_startButton = createButton(cover::COVER_START, &Cover::startCallback, -64);
    m_rateButton = createButton(cover::COVER_RATE, &Cover::rateCallback, -150);
    m_moreButton = createButton(cover::COVER_MORE, &Cover::moreCallback, -236);
    // All three are checked before any is registered, so no null button reaches the menu.
    if (!m_startButton || !m_rateButton || !m_moreButton) return false;
    registerMenuItem(m_startButton);
    registerMenuItem(m_moreButton);
    registerMenuItem(m_rateButton);
    return true;
}

// Both button pictures are the same for every caption; the text is a separate sprite on top and
// moves with the button. Returns null if a picture or the button can't be made, which makes init
// fail.
engine::MenuItemSprite* Cover::createButton(const char* caption, void (Cover::*callback)(engine::Ref*),
                                            float offsetY) {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* up = resources.createSprite(this, cover::COVER_BUTTON_UP);
    engine::Sprite* down = resources.createSprite(this, cover::COVER_BUTTON_DOWN);
    engine::Sprite* text = resources.createSprite(this, caption);
    if (!up || !down || !text) return nullptr;
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(up, down, this, callback);
    if (!button) return nullptr;
    // The button is added before it is placed, because the layout is worked out against its
    // parent.
    addChild(button);
    LayoutUtil::layoutParentRight(button, BUTTON_RIGHT, offsetY);
    button->addChild(text);
    LayoutUtil::layoutParentCenter(text, 0, 0);
    return button;
}

bool Cover::initSwitches() {
    m_musicSwitch = createSwitch(shared::SHARED_MUSIC_ON, shared::SHARED_MUSIC_OFF, MUSIC_TAG, 35);
    m_soundSwitch = createSwitch(shared::SHARED_SOUND_ON, shared::SHARED_SOUND_OFF, SOUND_TAG, 102);
    if (!m_musicSwitch || !m_soundSwitch) return false;
    registerMenuItem(m_musicSwitch);
    registerMenuItem(m_soundSwitch);
    // Runs only after both switches are known to exist, since it uses them without a check.
    setAudioButtonImage();
    return true;
}

// The tag is how audioCallback tells the switches apart, as both share that one callback. The on
// picture is the normal state and the off picture the selected one.
SwitchButton* Cover::createSwitch(const char* on, const char* off, int tag, float offsetX) {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* normal = resources.createSprite(this, on);
    engine::Sprite* selected = resources.createSprite(this, off);
    if (!normal || !selected) return nullptr;
    SwitchButton* button = SwitchButton::createWithSpriteFrame(normal, selected, this, &Cover::audioCallback);
    button->setTag(tag);
    addChild(button);
    LayoutUtil::layoutParentLeftTop(button, offsetX, SWITCH_TOP);
    return button;
}

void Cover::setAudioButtonImage() {
    GameSave* save = GameSave::getInstance();
    m_musicSwitch->setSelected(!save->isMusicEnabled());
    m_soundSwitch->setSelected(!save->isSoundEnabled());
}

void Cover::audioCallback(engine::Ref* sender) {
    // The click is requested before the setting changes, so it is played under the old setting.
    playClick();
    GameSave* save = GameSave::getInstance();
    // Any tag other than MUSIC_TAG toggles the sound, so a third switch would need a branch of its
    // own.
    if (static_cast<engine::Node*>(sender)->getTag() == MUSIC_TAG) {
        save->enableMusic(!save->isMusicEnabled());
    } else {
        save->enableSound(!save->isSoundEnabled());
    }
    // Redraws both switches from the save instead of flipping the one that was pressed.
    setAudioButtonImage();
}

void Cover::startCallback(engine::Ref*) {
    playClick();
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_GAME);
    // Only the chosen scene is built: the equipment screen once the tutorial has been shown,
    // otherwise the run itself.
    engine::Scene* next =
        GameSave::getInstance()->isTutorialShowed() ? Equip::scene() : SceneSwitch::createRunScene();
    SceneSwitch::replaceScene(next, engine::MoveInFrom::RIGHT);
}

void Cover::rateCallback(engine::Ref*) {
    playClick();
    HostCalls::RateGame();
}

void Cover::moreCallback(engine::Ref*) {
    playClick();
    HostCalls::MoreGame();
}

bool Cover::onKeyBackClicked() {
    // Nothing lies behind the title screen, so the back key ends the game. True reports the key as
    // handled.
    engine::Director::getInstance().end();
    return true;
}
