/*
 * Adds the effect programs to the headless GL setup and rebuilds them with the other GL state
 * after a simulated context loss.
 */
#include "EffectsGL.h"

#include "effects/ShaderManager.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace effectstest {

void EffectsGL::SetUpTestSuite() {
    HeadlessGL::SetUpTestSuite();
    // The manager is a singleton that outlives a suite, so a later suite finds its shaders and
    // skips the build.
    if (ShaderManager::getInstance()->getShaders().empty()) ShaderManager::getInstance()->init();
}

void EffectsGL::SetUp() { renderer().setClearColor({0.f, 0.f, 0.f, 0.f}); }

void EffectsGL::loseContext() {
    ASSERT_TRUE(context().simulateContextLoss());
    engine::ShaderCache::getInstance().reloadDefaultPrograms();
    renderer().onContextRecreated();
    ShaderManager::getInstance()->init();
    engine::TextureCache::getInstance().reloadAllTextures();
}

}  // namespace effectstest
