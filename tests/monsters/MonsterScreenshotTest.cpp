#include <gtest/gtest.h>

#include "MonsterFixture.h"

namespace {

class MonsterScreenshotTest : public MonsterFixture {};

}  // namespace
