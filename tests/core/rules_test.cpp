#include <gtest/gtest.h>

#include "core/rules.h"

TEST(Smoke, Kaiten) { EXPECT_EQ(pokorin::kaiten(11), 12); }
