/*
 * Checks that the stage lists are unpacked into the right cells of the store. Seven lists of 600
 * values are read as one run of 35 stages, 120 cells each, row by row. Margin cells and values
 * beyond the end must leave no trace.
 */
#include <gtest/gtest.h>

#include "content/stage_store.h"

namespace pokorin {
namespace {

class StageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store outlives a single test, so it is emptied before each build.
    StageStore.Clear();
    BuildStageStore();
  }
};

TEST_F(StageStoreTest, HoldsEveryCodeAtItsPlace) {
  EXPECT_EQ(StageCellCounter, 4200);
  EXPECT_EQ(StageStore(1, 10, 8), PlayerCell);
  EXPECT_EQ(StageStore(1, 2, 2), Door);
  EXPECT_EQ(StageStore(12, 8, 3), 14);
  EXPECT_EQ(StageStore(17, 9, 6), Key);
}

TEST_F(StageStoreTest, EachListStartsAStageAndTheLastValueEndsStage35) {
  for (int k = 1; k <= kStageListCount; ++k) {
    // A list holds five stages, so list k starts at stage 5k - 4: list 3 starts at stage 11.
    EXPECT_EQ(StageStore(5 * k - 4, 1, 1), kStageLists[static_cast<std::size_t>(k - 1)][0]) << k;
  }
  EXPECT_EQ(StageStore(35, 12, 10), kStageLists[6][599]);
  // Position n = (stage - 1) * 120 + (y - 1) * 12 + (x - 1), across lists.
  for (int n : {0, 11, 12, 119, 120, 599, 600, 2345, 4199}) {
    // For n = 2345 this gives stage 20 with 65 cells left over, so y = 6 and x = 6; the value is
    // number 545 of list 3, both counted from 0.
    const int stage = n / 120 + 1, y = (n % 120) / 12 + 1, x = n % 12 + 1;
    EXPECT_EQ(StageStore(stage, x, y),
              kStageLists[static_cast<std::size_t>(n / 600)][static_cast<std::size_t>(n % 600)])
        << n;
  }
}

TEST_F(StageStoreTest, MarginCellsStayZero) {
  for (int stage = 1; stage <= kStageCount; ++stage) {
    for (int x = Board::kMinX; x <= Board::kMaxX; ++x) {
      for (int y = Board::kMinY; y <= Board::kMaxY; ++y) {
        if (Board::IsVisible(x, y)) continue;
        ASSERT_EQ(StageStore(stage, x, y), 0) << stage << " " << x << " " << y;
      }
    }
  }
}

TEST_F(StageStoreTest, ValuesPastTheLastStageAreDropped) {
  const auto before = StageStore(35, 12, 10);
  const std::uint8_t extra[] = {5, 5, 5};
  // The build has already filled 35 * 120 = 4200 cells, so the counter must not move.
  AppendStageCells(extra);
  EXPECT_EQ(StageCellCounter, 4200);
  EXPECT_EQ(StageStore(35, 12, 10), before);
}

}  // namespace
}  // namespace pokorin
