// Where the stages are kept: one byte per cell of every stage, filled once
// at start-up by the stage set and read by stage loading.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/board.h"
#include "core/stage_progression.h"

namespace pokorin {

// One byte per cell, indexed (stage 1..35, x -1..14, y -1..12); the margin
// cells keep 0.
class StageStoreTable {
 public:
  std::uint8_t& operator()(int stage, int x, int y) { return cells_[Index(stage, x, y)]; }
  std::uint8_t operator()(int stage, int x, int y) const { return cells_[Index(stage, x, y)]; }
  void Clear() { cells_.fill(0); }

 private:
  static constexpr int kStride = Board::kWidth * Board::kHeight;
  static constexpr std::size_t Index(int stage, int x, int y) {
    return static_cast<std::size_t>((stage - 1) * kStride + (x - Board::kMinX) * Board::kHeight +
                                    (y - Board::kMinY));
  }
  std::array<std::uint8_t, kStageCount * kStride> cells_{};
};

extern StageStoreTable StageStore;

}  // namespace pokorin
