/*
 * Flies a monster that shields itself around the top of its flight. Each update() moves either the
 * debris of a dead monster or the living body, then sets the shield from the vertical speed.
 */
#include "monsters/DefenseMonster.h"

#include "effects/ShaderEffectSprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterImages.h"

const float DefenseMonster::BLOOD[KIND_COUNT][3] = {{1, 4, 8}, {3, 9, 18}, {6, 15, 30}};
const float DefenseMonster::ADD_SPEED[KIND_COUNT][3] = {{2, 3, 4}, {3, 4, 5}, {4, 5, 6}};
const float DefenseMonster::SCALE[KIND_COUNT][3] = {
    {0.75f, 0.7f, 0.65f}, {0.9f, 0.8f, 0.65f}, {0.95f, 0.7f, 0.7f}};

DefenseMonster* DefenseMonster::create(DefenseType type, MonsterLevel level) {
    return engine::autoreleasedIfInitialised(
        new DefenseMonster(), [&](DefenseMonster* monster) { return monster->init(type, level); });
}

bool DefenseMonster::init(DefenseType type, MonsterLevel level) {
    // initKind() leads to initImages(), which reads the type, so it is stored first.
    m_defenseType = type;
    return initKind(MONSTER_TYPE_DEFENSE, level);
}

void DefenseMonster::initImages(MonsterLevel level) {
    const char* number = MonsterImages::numberName(m_defenseType);
    initBodyImages("defense", number, level, hasSingleBody());
    m_bodyDefenseFrame = engine::Retained<engine::SpriteFrame>::retain(
        MonsterImages::createFrame(this, MonsterImages::bodyImage("defense", number, level, "body_defense")));
}

void DefenseMonster::addMonster() {
    addChild(m_body);
    addHalves(m_defenseType == DEFENSE_TYPE_ONE);
}

void DefenseMonster::update(float dt) {
    if (!m_alive) {
        updateDeadParts(dt);
        return;
    }
    if (!moveByFlight(dt)) return;
    // The shield spans the peak: as gravity slows the climb, a speed of 1.5 raises it, -1.5 keeps
    // it and -2 ends it. The two ranges do not overlap, so one step cannot do both.
    if (m_defending && m_speedY <= -CRITICAL_SPEED_Y) endDefend();
    if (!m_defending && m_speedY > 0.f && m_speedY <= CRITICAL_SPEED_Y) beginDefend();
}
