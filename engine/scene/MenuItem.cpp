/*
 * Keeps a menu item's enabled and selected state, runs its callback, and shows the child node that
 * fits the state. MenuItemSprite holds up to three children in slots filled through replaceImage;
 * a change of slot or state ends in updateShownImage, which makes one of them visible.
 * MenuItemImage adds ways to make those children from files and sprite frames.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem* MenuItem::create() {
    auto* item = new MenuItem();
    item->init();
    item->autorelease();
    return item;
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    // Centred, so an item's position is that of its middle.
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate() {
    // An item without a callback ignores the call; invoking an empty std::function would throw.
    if (m_enabled && m_callback) m_callback(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normal, selected, disabled)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled) {
    if (!normal || !MenuItem::init()) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the node already in the slot must stop here, or it would be removed with cleanup and
    // then added again.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        // The image's bottom left corner goes to the item's own, so images of different sizes line
        // up there.
        image->setAnchorPoint({0.f, 0.f});
        image->setPosition(0.f, 0.f);
    }
    updateShownImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // The normal image alone sets the item's size, and with it the area rect() gives for touches,
    // even while another image shows.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image); }

void MenuItemSprite::updateShownImage() {
    Node* shown = m_normal;
    // Disabled wins over selected: an item that is both shows m_disabled, or the normal image if
    // there is none. The selected flag is kept meanwhile, so enabling the item again can bring
    // back the selected image.
    if (!isEnabled() && m_disabled) shown = m_disabled;
    if (isEnabled() && isSelected() && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateShownImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShownImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base call comes first, as updateShownImage reads the flag it sets.
    MenuItem::setEnabled(enabled);
    updateShownImage();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    auto spriteOf = [](const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); };
    auto* item = new MenuItemImage();
    // An empty normal name gives a null node, which initWithImages refuses, so create returns
    // null.
    if (!item->initWithImages(spriteOf(normal), spriteOf(selected), spriteOf(disabled))) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // A frame that yields no sprite leaves the present image in place.
    if (Sprite* sprite = Sprite::createWithSpriteFrame(frame)) setNormalImage(sprite);
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (Sprite* sprite = Sprite::createWithSpriteFrame(frame)) setSelectedImage(sprite);
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (Sprite* sprite = Sprite::createWithSpriteFrame(frame)) setDisabledImage(sprite);
}

}  // namespace engine
