#pragma once

#include <initializer_list>

// The next draws of the game's generator, written by the test; once they are used up the draws come
// from the generator again. One script at a time, for the object's lifetime.
class ScriptedDraws {
  public:
    // Each draw in [0, 1): randomUnit() returns exactly that value.
    explicit ScriptedDraws(std::initializer_list<float> draws);
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
};
