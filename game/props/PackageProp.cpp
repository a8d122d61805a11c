/*
 * Draws a bottle with another bottle as its content and creates no reward, since eating it has no
 * effect.
 */
#include "props/PackageProp.h"

#include "resources/ResourceName.h"

PackageProp* PackageProp::create(PropLevel level) {
    auto* prop = new PackageProp();
    return autoreleased(prop, prop->init(level));
}

void PackageProp::initResource() {
    BasicProp::initResource();
    createContent(ResourceName::Image::Game::PROP_BOTTLE);
}

void PackageProp::initPosition() {
    BasicProp::initPosition();
    layoutContent({0.f, 0.f});
}
