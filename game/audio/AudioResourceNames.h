#pragma once

// The sound files of the game, music first, then the effects in the order they are preloaded. Part
// of the resource names; kept here until those join the build.
namespace ResourceName::Audio {
inline constexpr const char* BACKGROUND = "audio/background.ogg";
inline constexpr const char* BUTTON_CLICK = "audio/button_click.ogg";
inline constexpr const char* ROCKET_LAUNCH = "audio/rocket_launch.ogg";
inline constexpr const char* HERO_ATTACK = "audio/hero_attack.ogg";
inline constexpr const char* HERO_HURT = "audio/hero_hurt.ogg";
inline constexpr const char* MONSTER_HIT_UNDEAD = "audio/monster_hit_undead.ogg";
inline constexpr const char* MONSTER_HIT_DEAD = "audio/monster_hit_dead.ogg";
inline constexpr const char* MONSTER_DEFEND = "audio/monster_defend.ogg";
inline constexpr const char* MONSTER_BULLET = "audio/monster_bullet.ogg";
inline constexpr const char* MONSTER_LASER = "audio/monster_laser.ogg";
inline constexpr const char* MONSTER_FIREBALL = "audio/monster_fireball.ogg";
inline constexpr const char* PROP_COIN = "audio/prop_coin.ogg";
inline constexpr const char* PROP_LIFE = "audio/prop_life.ogg";
inline constexpr const char* PROP_BOMB = "audio/prop_bomb.ogg";
inline constexpr const char* QUEST_FINISHED = "audio/quest_finished.ogg";
inline constexpr const char* DEATH_COMING = "audio/death_coming.ogg";
inline constexpr const char* GAME_OVER = "audio/game_over.ogg";
inline constexpr const char* RESULT_COIN = "audio/result_coin.ogg";
}  // namespace ResourceName::Audio
