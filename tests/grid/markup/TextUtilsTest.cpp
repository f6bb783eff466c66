#include "grid/markup/TextUtils.h"
#include <gtest/gtest.h>
TEST(Dummy, Builds) { EXPECT_EQ(grid::ClassifyCellText("=", false), 3); }
