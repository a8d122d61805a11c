/*
 * Creates the monsters of a run, puts them on the stage and keeps the list of those shown.
 * cacheAllMonsters() has to name a stage before a batch can show anything.
 * createNextBatchMonsters() draws a batch size, createLevelMonsters() picks each monster from the
 * table row of the game level, and addMonsterToScreen() adds it to the stage node and to the shown
 * list. removeShownMonster() undoes both for one monster, while releaseAllMonsters() empties the
 * list and leaves the nodes with their parent.
 */
#include "monsters/MonsterFactory.h"

#include <algorithm>

#include "data/GameData.h"
#include "monsters/AttackBulletMonster.h"
#include "monsters/AttackFireBallMonster.h"
#include "monsters/AttackLaserMonster.h"
#include "monsters/BossMonster.h"
#include "monsters/DefenseMonster.h"
#include "monsters/MonsterPool.h"
#include "monsters/MonsterRandom.h"
#include "monsters/OriginMonster.h"
#include "world/SpawnStage.h"

namespace {

enum class Kind { PLAIN, SHIELDED, BULLET, LASER, FIREBALL, BOSS };

struct SpawnEntry {
    Kind kind;
    // Cast to the enum of its kind; BULLET, LASER and FIREBALL do not read it.
    int number;  // OriginType, DefenseType or BossType
    MonsterLevel level;
};

constexpr MonsterLevel LOW = MONSTER_LEVEL_LOW;
constexpr MonsterLevel MEDIUM = MONSTER_LEVEL_MEDIUM;
constexpr MonsterLevel HIGH = MONSTER_LEVEL_HIGH;
constexpr int SPAWN_CHOICES = 6;
// Level 1 fills three of its six entries and the language zeroes the rest to PLAIN, 0, LOW, so a
// draw over the whole row would favour that monster.
constexpr int FIRST_LEVEL_CHOICES = 3;

// Rows are game levels 1 to 10; a kind listed twice is twice as likely.
constexpr SpawnEntry SPAWN_TABLE[GameData::GAME_LEVEL_COUNT][SPAWN_CHOICES] = {
    {{Kind::PLAIN, 0, LOW}, {Kind::PLAIN, 1, LOW}, {Kind::SHIELDED, 0, LOW}},
    {{Kind::PLAIN, 0, MEDIUM},
     {Kind::PLAIN, 2, LOW},
     {Kind::SHIELDED, 1, LOW},
     {Kind::BULLET, 0, LOW},
     {Kind::PLAIN, 1, LOW},
     {Kind::SHIELDED, 0, LOW}},
    {{Kind::PLAIN, 1, MEDIUM},
     {Kind::PLAIN, 3, LOW},
     {Kind::SHIELDED, 0, MEDIUM},
     {Kind::LASER, 0, LOW},
     {Kind::SHIELDED, 1, LOW},
     {Kind::BULLET, 0, LOW}},
    {{Kind::PLAIN, 0, HIGH},
     {Kind::PLAIN, 2, MEDIUM},
     {Kind::SHIELDED, 2, LOW},
     {Kind::BULLET, 0, MEDIUM},
     {Kind::SHIELDED, 0, MEDIUM},
     {Kind::LASER, 0, LOW}},
    {{Kind::PLAIN, 1, HIGH},
     {Kind::PLAIN, 3, MEDIUM},
     {Kind::SHIELDED, 1, MEDIUM},
     {Kind::FIREBALL, 0, LOW},
     {Kind::SHIELDED, 2, LOW},
     {Kind::BULLET, 0, MEDIUM}},
    {{Kind::PLAIN, 2, HIGH},
     {Kind::SHIELDED, 0, HIGH},
     {Kind::LASER, 0, MEDIUM},
     {Kind::PLAIN, 3, MEDIUM},
     {Kind::SHIELDED, 1, MEDIUM},
     {Kind::FIREBALL, 0, LOW}},
    {{Kind::PLAIN, 3, HIGH},
     {Kind::SHIELDED, 2, MEDIUM},
     {Kind::BULLET, 0, HIGH},
     {Kind::BOSS, 0, LOW},
     {Kind::SHIELDED, 0, HIGH},
     {Kind::LASER, 0, MEDIUM}},
    {{Kind::SHIELDED, 1, HIGH},
     {Kind::FIREBALL, 0, MEDIUM},
     {Kind::BOSS, 0, MEDIUM},
     {Kind::BOSS, 1, LOW},
     {Kind::BULLET, 0, HIGH},
     {Kind::SHIELDED, 2, MEDIUM}},
    {{Kind::LASER, 0, HIGH},
     {Kind::BOSS, 0, HIGH},
     {Kind::BOSS, 1, MEDIUM},
     {Kind::SHIELDED, 1, HIGH},
     {Kind::SHIELDED, 2, MEDIUM},
     {Kind::FIREBALL, 0, MEDIUM}},
    {{Kind::SHIELDED, 2, HIGH},
     {Kind::FIREBALL, 0, HIGH},
     {Kind::BOSS, 1, HIGH},
     {Kind::SHIELDED, 1, HIGH},
     {Kind::LASER, 0, HIGH},
     {Kind::BOSS, 0, HIGH}},
};

// The number is cast unchecked, so a table entry must stay within its enum: 0 to 3 for PLAIN, 0 to
// 2 for SHIELDED, 0 or 1 for BOSS.
BasicMonster* createMonster(const SpawnEntry& entry) {
    switch (entry.kind) {
        case Kind::PLAIN:
            return OriginMonster::create(static_cast<OriginType>(entry.number), entry.level);
        case Kind::SHIELDED:
            return DefenseMonster::create(static_cast<DefenseType>(entry.number), entry.level);
        case Kind::BULLET:
            return AttackBulletMonster::create(entry.level);
        case Kind::LASER:
            return AttackLaserMonster::create(entry.level);
        case Kind::FIREBALL:
            return AttackFireBallMonster::create(entry.level);
        case Kind::BOSS:
            return BossMonster::create(static_cast<BossType>(entry.number), entry.level);
    }
    // Reached only by a value outside the enum; addMonsterToScreen() ignores the null.
    return nullptr;
}

}  // namespace

