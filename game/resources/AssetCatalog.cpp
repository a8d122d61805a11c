/*
 * Holds the tables of asset names: sprite sheets with their frames, images that stand alone,
 * sounds and fonts, with side tables that give sizes, digit cells and text keys for some of them.
 * Each table is built on its first use and handed out by constant reference, so the lookups can
 * return pointers into it. standaloneImages takes in runScenery and the hero's pictures, and
 * allNames joins sheets, standalone images and sounds into one flat list. The locale helpers only
 * join strings and look nothing up.
 */
#include "resources/AssetCatalog.h"

#include <span>

#include "resources/FontConstant.h"
#include "resources/ResourceName.h"

namespace AssetCatalog {

using namespace ResourceName;
using namespace ResourceName::Image;

// Each row gives a sheet's plist, its texture and the frames that belong to it. The table is a
// local static that is built once and never changed, so the reference and pointers to its rows
// stay valid while the program runs.
const std::vector<Sheet>& sheets() {
    // A frame must stand in the row of the sheet that holds it, because sheetOfFrame answers from
    // these lists alone. PROP_BOTTLE stands in the GAME_04 row, for example, so a search for it
    // leads to the GAME_04 plist and texture. A picture that moves to another sheet needs its name
    // moved here as well. GAME_BACKGROUND_START_02 and the two START_00 pieces are not in the
    // GAME_02 row beside their numbered neighbours, since they are standalone images listed in
    // runScenery.
    static const std::vector<Sheet> all = {
        {Cover::COVER_PLIST,
         Cover::COVER,
         {Cover::COVER_TITLE, Cover::COVER_BUTTON_DOWN, Cover::COVER_BUTTON_UP, Cover::COVER_START,
          Cover::COVER_MORE, Cover::COVER_RATE}},
        {Shared::SHARED_PLIST,
         Shared::SHARED,
         {Shared::SHARED_MUSIC_ON, Shared::SHARED_MUSIC_OFF, Shared::SHARED_SOUND_ON,
          Shared::SHARED_SOUND_OFF, Shared::SHARED_BUTTON_DOWN, Shared::SHARED_BUTTON_UP,
          Shared::SHARED_BUTTON_NARROW_DOWN, Shared::SHARED_BUTTON_NARROW_UP,
          Shared::SHARED_BUTTON_SQUARE_DOWN, Shared::SHARED_BUTTON_SQUARE_UP, Shared::SHARED_BOX_SQUARE,
          Shared::SHARED_BOX_LONG, Shared::SHARED_BOX_NARROW_SQUARE, Shared::SHARED_BOX_NARROW_LONG,
          Shared::SHARED_CLOSE, Shared::SHARED_HINT, Shared::SHARED_COIN, Shared::SHARED_CRYSTAL}},
        {Equip::EQUIP_PLIST,
         Equip::EQUIP,
         {Equip::EQUIP_HERO_BOX, Equip::EQUIP_CONTINUE_DOWN, Equip::EQUIP_CONTINUE_UP, Equip::EQUIP_BACK_DOWN,
          Equip::EQUIP_BACK_UP, Equip::EQUIP_COIN_BOX, Equip::EQUIP_UPGRADES, Equip::EQUIP_GET_MORE,
          Equip::EQUIP_BUTTON_DISABLE}},
        {Store::STORE_PLIST,
         Store::STORE,
         {Store::STORE_TITLE, Store::STORE_BOX, Store::STORE_COIN_01, Store::STORE_COIN_02,
          Store::STORE_COIN_03, Store::STORE_CRYSTAL_01, Store::STORE_CRYSTAL_02, Store::STORE_CRYSTAL_03}},
        {Game::GAME_01_PLIST,
         Game::GAME_01,
         {Game::GAME_TUTORIAL_FINGER,
          Game::GAME_TUTORIAL_PHONE,
          Game::GAME_TUTORIAL_TAP,
          Game::GAME_TUTORIAL_ARROW,
          Game::GAME_TUTORIAL_TEXT_ONE,
          Game::GAME_TUTORIAL_TEXT_TWO,
          Game::GAME_TUTORIAL_TEXT_THREE,
          Game::GAME_QUESTS,
          Game::GAME_PAUSE,
          Game::GAME_CONTINUE,
          Game::GAME_RESUME,
          Game::GAME_RETRY,
          Game::GAME_STORE,
          Game::GAME_BACK,
          Game::GAME_START,
          Game::GAME_SLOT_BOX,
          Game::GAME_SLOT_ARROW,
          Game::GAME_SLOT_LEVEL_ONE,
          Game::GAME_SLOT_LEVEL_TWO,
          Game::GAME_SLOT_LEVEL_THREE,
          Game::GAME_SLOT_LEVEL_FOUR,
          Game::GAME_SLOT_LEVEL_FIVE,
          Game::GAME_SLOT_LEVEL_SIX,
          Game::GAME_SPEED_ARROW,
          Game::GAME_SPEED_PLUS_SIGN,
          Game::GAME_LIFE_HEART,
          Game::GAME_LIFE_UP,
          Game::GAME_KILLS,
          Game::GAME_RESULT,
          Game::GAME_RESULT_SIDE_BOX,
          Game::GAME_NEW_RECORD,
          Game::GAME_SAVE,
          Game::GAME_SAVE_BOX,
          Game::GAME_PROGRESS_BACKGROUND,
          Game::GAME_PROGRESSBAR,
          Game::GAME_METER,
          Game::GAME_DISTANCE,
          Game::GAME_SPEED,
          Game::GAME_QUEST_BOX,
          Game::GAME_PAUSE_TITLE,
          Game::GAME_QUEST_ACHIEVED,
          Game::GAME_HOURGLASS,
          Game::GAME_SECOND}},
        {Game::GAME_02_PLIST,
         Game::GAME_02,
         {Game::GAME_BACKGROUND_START_01, Game::GAME_BACKGROUND_START_03, Game::GAME_BACKGROUND_START_04,
          Game::GAME_BACKGROUND_START_05, Game::GAME_BACKGROUND_START_06, Game::GAME_BACKGROUND_START_07,
          Game::GAME_BACKGROUND_START_FISH_01, Game::GAME_BACKGROUND_START_FISH_02,
          Game::GAME_BACKGROUND_START_FISH_03, Game::GAME_SEAWATER_BUBBLE, Game::ROCKET_FIRE_01,
          Game::ROCKET_FIRE_02, Game::ROCKET_FIRE_03, Game::ROCKET_FIRE_04, Game::ROCKET_FIRE_05,
          Game::ROCKET_FIRE_06, Game::ROCKET_FIRE_07, Game::ROCKET_FIRE_08}},
        {Game::GAME_03_PLIST,
         Game::GAME_03,
         {Game::MONSTER_BLOOD, Game::MONSTER_BLOOD_BACKGROUND, Game::MONSTER_COMMON_DEAD_PART_01,
          Game::MONSTER_COMMON_DEAD_PART_02, Game::MONSTER_COMMON_DEAD_PART_03,
          Game::MONSTER_COMMON_DEAD_PART_04, Game::MONSTER_COMMON_DEAD_PART_05, Game::MONSTER_EXPLODE_01,
          Game::MONSTER_EXPLODE_02, Game::MONSTER_EXPLODE_03, Game::MONSTER_EXPLODE_04,
          Game::MONSTER_EXPLODE_05, Game::MONSTER_ATTACK_ONE_EFFECT, Game::MONSTER_ATTACK_TWO_EFFECT,
          Game::MONSTER_ATTACK_THREE_EFFECT_01, Game::MONSTER_ATTACK_THREE_EFFECT_02,
          Game::MONSTER_ATTACK_THREE_EFFECT_03, Game::MONSTER_ATTACK_THREE_EFFECT_04,
          Game::MONSTER_ATTACK_THREE_EFFECT_05}},
        {Game::GAME_04_PLIST,
         Game::GAME_04,
         {Game::PROP_LIFE_LOW, Game::PROP_COIN_HIGH, Game::PROP_BOMB_HIGH, Game::PROP_BOTTLE,
          Game::PROP_CRYSTAL, Game::PROP_BOMB_EXPLODE_01, Game::PROP_BOMB_EXPLODE_02,
          Game::PROP_BOMB_EXPLODE_03, Game::PROP_BOMB_EXPLODE_04, Game::PROP_BOMB_EXPLODE_05,
          Game::PROP_BOMB_EXPLODE_06}},
        {Game::GAME_MONSTER_01_PLIST,
         Game::GAME_MONSTER_01,
         {Game::MONSTER_ORIGIN_ONE_LOW_BODY_DOWN,    Game::MONSTER_ORIGIN_ONE_LOW_BODY_UP,
          Game::MONSTER_ORIGIN_ONE_LOW_LEFT,         Game::MONSTER_ORIGIN_ONE_LOW_RIGHT,
          Game::MONSTER_ORIGIN_ONE_MEDIUM_BODY_DOWN, Game::MONSTER_ORIGIN_ONE_MEDIUM_BODY_UP,
          Game::MONSTER_ORIGIN_ONE_MEDIUM_LEFT,      Game::MONSTER_ORIGIN_ONE_MEDIUM_RIGHT,
          Game::MONSTER_ORIGIN_ONE_HIGH_BODY_DOWN,   Game::MONSTER_ORIGIN_ONE_HIGH_BODY_UP,
          Game::MONSTER_ORIGIN_ONE_HIGH_LEFT,        Game::MONSTER_ORIGIN_ONE_HIGH_RIGHT,
          Game::MONSTER_ORIGIN_TWO_LOW_BODY_DOWN,    Game::MONSTER_ORIGIN_TWO_LOW_BODY_UP,
          Game::MONSTER_ORIGIN_TWO_LOW_LEFT,         Game::MONSTER_ORIGIN_TWO_LOW_RIGHT,
          Game::MONSTER_ORIGIN_TWO_MEDIUM_BODY_DOWN, Game::MONSTER_ORIGIN_TWO_MEDIUM_BODY_UP,
          Game::MONSTER_ORIGIN_TWO_MEDIUM_LEFT,      Game::MONSTER_ORIGIN_TWO_MEDIUM_RIGHT,
          Game::MONSTER_ORIGIN_TWO_HIGH_BODY_DOWN,   Game::MONSTER_ORIGIN_TWO_HIGH_BODY_UP,
          Game::MONSTER_ORIGIN_TWO_HIGH_LEFT,        Game::MONSTER_ORIGIN_TWO_HIGH_RIGHT}},
        {Game::GAME_MONSTER_02_PLIST,
         Game::GAME_MONSTER_02,
         {Game::MONSTER_ORIGIN_THREE_LOW_BODY_DOWN,    Game::MONSTER_ORIGIN_THREE_LOW_BODY_UP,
          Game::MONSTER_ORIGIN_THREE_LOW_LEFT,         Game::MONSTER_ORIGIN_THREE_LOW_RIGHT,
          Game::MONSTER_ORIGIN_THREE_MEDIUM_BODY_DOWN, Game::MONSTER_ORIGIN_THREE_MEDIUM_BODY_UP,
          Game::MONSTER_ORIGIN_THREE_MEDIUM_LEFT,      Game::MONSTER_ORIGIN_THREE_MEDIUM_RIGHT,
          Game::MONSTER_ORIGIN_THREE_HIGH_BODY_DOWN,   Game::MONSTER_ORIGIN_THREE_HIGH_BODY_UP,
          Game::MONSTER_ORIGIN_THREE_HIGH_LEFT,        Game::MONSTER_ORIGIN_THREE_HIGH_RIGHT,
          Game::MONSTER_ORIGIN_FOUR_LOW_BODY_DOWN,     Game::MONSTER_ORIGIN_FOUR_LOW_BODY_UP,
          Game::MONSTER_ORIGIN_FOUR_LOW_LEFT,          Game::MONSTER_ORIGIN_FOUR_LOW_RIGHT,
          Game::MONSTER_ORIGIN_FOUR_MEDIUM_BODY_DOWN,  Game::MONSTER_ORIGIN_FOUR_MEDIUM_BODY_UP,
          Game::MONSTER_ORIGIN_FOUR_MEDIUM_LEFT,       Game::MONSTER_ORIGIN_FOUR_MEDIUM_RIGHT,
          Game::MONSTER_ORIGIN_FOUR_HIGH_BODY_DOWN,    Game::MONSTER_ORIGIN_FOUR_HIGH_BODY_UP,
          Game::MONSTER_ORIGIN_FOUR_HIGH_LEFT,         Game::MONSTER_ORIGIN_FOUR_HIGH_RIGHT}},
        {Game::GAME_MONSTER_03_PLIST,
         Game::GAME_MONSTER_03,
         {Game::MONSTER_DEFENSE_ONE_LOW_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_ONE_LOW_BODY_DOWN,
          Game::MONSTER_DEFENSE_ONE_LOW_BODY_UP,
          Game::MONSTER_DEFENSE_ONE_LOW_LEFT,
          Game::MONSTER_DEFENSE_ONE_LOW_RIGHT,
          Game::MONSTER_DEFENSE_ONE_MEDIUM_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_ONE_MEDIUM_BODY_DOWN,
          Game::MONSTER_DEFENSE_ONE_MEDIUM_BODY_UP,
          Game::MONSTER_DEFENSE_ONE_MEDIUM_LEFT,
          Game::MONSTER_DEFENSE_ONE_MEDIUM_RIGHT,
          Game::MONSTER_DEFENSE_ONE_HIGH_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_ONE_HIGH_BODY_DOWN,
          Game::MONSTER_DEFENSE_ONE_HIGH_BODY_UP,
          Game::MONSTER_DEFENSE_ONE_HIGH_LEFT,
          Game::MONSTER_DEFENSE_ONE_HIGH_RIGHT,
          Game::MONSTER_DEFENSE_TWO_LOW_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_TWO_LOW_BODY_DOWN,
          Game::MONSTER_DEFENSE_TWO_LOW_BODY_UP,
          Game::MONSTER_DEFENSE_TWO_LOW_LEFT,
          Game::MONSTER_DEFENSE_TWO_LOW_RIGHT,
          Game::MONSTER_DEFENSE_TWO_MEDIUM_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_TWO_MEDIUM_BODY_DOWN,
          Game::MONSTER_DEFENSE_TWO_MEDIUM_BODY_UP,
          Game::MONSTER_DEFENSE_TWO_MEDIUM_LEFT,
          Game::MONSTER_DEFENSE_TWO_MEDIUM_RIGHT,
          Game::MONSTER_DEFENSE_TWO_HIGH_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_TWO_HIGH_BODY_DOWN,
          Game::MONSTER_DEFENSE_TWO_HIGH_BODY_UP,
          Game::MONSTER_DEFENSE_TWO_HIGH_LEFT,
          Game::MONSTER_DEFENSE_TWO_HIGH_RIGHT}},
        {Game::GAME_MONSTER_04_PLIST,
         Game::GAME_MONSTER_04,
         {Game::MONSTER_DEFENSE_THREE_LOW_BODY, Game::MONSTER_DEFENSE_THREE_LOW_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_THREE_LOW_LEFT, Game::MONSTER_DEFENSE_THREE_LOW_RIGHT,
          Game::MONSTER_DEFENSE_THREE_MEDIUM_BODY, Game::MONSTER_DEFENSE_THREE_MEDIUM_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_THREE_MEDIUM_LEFT, Game::MONSTER_DEFENSE_THREE_MEDIUM_RIGHT,
          Game::MONSTER_DEFENSE_THREE_HIGH_BODY, Game::MONSTER_DEFENSE_THREE_HIGH_BODY_DEFENSE,
          Game::MONSTER_DEFENSE_THREE_HIGH_LEFT, Game::MONSTER_DEFENSE_THREE_HIGH_RIGHT}},
        {Game::GAME_MONSTER_05_PLIST,
         Game::GAME_MONSTER_05,
         {Game::MONSTER_ATTACK_ONE_LOW_BODY_DOWN,    Game::MONSTER_ATTACK_ONE_LOW_BODY_UP,
          Game::MONSTER_ATTACK_ONE_LOW_LEFT,         Game::MONSTER_ATTACK_ONE_LOW_RIGHT,
          Game::MONSTER_ATTACK_ONE_MEDIUM_BODY_DOWN, Game::MONSTER_ATTACK_ONE_MEDIUM_BODY_UP,
          Game::MONSTER_ATTACK_ONE_MEDIUM_LEFT,      Game::MONSTER_ATTACK_ONE_MEDIUM_RIGHT,
          Game::MONSTER_ATTACK_ONE_HIGH_BODY_DOWN,   Game::MONSTER_ATTACK_ONE_HIGH_BODY_UP,
          Game::MONSTER_ATTACK_ONE_HIGH_LEFT,        Game::MONSTER_ATTACK_ONE_HIGH_RIGHT,
          Game::MONSTER_ATTACK_TWO_LOW_BODY_DOWN,    Game::MONSTER_ATTACK_TWO_LOW_BODY_UP,
          Game::MONSTER_ATTACK_TWO_LOW_LEFT,         Game::MONSTER_ATTACK_TWO_LOW_RIGHT,
          Game::MONSTER_ATTACK_TWO_MEDIUM_BODY_DOWN, Game::MONSTER_ATTACK_TWO_MEDIUM_BODY_UP,
          Game::MONSTER_ATTACK_TWO_MEDIUM_LEFT,      Game::MONSTER_ATTACK_TWO_MEDIUM_RIGHT,
          Game::MONSTER_ATTACK_TWO_HIGH_BODY_DOWN,   Game::MONSTER_ATTACK_TWO_HIGH_BODY_UP,
          Game::MONSTER_ATTACK_TWO_HIGH_LEFT,        Game::MONSTER_ATTACK_TWO_HIGH_RIGHT}},
        {Game::GAME_MONSTER_06_PLIST,
         Game::GAME_MONSTER_06,
         {Game::MONSTER_ATTACK_THREE_LOW_BODY_DOWN, Game::MONSTER_ATTACK_THREE_LOW_BODY_UP,
          Game::MONSTER_ATTACK_THREE_LOW_LEFT, Game::MONSTER_ATTACK_THREE_LOW_RIGHT,
          Game::MONSTER_ATTACK_THREE_MEDIUM_BODY_DOWN, Game::MONSTER_ATTACK_THREE_MEDIUM_BODY_UP,
          Game::MONSTER_ATTACK_THREE_MEDIUM_LEFT, Game::MONSTER_ATTACK_THREE_MEDIUM_RIGHT,
          Game::MONSTER_ATTACK_THREE_HIGH_BODY_DOWN, Game::MONSTER_ATTACK_THREE_HIGH_BODY_UP,
          Game::MONSTER_ATTACK_THREE_HIGH_LEFT, Game::MONSTER_ATTACK_THREE_HIGH_RIGHT,
          Game::MONSTER_ATTACK_THREE_HIGH_MIDDLE}},
        {Game::GAME_MONSTER_07_PLIST,
         Game::GAME_MONSTER_07,
         {Game::MONSTER_BOSS_ONE_LOW_BODY, Game::MONSTER_BOSS_ONE_LOW_BODY_ATTACK,
          Game::MONSTER_BOSS_ONE_LOW_BODY_DEFENSE, Game::MONSTER_BOSS_ONE_LOW_LEFT,
          Game::MONSTER_BOSS_ONE_LOW_RIGHT, Game::MONSTER_BOSS_ONE_LOW_EFFECT,
          Game::MONSTER_BOSS_ONE_MEDIUM_BODY, Game::MONSTER_BOSS_ONE_MEDIUM_BODY_ATTACK,
          Game::MONSTER_BOSS_ONE_MEDIUM_BODY_DEFENSE, Game::MONSTER_BOSS_ONE_MEDIUM_LEFT,
          Game::MONSTER_BOSS_ONE_MEDIUM_RIGHT, Game::MONSTER_BOSS_ONE_MEDIUM_EFFECT,
          Game::MONSTER_BOSS_ONE_HIGH_BODY, Game::MONSTER_BOSS_ONE_HIGH_BODY_ATTACK,
          Game::MONSTER_BOSS_ONE_HIGH_BODY_DEFENSE, Game::MONSTER_BOSS_ONE_HIGH_LEFT,
          Game::MONSTER_BOSS_ONE_HIGH_RIGHT, Game::MONSTER_BOSS_ONE_HIGH_EFFECT}},
        {Game::GAME_MONSTER_08_PLIST,
         Game::GAME_MONSTER_08,
         {Game::MONSTER_BOSS_TWO_LOW_BODY_DEFENSE, Game::MONSTER_BOSS_TWO_LOW_BODY_DOWN,
          Game::MONSTER_BOSS_TWO_LOW_BODY_UP, Game::MONSTER_BOSS_TWO_LOW_LEFT,
          Game::MONSTER_BOSS_TWO_LOW_RIGHT, Game::MONSTER_BOSS_TWO_LOW_EFFECT,
          Game::MONSTER_BOSS_TWO_MEDIUM_BODY_DEFENSE, Game::MONSTER_BOSS_TWO_MEDIUM_BODY_DOWN,
          Game::MONSTER_BOSS_TWO_MEDIUM_BODY_UP, Game::MONSTER_BOSS_TWO_MEDIUM_LEFT,
          Game::MONSTER_BOSS_TWO_MEDIUM_RIGHT, Game::MONSTER_BOSS_TWO_MEDIUM_EFFECT,
          Game::MONSTER_BOSS_TWO_HIGH_BODY_DEFENSE, Game::MONSTER_BOSS_TWO_HIGH_BODY_DOWN,
          Game::MONSTER_BOSS_TWO_HIGH_BODY_UP, Game::MONSTER_BOSS_TWO_HIGH_LEFT,
          Game::MONSTER_BOSS_TWO_HIGH_RIGHT, Game::MONSTER_BOSS_TWO_HIGH_EFFECT}},
    };
    // Handed out without a copy; the row order here also sets the order of the names in allNames.
    return all;
}

namespace {

// The hero's numbered equipment pictures follow the other standalone images, piece by piece.
std::vector<const char*> withHeroPictures(std::vector<const char*> images) {
    using Pictures = std::span<const char* const>;
    // A span views each picture array in place, which lets arrays of different lengths go through
    // one loop. The order of this list is the order in which the pieces appear in
    // standaloneImages. A new kind of equipment needs an entry here, or its pictures are missing
    // from both standaloneImages and allNames.
    for (Pictures pictures :
         {Pictures(Game::HERO_HEADS), Pictures(Game::HERO_BODIES), Pictures(Game::HERO_LEFT_GLOVES),
          Pictures(Game::HERO_RIGHT_GLOVES), Pictures(Game::HERO_LEFT_LEGS), Pictures(Game::HERO_RIGHT_LEGS),
          Pictures(Game::HERO_LEFT_BOOTS), Pictures(Game::HERO_RIGHT_BOOTS), Pictures(Game::HERO_WEAPONS),
          Pictures(Game::HERO_ROCKETS)})
        images.insert(images.end(), pictures.begin(), pictures.end());
    // The list came in by value, so the appended result is moved out and no table of the caller's
    // is altered.
    return images;
}

// The run's scenery lies between the screens' images and the hero's.
std::vector<const char*> withRunScenery(std::vector<const char*> before,
                                        const std::vector<const char*>& after) {
    // The call builds the scenery table if nobody has asked for it yet, so it is ready even while
    // standaloneImages is still being initialised. The copied range belongs to another vector, so
    // it stays valid when this one grows.
    before.insert(before.end(), runScenery().begin(), runScenery().end());
    // Added after the scenery, so the hero's common parts come directly before the numbered
    // equipment that withHeroPictures appends.
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace

// The run's backgrounds, sea water and blood pictures, kept as a table of their own so that they
// can be had apart from the other images. standaloneImages contains the same thirteen names, so
// code that walks both tables meets them twice.
const std::vector<const char*>& runScenery() {
    // A picture added here reaches standaloneImages and allNames without a further edit. If its
    // size matters, it also needs a row in fixedSizes.
    static const std::vector<const char*> all = {
        Game::GAME_BACKGROUND_START_00_01,
        Game::GAME_BACKGROUND_START_00_02,
        Game::GAME_BACKGROUND_START_02,
        Game::GAME_BACKGROUND_PREV_01,
        Game::GAME_BACKGROUND_PREV_02,
        Game::GAME_BACKGROUND_NEXT_01,
        Game::GAME_BACKGROUND_NEXT_02,
        Game::GAME_SEAWATER_BOTTOM_01,
        Game::GAME_SEAWATER_BOTTOM_02,
        Game::GAME_SEAWATER_TOP_01,
        Game::GAME_SEAWATER_TOP_02,
        Game::GAME_BLOOD_01,
        Game::GAME_BLOOD_02,
    };
    return all;
}

// Images that are files of their own and not frames of a sheet, so sheetOfFrame finds no sheet for
// them. The quest icons show both kinds: HERO_ROCKET_1 belongs to the hero's standalone pictures,
// while PROP_BOTTLE is a frame.
const std::vector<const char*>& standaloneImages() {
    // The inner call runs first and joins nine screen images, thirteen scenery images and five
    // common hero parts, which take the places 0 to 8, 9 to 21 and 22 to 26. The outer call then
    // appends the numbered equipment from place 27 on. Both brace lists are temporaries that live
    // until the whole initialiser is done, so passing the second one by reference is sound.
    static const std::vector<const char*> all = withHeroPictures(withRunScenery(
        {
            Cover::COVER_BACKGROUND_01,
            Cover::COVER_BACKGROUND_02,
            Shared::SHARED_NUMBER_BLUE,
            Shared::SHARED_NUMBER_WHITE,
            Shared::SHARED_NUMBER_YELLOW,
            Equip::EQUIP_BACKGROUND_01,
            Equip::EQUIP_BACKGROUND_02,
            Equip::EQUIP_PAPER_BACKGROUND_01,
            Equip::EQUIP_PAPER_BACKGROUND_02,
        },
        {
            Game::HERO_LEFT_ARM_COMMON,
            Game::HERO_LEFT_HAND_COMMON,
            Game::HERO_RIGHT_ARM_COMMON,
            Game::HERO_RIGHT_HAND_COMMON,
            Game::HERO_WEAPON_LIGHT_COMMON,
        }));
    return all;
}

// Background music and effects share this one list, and nothing in it tells them apart. allNames
// takes its last names from here.
const std::vector<const char*>& sounds() {
    static const std::vector<const char*> all = {
        Audio::BACKGROUND,     Audio::BUTTON_CLICK,       Audio::ROCKET_LAUNCH,    Audio::HERO_ATTACK,
        Audio::HERO_HURT,      Audio::MONSTER_HIT_UNDEAD, Audio::MONSTER_HIT_DEAD, Audio::MONSTER_DEFEND,
        Audio::MONSTER_BULLET, Audio::MONSTER_LASER,      Audio::MONSTER_FIREBALL, Audio::PROP_COIN,
        Audio::PROP_LIFE,      Audio::PROP_BOMB,          Audio::QUEST_FINISHED,   Audio::DEATH_COMING,
        Audio::GAME_OVER,      Audio::RESULT_COIN,
    };
    return all;
}

// Gives two measurements for each named image, as whole numbers. The table does not cover all the
// standalone images: the three number strips and GAME_BACKGROUND_START_02 have no row, so code
// that searches it must expect to find nothing.
const std::vector<FixedSize>& fixedSizes() {
    // Pictures of one equipment piece share one size: the five heads are all 316 by 226, the nine
    // bodies all 124 by 177. Left and right legs match each other, as do left and right boots, but
    // the two gloves differ, with 85 by 54 on the left and 51 by 66 on the right. There is no rule
    // that derives a size from the piece, so a new numbered picture needs a row of its own.
    static const std::vector<FixedSize> all = {
        {Game::HERO_LEFT_ARM_COMMON, 41, 62},
        {Game::HERO_LEFT_HAND_COMMON, 61, 50},
        {Game::HERO_RIGHT_ARM_COMMON, 54, 49},
        {Game::HERO_RIGHT_HAND_COMMON, 34, 60},
        {Game::HERO_WEAPON_LIGHT_COMMON, 254, 500},
        {Game::HERO_HEAD_1, 316, 226},
        {Game::HERO_HEAD_2, 316, 226},
        {Game::HERO_HEAD_3, 316, 226},
        {Game::HERO_HEAD_4, 316, 226},
        {Game::HERO_HEAD_5, 316, 226},
        {Game::HERO_BODY_1, 124, 177},
        {Game::HERO_BODY_2, 124, 177},
        {Game::HERO_BODY_3, 124, 177},
        {Game::HERO_BODY_4, 124, 177},
        {Game::HERO_BODY_5, 124, 177},
        {Game::HERO_BODY_6, 124, 177},
        {Game::HERO_BODY_7, 124, 177},
        {Game::HERO_BODY_8, 124, 177},
        {Game::HERO_BODY_9, 124, 177},
        {Game::HERO_LEFT_GLOVE_1, 85, 54},
        {Game::HERO_LEFT_GLOVE_2, 85, 54},
        {Game::HERO_LEFT_GLOVE_3, 85, 54},
        {Game::HERO_LEFT_GLOVE_4, 85, 54},
        {Game::HERO_LEFT_GLOVE_5, 85, 54},
        {Game::HERO_LEFT_GLOVE_6, 85, 54},
        {Game::HERO_LEFT_GLOVE_7, 85, 54},
        {Game::HERO_LEFT_GLOVE_8, 85, 54},
        {Game::HERO_LEFT_GLOVE_9, 85, 54},
        {Game::HERO_RIGHT_GLOVE_1, 51, 66},
        {Game::HERO_RIGHT_GLOVE_2, 51, 66},
        {Game::HERO_RIGHT_GLOVE_3, 51, 66},
        {Game::HERO_RIGHT_GLOVE_4, 51, 66},
        {Game::HERO_RIGHT_GLOVE_5, 51, 66},
        {Game::HERO_RIGHT_GLOVE_6, 51, 66},
        {Game::HERO_RIGHT_GLOVE_7, 51, 66},
        {Game::HERO_RIGHT_GLOVE_8, 51, 66},
        {Game::HERO_RIGHT_GLOVE_9, 51, 66},
        {Game::HERO_LEFT_LEG_1, 38, 54},
        {Game::HERO_LEFT_LEG_2, 38, 54},
        {Game::HERO_LEFT_LEG_3, 38, 54},
        {Game::HERO_LEFT_LEG_4, 38, 54},
        {Game::HERO_LEFT_LEG_5, 38, 54},
        {Game::HERO_LEFT_LEG_6, 38, 54},
        {Game::HERO_LEFT_LEG_7, 38, 54},
        {Game::HERO_LEFT_LEG_8, 38, 54},
        {Game::HERO_LEFT_LEG_9, 38, 54},
        {Game::HERO_RIGHT_LEG_1, 38, 54},
        {Game::HERO_RIGHT_LEG_2, 38, 54},
        {Game::HERO_RIGHT_LEG_3, 38, 54},
        {Game::HERO_RIGHT_LEG_4, 38, 54},
        {Game::HERO_RIGHT_LEG_5, 38, 54},
        {Game::HERO_RIGHT_LEG_6, 38, 54},
        {Game::HERO_RIGHT_LEG_7, 38, 54},
        {Game::HERO_RIGHT_LEG_8, 38, 54},
        {Game::HERO_RIGHT_LEG_9, 38, 54},
        {Game::HERO_LEFT_BOOT_1, 74, 71},
        {Game::HERO_LEFT_BOOT_2, 74, 71},
        {Game::HERO_LEFT_BOOT_3, 74, 71},
        {Game::HERO_LEFT_BOOT_4, 74, 71},
        {Game::HERO_LEFT_BOOT_5, 74, 71},
        {Game::HERO_LEFT_BOOT_6, 74, 71},
        {Game::HERO_LEFT_BOOT_7, 74, 71},
        {Game::HERO_LEFT_BOOT_8, 74, 71},
        {Game::HERO_LEFT_BOOT_9, 74, 71},
        {Game::HERO_RIGHT_BOOT_1, 74, 71},
        {Game::HERO_RIGHT_BOOT_2, 74, 71},
        {Game::HERO_RIGHT_BOOT_3, 74, 71},
        {Game::HERO_RIGHT_BOOT_4, 74, 71},
        {Game::HERO_RIGHT_BOOT_5, 74, 71},
        {Game::HERO_RIGHT_BOOT_6, 74, 71},
        {Game::HERO_RIGHT_BOOT_7, 74, 71},
        {Game::HERO_RIGHT_BOOT_8, 74, 71},
        {Game::HERO_RIGHT_BOOT_9, 74, 71},
        {Game::HERO_WEAPON_1, 120, 250},
        {Game::HERO_WEAPON_2, 120, 250},
        {Game::HERO_WEAPON_3, 120, 250},
        {Game::HERO_WEAPON_4, 120, 250},
        {Game::HERO_WEAPON_5, 120, 250},
        {Game::HERO_WEAPON_6, 120, 250},
        {Game::HERO_WEAPON_7, 120, 250},
        {Game::HERO_WEAPON_8, 120, 250},
        {Game::HERO_WEAPON_9, 120, 250},
        {Game::HERO_ROCKET_1, 120, 260},
        {Game::HERO_ROCKET_2, 120, 260},
        {Game::HERO_ROCKET_3, 120, 260},
        {Game::HERO_ROCKET_4, 120, 260},
        {Game::HERO_ROCKET_5, 120, 260},
        {Game::HERO_ROCKET_6, 120, 260},
        {Game::HERO_ROCKET_7, 120, 260},
        {Game::HERO_ROCKET_8, 120, 260},
        {Game::HERO_ROCKET_9, 120, 260},
        {Game::GAME_BACKGROUND_START_00_01, 1024, 512},
        {Game::GAME_BACKGROUND_START_00_02, 1024, 256},
        {Game::GAME_BACKGROUND_PREV_01, 1024, 512},
        {Game::GAME_BACKGROUND_PREV_02, 1024, 256},
        {Game::GAME_BACKGROUND_NEXT_01, 1024, 512},
        {Game::GAME_BACKGROUND_NEXT_02, 1024, 256},
        {Game::GAME_SEAWATER_BOTTOM_01, 1024, 512},
        {Game::GAME_SEAWATER_BOTTOM_02, 1024, 256},
        {Game::GAME_SEAWATER_TOP_01, 1024, 256},
        {Game::GAME_SEAWATER_TOP_02, 1024, 256},
        {Game::GAME_BLOOD_01, 1024, 512},
        {Game::GAME_BLOOD_02, 1024, 102},
        {Cover::COVER_BACKGROUND_01, 1024, 568},
        {Cover::COVER_BACKGROUND_02, 1024, 256},
        {Equip::EQUIP_BACKGROUND_01, 1024, 666},
        {Equip::EQUIP_BACKGROUND_02, 1024, 102},
        {Equip::EQUIP_PAPER_BACKGROUND_01, 1024, 512},
        {Equip::EQUIP_PAPER_BACKGROUND_02, 1024, 32},
    };
    return all;
}

// Describes the images that hold a row of digit cells: the image, the character in the first cell,
// and all the characters in cell order. The first character must agree with the start of the
// string.
const std::vector<DigitStrip>& digitStrips() {
    // The characters of a strip follow one another in character code, so a cell can be found by
    // subtraction. In the blue strip '7' is 55 - 46 = 9, and place 9 of "./0123456789" is indeed
    // '7'; in the white strip it is 55 - 48 = 7. The blue strip includes the slash because that
    // character lies between the dot and the zero. Taking '0' as the first character for the blue
    // strip would shift each digit by two cells.
    static const std::vector<DigitStrip> all = {
        {Shared::SHARED_NUMBER_WHITE, '0', "0123456789"},
        {Shared::SHARED_NUMBER_YELLOW, '0', "0123456789"},
        {Shared::SHARED_NUMBER_BLUE, '.', "./0123456789"},
    };
    return all;
}

// Font files are kept apart from the other names: allNames does not include them, so code that
// needs the complete set of files must ask for these as well.
const std::vector<const char*>& fontFiles() {
    static const std::vector<const char*> all = {FontConstant::DOM_BOLD, FontConstant::SERPENTINE};
    return all;
}

// Pairs a frame that shows written words with the key of the text it stands for. All the frames
// named here are also listed in sheets, so each has an ordinary picture besides its text.
const std::vector<WordPicture>& wordPictures() {
    // Each frame stands here once, but a key may serve several: equip_go covers both states of the
    // continue button, and store covers STORE_TITLE and GAME_STORE. A search from key to frame
    // would therefore not have a single answer. The key need not resemble the frame's name either,
    // as GAME_SAVE with revive shows, so it has to be looked up and cannot be built from the name.
    static const std::vector<WordPicture> all = {
        {Cover::COVER_TITLE, "title_subtitle"},
        {Cover::COVER_START, "title_start"},
        {Cover::COVER_RATE, "title_rate"},
        {Cover::COVER_MORE, "title_more"},
        {Equip::EQUIP_CONTINUE_UP, "equip_go"},
        {Equip::EQUIP_CONTINUE_DOWN, "equip_go"},
        {Equip::EQUIP_UPGRADES, "upgrades"},
        {Store::STORE_TITLE, "store"},
        {Game::GAME_TUTORIAL_TEXT_ONE, "tutorial_launch"},
        {Game::GAME_TUTORIAL_TEXT_TWO, "tutorial_steer"},
        {Game::GAME_TUTORIAL_TEXT_THREE, "tutorial_strike"},
        {Game::GAME_QUESTS, "quests"},
        {Game::GAME_CONTINUE, "continue"},
        {Game::GAME_RESUME, "resume"},
        {Game::GAME_RETRY, "retry"},
        {Game::GAME_STORE, "store"},
        {Game::GAME_BACK, "back"},
        {Game::GAME_START, "tap_to_start"},
        {Game::GAME_SLOT_LEVEL_ONE, "launch_ok"},
        {Game::GAME_SLOT_LEVEL_TWO, "launch_good"},
        {Game::GAME_SLOT_LEVEL_THREE, "launch_great"},
        {Game::GAME_SLOT_LEVEL_FOUR, "launch_super"},
        {Game::GAME_SLOT_LEVEL_FIVE, "launch_awesome"},
        {Game::GAME_SLOT_LEVEL_SIX, "launch_perfect"},
        {Game::GAME_RESULT, "result"},
        {Game::GAME_NEW_RECORD, "new_record"},
        {Game::GAME_SAVE, "revive"},
        {Game::GAME_METER, "meter"},
        {Game::GAME_DISTANCE, "hud_distance"},
        {Game::GAME_SPEED, "hud_speed"},
        {Game::GAME_PAUSE_TITLE, "paused"},
        {Game::GAME_SECOND, "second"},
    };
    return all;
}

// Finds the row of a frame by its plain name, without a locale directory in front. The result
// points into the constant table: it stays valid, and the caller must not delete it.
const WordPicture* wordPictureOf(const std::string& frame) {
    // The comparison is by content, not by address, so a name put together at run time matches
    // too. The walk is linear over 32 rows.
    for (const WordPicture& picture : wordPictures())
        if (frame == picture.name) return &picture;
    // Null is the normal answer for a picture without words, such as SHARED_COIN, and callers must
    // test for it.
    return nullptr;
}

// For a directory "de" this gives "de/words.plist". The slash is added here, so the directory must
// come without one at its end.
std::string wordSheetPlist(const std::string& localeDir) { return localeDir + "/words.plist"; }
// Differs from the plist's path only in the ending, so the two files of a word sheet lie side by
// side in the locale's directory.
std::string wordSheetTexture(const std::string& localeDir) { return localeDir + "/words.png"; }
// For "de" and "a.png" this gives "de/a.png", which keeps a locale's frame apart from the plain
// frame of the same name. wordPictureOf and sheetOfFrame compare whole names against the tables,
// so they need the plain name and not this result.
std::string localizedFrameName(const std::string& localeDir, const std::string& frame) {
    return localeDir + "/" + frame;
}

// Builds a new list on each call, unlike the tables above, so a caller that needs it often should
// keep the result. Only the pointers are copied; the characters stay where the name constants are.
std::vector<const char*> allNames() {
    std::vector<const char*> names;
    // Each sheet gives its two files and then its frames. The list starts with COVER_PLIST, COVER
    // and the six cover frames in places 2 to 7, and SHARED_PLIST follows in place 8.
    for (const Sheet& sheet : sheets()) {
        names.push_back(sheet.plist);
        names.push_back(sheet.texture);
        // Frames are names inside a sheet and not files, so the result mixes the two; code that
        // opens files cannot simply walk the whole list.
        names.insert(names.end(), sheet.frames.begin(), sheet.frames.end());
    }
    // This already brings in the run's scenery and the hero's equipment, so adding runScenery here
    // would double its names.
    names.insert(names.end(), standaloneImages().begin(), standaloneImages().end());
    names.insert(names.end(), sounds().begin(), sounds().end());
    // Nothing is sorted or checked for duplicates. Fonts, word sheets and localized frame names
    // are not part of the result.
    return names;
}

// Finds the sheet to load before a frame can be used. Like wordPictureOf it returns a pointer into
// a constant table, which the caller must not delete.
const Sheet* sheetOfFrame(const std::string& frame) {
    for (const Sheet& sheet : sheets()) {
        // Only frame names are compared. A sheet's own plist or texture name is not looked at, so
        // asking for GAME_04_PLIST does not lead to the GAME_04 row.
        for (const char* name : sheet.frames) {
            // Compares the characters, and the first match ends the search, so a name listed in
            // two sheets would give the earlier row.
            if (frame == name) return &sheet;
        }
    }
    // Reached for standalone images and unknown names alike; a caller that must tell them apart
    // has to search standaloneImages too.
    return nullptr;
}

}  // namespace AssetCatalog
