#include "support/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "world/Random.h"

namespace {

std::deque<long> g_script;

long nextScripted() {
    if (g_script.empty()) return lrand48();
    const long next = g_script.front();
    g_script.pop_front();
    return next;
}

// The value of lrand48 that the game's formula turns into `draw`; exact for draws of 2^-8 and more.
long sourceValueOf(float draw) { return static_cast<long>(static_cast<double>(draw) * 2147483648.0); }

}  // namespace

ScriptedDraws::ScriptedDraws(std::initializer_list<float> draws) {
    EXPECT_TRUE(g_script.empty()) << "one script at a time";
    g_script.clear();
    for (float draw : draws) {
        EXPECT_GE(draw, 0.f);
        EXPECT_LT(draw, 1.f) << "lrand48 never reaches 2^31";
        g_script.push_back(sourceValueOf(draw));
    }
    RandomSource::replaceForTests(nextScripted);
}

ScriptedDraws::~ScriptedDraws() {
    RandomSource::replaceForTests(nullptr);
    g_script.clear();
}
