#include "calendar_math.h"
#include <gtest/gtest.h>
TEST(Placeholder, Y) { EXPECT_EQ(Y(2019), 737059); }