MonsterFactory* MonsterFactory::getInstance() {
    static MonsterFactory factory;
    return &factory;
}

MonsterFactory::~MonsterFactory() { releaseAllMonsters(); }

// An unchecked cast: the shown list must hold nothing but monsters, which is what
// addMonsterToScreen() puts in.
BasicMonster* MonsterFactory::asMonster(BasicItem* item) { return static_cast<BasicMonster*>(item); }

void MonsterFactory::cacheAllMonsters(SpawnStage* stage) {
    releaseAllMonsters();
    m_stage = stage;
    // Reserves 8 * 36 = 288 places, far above the ten monsters that may be shown. It has to follow
    // the release, which swaps the old storage away.
    m_shownMonsters.reserve(static_cast<std::size_t>(MonsterPool::getPoolSize() * MONSTER_POOL_COUNT));
}

void MonsterFactory::leaveStage(const SpawnStage* stage) {
    // A stage that goes away after a newer one has taken over must not clear the newer one.
    if (m_stage == stage) m_stage = nullptr;
}

void MonsterFactory::releaseAllMonsters() {
    ShownItems released;
    // The member list is empty before the first monster is let go, so a call to
    // removeShownMonster() during the release finds nothing to erase.
    released.swap(m_shownMonsters);
    for (engine::Retained<BasicItem>& item : released) {
        asMonster(item)->setShown(false);
        item.reset();
    }
}

// A draw of exactly 1.0 would give the excluded upper bound; it is kept inside.
int MonsterFactory::getNextBatchMonstersInterval() {
    // A draw of 0.25 gives 0.25 * 2000 + 1000 = 1500.
    const int interval =
        static_cast<int>(randomUnit() * static_cast<float>(MAX_MONSTER_INTERVAL - MIN_MONSTER_INTERVAL) +
                         static_cast<float>(MIN_MONSTER_INTERVAL));
    return std::min(interval, MAX_MONSTER_INTERVAL - 1);
}

int MonsterFactory::getNextBatchMonsterCount() {
    // A draw of 0.5 gives 0.5 * 4 + 1 = 3; a draw of 1.0 gives 5, which is cut to 4.
    const int count = static_cast<int>(
        randomUnit() * static_cast<float>(MAX_MONSTER_BATCH_COUNT - MIN_MONSTER_BATCH_COUNT) +
        static_cast<float>(MIN_MONSTER_BATCH_COUNT));
    return std::min(count, MAX_MONSTER_BATCH_COUNT - 1);
}

void MonsterFactory::createNextBatchMonsters() {
    // Kept in the member because createLevelMonsters() takes its loop count from there.
    m_nextBatchCount = getNextBatchMonsterCount();
    GameData* data = GameData::getInstance();
    if (!data->isExtremeEscaped() && data->isDuringExtremeEscaping()) {
        // Adds the drawn size, before the limit on shown monsters is applied.
        data->increaseExtremeEscapeMonsterCount(m_nextBatchCount);
    }
    createLevelMonsters(data->getCurrentLevel());
}

// A draw of exactly 1.0 names no entry of the row, and that monster is not created.
void MonsterFactory::createLevelMonsters(int level) {
    // Any other level would index outside the table, so it creates nothing.
    if (level < 1 || level > GameData::GAME_LEVEL_COUNT) return;
    const int choices = level == 1 ? FIRST_LEVEL_CHOICES : SPAWN_CHOICES;
    for (int i = 0; i < m_nextBatchCount; ++i) {
        // On level 3 a draw of 0.5 gives index 3, the low LASER monster.
        const int index = randomIndex(choices);
        if (index < choices) addMonsterToScreen(createMonster(SPAWN_TABLE[level - 1][index]));
    }
}

void MonsterFactory::addMonsterToScreen(BasicMonster* monster) {
    // Monsters over the limit are dropped, not queued: with eight shown, a batch of four adds two.
    if (!m_stage || !monster || m_shownMonsters.size() >= static_cast<std::size_t>(MAX_MONSTER_SHOWN_COUNT))
        return;
    m_stage->getStageNode()->addChild(monster, 0);
    monster->setShown(true);
    // The list holds its own reference beside the one of the stage node, so a listed monster stays
    // valid even if its node is taken off the stage.
    m_shownMonsters.push_back(engine::Retained<BasicItem>::retain(monster));
}

void MonsterFactory::removeShownMonster(BasicMonster* monster) {
    // A second removal of the same monster stops here.
    if (!monster || !monster->isShown()) return;
    auto it = std::find(m_shownMonsters.begin(), m_shownMonsters.end(), monster);
    if (it == m_shownMonsters.end()) return;
    monster->setShown(false);
    // The caller is often the monster's own step, which must be able to return.
    it->autorelease();
    m_shownMonsters.erase(it);
    // Comes last, when the flag and the list no longer count the monster as shown; the
    // autoreleased reference keeps it alive through this call.
    monster->removeFromParent(true);
}
