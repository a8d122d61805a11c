/*
 * Builds a centred store layer into a scene and reports to IAPManager when the scene enters, exits
 * and is destroyed.
 */
#include "ui/store/IAPStoreScene.h"

#include "resources/LayoutUtil.h"
#include "ui/store/IAPManager.h"
#include "ui/store/IAPStoreLayer.h"

IAPStoreScene* IAPStoreScene::create() {
    return engine::autoreleasedIfInitialised(new IAPStoreScene(),
                                             [&](IAPStoreScene* scene) { return scene->init(); });
}

// A scene that has exited reports a second time here, so storeSceneLeft() has to bear a repeated
// call for the same scene.
IAPStoreScene::~IAPStoreScene() { IAPManager::getInstance()->storeSceneLeft(this); }

bool IAPStoreScene::init() {
    if (!engine::Scene::init()) return false;
    m_layer = engine::Retained<IAPStoreLayer>::retain(IAPStoreLayer::create());
    if (!m_layer) return false;
    addChild(m_layer);
    LayoutUtil::layoutParentCenter(m_layer, 0, 0);
    return true;
}

void IAPStoreScene::onEnter() {
    engine::Scene::onEnter();
    IAPManager::getInstance()->storeSceneShown(this);
}

void IAPStoreScene::onExit() {
    IAPManager::getInstance()->storeSceneLeft(this);
    engine::Scene::onExit();
}
