// The board: the 12 x 10 visible cells inside a two-cell margin.
#pragma once

#include <array>
#include <cassert>

#include "core/cell_code.h"

namespace pokorin {

constexpr int kBoardColumns = 12;
constexpr int kBoardRows = 10;

// The margin cell that stands in for every target or beyond cell off the
// visible board; it holds Tree for the whole run.
constexpr int kOutsideX = 0;
constexpr int kOutsideY = 0;

// Indexed [x, y] with x -1..14 and y -1..12. The margin lets the blue switch
// write two cells past any visible cell without a bounds test.
class Board {
 public:
  static constexpr int kMinX = -1;
  static constexpr int kMaxX = 14;
  static constexpr int kMinY = -1;
  static constexpr int kMaxY = 12;
  static constexpr int kWidth = kMaxX - kMinX + 1;
  static constexpr int kHeight = kMaxY - kMinY + 1;

  static constexpr bool Contains(int x, int y) {
    return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY;
  }
  static constexpr bool IsVisible(int x, int y) {
    return x >= 1 && x <= kBoardColumns && y >= 1 && y <= kBoardRows;
  }

  CellCode& operator()(int x, int y) {
    assert(Contains(x, y));
    return cells_[x - kMinX][y - kMinY];
  }
  CellCode operator()(int x, int y) const {
    assert(Contains(x, y));
    return cells_[x - kMinX][y - kMinY];
  }

  CellCode& OutsideCell() { return (*this)(kOutsideX, kOutsideY); }
  CellCode OutsideCell() const { return (*this)(kOutsideX, kOutsideY); }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::array<std::array<CellCode, kHeight>, kWidth> cells_{};
};

}  // namespace pokorin
