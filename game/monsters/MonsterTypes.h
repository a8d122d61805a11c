#pragma once

// The values are what the monsters store and compare, and what the spawner's table names.
enum MonsterLevel { MONSTER_LEVEL_LOW = 0, MONSTER_LEVEL_MEDIUM = 1, MONSTER_LEVEL_HIGH = 2 };

enum OriginType { ORIGIN_TYPE_ONE = 0, ORIGIN_TYPE_TWO = 1, ORIGIN_TYPE_THREE = 2, ORIGIN_TYPE_FOUR = 3 };

enum DefenseType { DEFENSE_TYPE_ONE = 0, DEFENSE_TYPE_TWO = 1, DEFENSE_TYPE_THREE = 2 };

enum BossType { BOSS_TYPE_ONE = 0, BOSS_TYPE_TWO = 1 };

// What getMonsterType() returns; the boss keeps MONSTER_TYPE_BOSS in its own member only.
enum MonsterType {
    MONSTER_TYPE_ORIGIN = 0,
    MONSTER_TYPE_DEFENSE = 1,
    MONSTER_TYPE_ATTACK = 2,
    MONSTER_TYPE_BOSS = 3,
};

enum AttackType {
    ATTACK_TYPE_BULLET = 0,
    ATTACK_TYPE_LASER = 1,
    ATTACK_TYPE_FIREBALL = 2,
    ATTACK_TYPE_BOSS = 3
};
