#include "ui/board_renderer.h"

#include <gtest/gtest.h>

#include "core/board.h"
#include "tests/ui/qt_printers.h"
#include "tests/support/virtual_platform.h"
#include "ui/game_form.h"

namespace pokorin {
namespace {

class BoardRendererTest : public ::testing::Test {
 protected:
  // The 24 x 24 tile of `surface` at (x, y).
  static QImage Tile(const Surface& surface, int x, int y) {
    return surface.Image().copy(x, y, kTileSize, kTileSize);
  }
  static QImage Cell(const Surface& surface, int cx, int cy) {
    return Tile(surface, kTileSize * (cx - 1), kTileSize * (cy - 1));
  }
  void FillVisible(CellCode code) {
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) form.State.Board(x, y) = code;
    }
  }

  testing::VirtualPlatform platform;
  GameForm form{platform};
};

TEST_F(BoardRendererTest, EveryCodeBelowTheBlocksDrawsItsSheetTileAtItsCell) {
  // Each code in several cells, down each column, so every cell is checked.
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      form.State.Board(x, y) = static_cast<CellCode>((x * 3 + y) % FirstBlock);
    }
  }
  DrawBoard(form);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const int code = form.State.Board(x, y);
      ASSERT_EQ(Cell(form.back1, x, y), Tile(form.chara, kTileSize * code, 0))
          << "code " << code << " at " << x << ", " << y;
    }
  }
}

TEST_F(BoardRendererTest, EachBlockShowsDarkExactlyTheFacesItRefuses) {
  const QColor dark(128, 0, 128);
  const QColor light(223, 191, 191);
  struct Face {
    const char* name;
    int bit;
    QPoint inside;
  };
  const Face faces[] = {{"top", Down, {12, 4}},
                        {"right", Left, {19, 12}},
                        {"bottom", Up, {12, 19}},
                        {"left", Right, {4, 12}}};
  // The sixteen blocks in row 1 and again, shifted, in row 4.
  for (int mask = 0; mask < 16; ++mask) {
    const int x = 1 + mask % kBoardColumns;
    const int y = 1 + (mask / kBoardColumns) * 3;
    form.State.Board(x, y) = static_cast<CellCode>(FirstBlock + mask);
  }
  DrawBoard(form);
  for (int mask = 0; mask < 16; ++mask) {
    const QPoint cell(kTileSize * (mask % kBoardColumns), kTileSize * ((mask / kBoardColumns) * 3));
    for (const Face& face : faces) {
      const QPoint p = cell + face.inside;
      EXPECT_EQ(form.Picture1->PixelAt(p.x(), p.y()), (mask & face.bit) ? dark : light)
          << "block " << FirstBlock + mask << ", " << face.name << " face";
    }
  }
}

struct LaterCodeCase {
  const char* name;
  QPoint odd_cell;      // holds a code with no tile
  CellCode cell_above;  // drawn right before it, when it has a cell above
  CellCode expected;
};

// A code with no tile takes the tile last looked up: the cell above it in
// its column, or the Tree when nothing has been looked up since start-up.
TEST_F(BoardRendererTest, ACodeWithoutATileRepeatsTheTileLookedUpBeforeIt) {
  const LaterCodeCase cases[] = {
      {"below a key", {5, 4}, Key, Key},
      {"below a blank", {9, 2}, Blank, Blank},
      {"first of all", {1, 1}, Ground, Tree},
  };
  for (const LaterCodeCase& c : cases) {
    testing::VirtualPlatform fresh_platform;
    GameForm fresh(fresh_platform);
    fresh.State.Board(c.odd_cell.x(), c.odd_cell.y() - 1) = c.cell_above;
    fresh.State.Board(c.odd_cell.x(), c.odd_cell.y()) = static_cast<CellCode>(200);
    fresh.State.Board(c.odd_cell.x(), c.odd_cell.y() + 1) = Ground;
    DrawBoardToBuffer(fresh);
    EXPECT_EQ(Cell(fresh.back1, c.odd_cell.x(), c.odd_cell.y()),
              Tile(fresh.chara, kTileSize * c.expected, 0))
        << c.name;
  }
}

TEST_F(BoardRendererTest, TileSourceLeavesThePositionForCodesWithoutATile) {
  TileSource(form, 25);
  EXPECT_EQ(form.State.TileSourceX, 120);
  EXPECT_EQ(form.State.TileSourceY, 24);
  for (std::int16_t code : {26, 99, 255}) {
    TileSource(form, code);
    EXPECT_EQ(form.State.TileSourceX, 120) << code;
    EXPECT_EQ(form.State.TileSourceY, 24) << code;
  }
}

TEST_F(BoardRendererTest, PestsInTheMarginNeverShow) {
  FillVisible(Ground);
  for (int x = Board::kMinX; x <= Board::kMaxX; ++x) {
    for (int y = Board::kMinY; y <= Board::kMaxY; ++y) {
      if (!Board::IsVisible(x, y)) form.State.Board(x, y) = Pest;
    }
  }
  DrawBoard(form);
  const QImage ground = Tile(form.chara, kTileSize * Ground, 0);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) ASSERT_EQ(Cell(*form.Picture1, x, y), ground) << x << ", " << y;
  }
}

TEST_F(BoardRendererTest, DrawBoardShowsWhatItDrewInTheBuffer) {
  FillVisible(Ground);
  form.State.Board(4, 4) = Door;
  form.State.Board(12, 10) = KeyInDoor;
  form.Picture1->SetBackColor(QColor(63, 159, 63));
  DrawBoard(form);
  EXPECT_EQ(form.Picture1->Image(), form.back1.Image());
  EXPECT_EQ(Cell(*form.Picture1, 12, 10), Tile(form.chara, kTileSize * KeyInDoor, 0));
}

TEST_F(BoardRendererTest, DrawBoardToBufferLeavesTheScreenAlone) {
  FillVisible(Ground);
  DrawBoard(form);
  const QImage shown = form.Picture1->Image();
  FillVisible(Blank);
  DrawBoardToBuffer(form);
  EXPECT_EQ(form.Picture1->Image(), shown);
  EXPECT_EQ(Cell(form.back1, 7, 7), Tile(form.chara, kTileSize * Blank, 0));
  EXPECT_NE(form.back1.Image(), shown);
}

}  // namespace
}  // namespace pokorin
