// The plain base grid against BaseGridBehaviour.md: one row per rule,
// driven by real key and mouse events.

#include "GridTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using gridtest::TGridFixture;

TEST(GridSmoke, ArrowsMoveTheCurrentCell)
{
    TGridFixture f;
    EXPECT_EQ(f.grid->Current(), (TGridCoord{1, 1}));
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(f.grid->Current(), (TGridCoord{2, 2}));
    EXPECT_EQ(f.grid->Log, QStringList({"SelectCell 2,1", "SelectCell 2,2"}));
    f.Click(4, 3);
    EXPECT_EQ(f.grid->Current(), (TGridCoord{4, 3}));
}
