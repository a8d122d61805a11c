/*
 * Builds the store screen and connects its buttons to the billing manager. init() loads the
 * store's images, then a backdrop that stays still and a separate content layer holding the title,
 * close button and six packs, so that closing can slide the content away alone. A buy button only
 * asks IAPManager for the purchase; crediting happens there. Closing either replaces the scene
 * with the equipment screen or, when a run waits for a revive, slides the content out and lets
 * IAPManager pop the store.
 */
#include "ui/store/IAPStoreLayer.h"

#include "app/GameStatus.h"
#include "app/Screen.h"
#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "resources/FontConstant.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "ui/Equip.h"
#include "ui/LayerCreation.h"
#include "ui/SceneSwitch.h"
#include "ui/store/IAPData.h"
#include "ui/store/IAPManager.h"

namespace game = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;
namespace store = ResourceName::Image::Store;

namespace {

constexpr engine::Color4B BACKDROP_COLOR{35, 63, 102, 255};
constexpr engine::Color3B BACKGROUND_TINT{128, 128, 128};
constexpr engine::Color3B COUNT_COLOR{101, 59, 25};
constexpr float COUNT_FONT_SIZE = 40.f;
constexpr float PRICE_FONT_SIZE = 30.f;
constexpr float PACK_SPACING = 320.f;
constexpr int PACKS_PER_ROW = 3;

// Sized to the design resolution and then fitted to the screen, so children can be placed in
// design units. Returns null if the layer could not be created.
engine::LayerColor* createDesignSizedLayer(const engine::Color4B& color) {
    engine::LayerColor* layer =
        engine::LayerColor::create(color, Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT);
    if (layer) LayoutUtil::fitScreen(layer);
    return layer;
}

const char* packImage(int index) {
    static const char* const images[IAPData::ITEM_COUNT] = {store::STORE_COIN_01,    store::STORE_COIN_02,
                                                            store::STORE_COIN_03,    store::STORE_CRYSTAL_01,
                                                            store::STORE_CRYSTAL_02, store::STORE_CRYSTAL_03};
    return images[index];
}

// Coins on the top row, crystals below, three packs a row centred on the content.
engine::Vec2 packBoxOffset(int index) {
    // Index 4 gives column 1 and x = 320 * 1 - 320 = 0 on the lower row, so the offset is (0,
    // -160); index 0 gives (-320, 96).
    const int column = index % PACKS_PER_ROW;
    return index < PACKS_PER_ROW ? engine::Vec2(PACK_SPACING * column - PACK_SPACING, 96.f)
                                 : engine::Vec2(PACK_SPACING * column - PACK_SPACING, -160.f);
}

}  // namespace

IAPStoreLayer* IAPStoreLayer::create() {
    return initOrDiscard(new IAPStoreLayer(), [](IAPStoreLayer* layer) { return layer->init(); });
}

IAPStoreLayer::~IAPStoreLayer() = default;

bool IAPStoreLayer::init() {
    if (!Layer::init()) return false;
    // Loaded ahead of the two build steps, which create sprites from the store's image names.
    if (!ResourceManager::getInstance()->loadPlist(this, store::STORE_PLIST, store::STORE, false))
        return false;
    if (!initBackdrop() || !initContent()) return false;
    // Built once and retained, because it runs only when the player closes the store over a
    // waiting run. The move covers twice the design height, and closeStore() is called only after
    // it ends.
    m_leavingAction = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::MoveBy::create(Units::PANEL_SLIDE_TIME, engine::Vec2(0.f, 2 * Screen::DESIGN_HEIGHT)),
         engine::CallFunc::create(this, &IAPStoreLayer::closeStore)}));
    return true;
}

bool IAPStoreLayer::initBackdrop() {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::LayerColor* backdrop = createDesignSizedLayer(BACKDROP_COLOR);
    engine::Sprite* upper = resources.createSprite(this, game::GAME_BACKGROUND_START_00_01);
    engine::Sprite* lower = resources.createSprite(this, game::GAME_BACKGROUND_START_00_02);
    engine::Sprite* ground = resources.createSprite(this, game::GAME_BACKGROUND_START_02);
    // Checked before anything is attached, so a missing image leaves no partial backdrop on the
    // layer.
    if (!backdrop || !upper || !lower || !ground) return false;
    addChild(backdrop);
    LayoutUtil::layoutParentCenter(backdrop, 0, 0);
    backdrop->addChild(upper);
    LayoutUtil::layoutParentCenter(upper, 0, 128);
    // The second half hangs from the first, so its offset is relative to the upper image and it
    // follows that image's position.
    upper->addChild(lower);
    LayoutUtil::layoutParentBottom(lower, 0, -256);
    ground->setColor(BACKGROUND_TINT);
    backdrop->addChild(ground);
    LayoutUtil::layoutParentBottom(ground, 0, -100);
    return true;
}

bool IAPStoreLayer::initContent() {
    // Fully transparent: it serves as the common parent that the leaving action moves. It must
    // exist before the title and the packs are built, since they attach to it.
    m_content = createDesignSizedLayer({0, 0, 0, 0});
    if (!m_content) return false;
    addChild(m_content);
    LayoutUtil::layoutParentCenter(m_content, 0, 0);
    if (!initTitleAndCloseButton()) return false;
    for (int i = 0; i < IAPData::ITEM_COUNT; ++i) {
        if (!initPackBox(i)) return false;
    }
    return true;
}

