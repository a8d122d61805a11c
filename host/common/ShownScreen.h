#pragma once

class Cover;
class Equip;
class IAPStoreLayer;

// Which of the game's screens the player is looking at.
enum class ShownScreen { NONE, TITLE, EQUIPMENT, STORE, RUN, OTHER };

ShownScreen currentScreen();
const char* screenName(ShownScreen screen);
// The title, equipment and store layers of the running scene; null when that screen is not shown.
const Cover* shownCover();
const Equip* shownEquip();
const IAPStoreLayer* shownStore();
