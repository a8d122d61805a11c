#pragma once

// The hero puppet's parts whose picture follows the saved equipment.
enum FlashSymbol {
    SYMBOL_BODY = 0,
    SYMBOL_HEAD = 1,
    SYMBOL_LEFT_BOOT = 2,
    SYMBOL_LEFT_GLOVE = 3,
    SYMBOL_LEFT_LEG = 4,
    SYMBOL_RIGHT_BOOT = 5,
    SYMBOL_RIGHT_GLOVE = 6,
    SYMBOL_RIGHT_LEG = 7,
    SYMBOL_ROCKET = 8,
    SYMBOL_WEAPON = 9,
};
