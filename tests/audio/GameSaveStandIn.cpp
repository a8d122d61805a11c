/*
 * Answers the save's sound and music questions from two globals, both on at start and keeping a
 * test's values until reset.
 */
#include "GameSaveStandIn.h"

#include "audio/GameSaveSwitches.h"

namespace {
bool g_sound = true;
bool g_music = true;
}  // namespace

void setSavedSwitches(bool sound, bool music) {
    g_sound = sound;
    g_music = music;
}

GameSave* GameSave::getInstance() {
    static GameSave save;
    return &save;
}

bool GameSave::isSoundEnabled() { return g_sound; }

bool GameSave::isMusicEnabled() { return g_music; }
