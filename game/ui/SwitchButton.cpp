/*
 * Holds two images as child nodes and switches between them by visibility alone. Both setters go
 * through replaceImage, which swaps one child for another, and setSelected picks the image to
 * show.
 */
#include "ui/SwitchButton.h"

bool SwitchButton::initImages(engine::Node* normal, engine::Node* selected) {
    setNormalSpriteFrame(normal);
    setSelectedSpriteFrame(selected);
    if (m_normalImage) setContentSize(m_normalImage->getContentSize());
    return true;
}

void SwitchButton::setNormalSpriteFrame(engine::Node* node) { replaceImage(m_normalImage, node, true); }

void SwitchButton::setSelectedSpriteFrame(engine::Node* node) { replaceImage(m_selectedImage, node, false); }

void SwitchButton::replaceImage(engine::Node*& slot, engine::Node* node, bool visible) {
    // Setting the same node again must stop here, or it would be added twice and then removed as
    // the old image.
    if (node == slot) return;
    if (node) {
        addChild(node, 0);
        node->setAnchorPoint(engine::Vec2(0.f, 0.f));
        node->setVisible(visible);
    }
    if (slot) removeChild(slot, true);
    slot = node;
}

void SwitchButton::setSelected(bool selected) {
    m_isSelected = selected;
    // With no selected image, setSelected(true) records the state but leaves the normal image
    // showing.
    if (selected && m_selectedImage) {
        if (m_normalImage) m_normalImage->setVisible(false);
        m_selectedImage->setVisible(true);
    } else if (!selected && m_normalImage) {
        m_normalImage->setVisible(true);
        if (m_selectedImage) m_selectedImage->setVisible(false);
    }
}
