/*
 * Sets up the plain monster for its kind and level and flies it, changing the body picture when
 * the vertical speed changes sign. A dead one only has its parts updated.
 */
#include "monsters/OriginMonster.h"

#include "effects/ShaderEffectSprite.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterImages.h"

const float OriginMonster::BLOOD[KIND_COUNT][3] = {{1, 2, 4}, {2, 4, 8}, {4, 8, 16}, {8, 16, 32}};
const float OriginMonster::ADD_SPEED[KIND_COUNT][3] = {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}};
const float OriginMonster::SCALE[KIND_COUNT][3] = {
    {0.75f, 0.65f, 0.65f}, {0.75f, 0.65f, 0.65f}, {0.75f, 0.55f, 0.5f}, {0.65f, 0.6f, 0.5f}};

OriginMonster* OriginMonster::create(OriginType type, MonsterLevel level) {
    return engine::autoreleasedIfInitialised(
        new OriginMonster(), [&](OriginMonster* monster) { return monster->init(type, level); });
}

bool OriginMonster::init(OriginType type, MonsterLevel level) {
    // Set before initKind(), as the set-up hooks index the tables with it.
    m_originType = type;
    return initKind(MONSTER_TYPE_ORIGIN, level);
}

void OriginMonster::initImages(MonsterLevel level) {
    initBodyImages("origin", MonsterImages::numberName(m_originType), level, false);
}

void OriginMonster::addMonster() {
    addChild(m_body);
    addHalves(m_originType == ORIGIN_TYPE_ONE || m_originType == ORIGIN_TYPE_FOUR);
}

void OriginMonster::update(float dt) {
    if (!m_alive) {
        updateDeadParts(dt);
        return;
    }
    const float before = m_speedY;
    if (!moveByFlight(dt)) return;
    const float after = m_speedY;
    // A product of zero or less means the speed reached or crossed zero in this step: 0.2 to -0.1
    // shows the falling picture, -0.1 to 0.2 the rising one.
    if (after * before <= 0.f) showFrame(before >= 0.f && after <= 0.f ? m_bodyDownFrame : m_bodyUpFrame);
}