bool IAPStoreLayer::initTitleAndCloseButton() {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* title = resources.createSprite(this, store::STORE_TITLE);
    engine::Sprite* up = resources.createSprite(this, shared::SHARED_BUTTON_SQUARE_UP);
    engine::Sprite* down = resources.createSprite(this, shared::SHARED_BUTTON_SQUARE_DOWN);
    engine::Sprite* icon = resources.createSprite(this, shared::SHARED_CLOSE);
    if (!title || !up || !down || !icon) return false;
    m_content->addChild(title);
    LayoutUtil::keepProportions(title);
    LayoutUtil::layoutParentTop(title, 0, -20);
    engine::MenuItemSprite* close =
        engine::MenuItemSprite::create(up, down, this, &IAPStoreLayer::closeCallback);
    if (!close) return false;
    m_content->addChild(close);
    LayoutUtil::keepProportions(close);
    LayoutUtil::layoutParentRightTop(close, -20, -20);
    close->addChild(icon);
    LayoutUtil::layoutParentCenter(icon, 0, 0);
    // Done only once the button is complete and attached, as for the buy buttons.
    registerMenuItem(close);
    return true;
}

bool IAPStoreLayer::initPackBox(int index) {
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Sprite* box = resources.createSprite(this, store::STORE_BOX);
    engine::Sprite* pack = resources.createSprite(this, packImage(index));
    engine::Sprite* up = resources.createSprite(this, shared::SHARED_BUTTON_NARROW_UP);
    engine::Sprite* down = resources.createSprite(this, shared::SHARED_BUTTON_NARROW_DOWN);
    engine::LabelTTF* count = engine::LabelTTF::create(Utils::itoa(IAPData::ITEM_COUNTS[index]),
                                                       FontConstant::SERPENTINE, COUNT_FONT_SIZE);
    engine::LabelTTF* price =
        engine::LabelTTF::create(IAPManager::getInstance()->getIAPData()->getPriceString(index),
                                 FontConstant::DOM_BOLD, PRICE_FONT_SIZE);
    // All the parts, and the button after them, are tested before the box joins the content, so a
    // failure adds no incomplete pack.
    if (!box || !pack || !up || !down || !count || !price) return false;
    engine::MenuItemSprite* buy = engine::MenuItemSprite::create(up, down, this, &IAPStoreLayer::buyCallback);
    if (!buy) return false;

    const engine::Vec2 offset = packBoxOffset(index);
    m_content->addChild(box);
    LayoutUtil::keepProportions(box);
    LayoutUtil::layoutParentCenter(box, offset.x, offset.y);
    box->addChild(pack);
    LayoutUtil::layoutParentCenter(pack, 0, 32);
    count->setColor(COUNT_COLOR);
    box->addChild(count);
    LayoutUtil::layoutParentBottom(count, 0, 68);
    // The tag carries the pack index to buyCallback(), which all six buttons share.
    buy->setTag(index);
    box->addChild(buy);
    LayoutUtil::layoutParentBottom(buy, 0, 10);
    price->setColor(engine::colors::WHITE);
    buy->addChild(price);
    LayoutUtil::layoutParentCenter(price, 0, 0);
    registerMenuItem(buy);
    m_buyButtons[index] = buy;
    return true;
}

// An index outside 0 to 5 gives null.
engine::MenuItemSprite* IAPStoreLayer::getBuyButton(int index) const {
    return index >= 0 && index < IAPData::ITEM_COUNT ? m_buyButtons[index] : nullptr;
}

void IAPStoreLayer::buyCallback(engine::Ref* sender) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    const int index = static_cast<engine::Node*>(sender)->getTag();
    // Guards the table lookup below; tag 3, for example, asks for "crystal1".
    if (index < 0 || index >= IAPData::ITEM_COUNT) return;
    IAPManager::getInstance()->purchaseItem(IAPData::ITEM_IDS[index]);
}

void IAPStoreLayer::closeCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    // With no run waiting there is no scene to return to, so the store is replaced instead of
    // popped.
    if (!GameData::getInstance()->isWaitingForRevive()) {
        SceneSwitch::replaceScene(Equip::scene(), engine::MoveInFrom::BOTTOM);
        return;
    }
    // Raised when the slide begins; returnToRevive() sets it too, since a purchase can pop the
    // store without any slide.
    GameStatus::p_isSwitchingScene = true;
    // The same action object is used every time, so a second press during the slide must stop it
    // before it is started again.
    m_content->stopAllActions();
    m_content->runAction(m_leavingAction);
}

// If a purchase made during the slide has already popped the store, the manager has forgotten the
// scene and this call does nothing.
void IAPStoreLayer::closeStore() { IAPManager::getInstance()->returnToRevive(); }

bool IAPStoreLayer::onKeyBackClicked() {
    // The back key follows the close button's path, click sound included; the sender argument is
    // ignored there.
    closeCallback(this);
    return true;
}
