#pragma once

class Cover;
class Equip;

// Which of the game's screens the player is looking at.
enum class ShownScreen { NONE, TITLE, EQUIPMENT, STORE, RUN, OTHER };

ShownScreen currentScreen();
const char* screenName(ShownScreen screen);
// The title and equipment layers of the running scene; null when that screen is not shown.
Cover* shownCover();
Equip* shownEquip();
