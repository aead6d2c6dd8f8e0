/*
 * Draws small hand-made boards and checks where the tiles land, that codes without a tile keep the
 * last source position, and that buffer and screen stay apart. A test writes codes into a
 * GameState's Board, draws through a BoardPicture's surfaces and reads cells back from back1, the
 * buffer, or Picture1, the screen. Expected tiles are cut from the same sheet the renderer draws
 * from, so these comparisons judge the choice and place of a tile, not its art.
 */
#include "ui/board_renderer.h"

#include <gtest/gtest.h>

#include "core/board.h"
#include "core/game_state.h"
#include "tests/ui/board_picture.h"
#include "tests/ui/qt_printers.h"

namespace pokorin {
namespace {

class BoardRendererTest : public ::testing::Test {
 protected:
  // The 24 x 24 tile of `surface` at (x, y).
  static QImage Tile(const Surface& surface, int x, int y) {
    return surface.Image().copy(x, y, kTileSize, kTileSize);
  }
  // Cells count from 1 and pixels from 0: cell (12, 10) is the tile at (264, 216), the last one in
  // a 288 x 240 surface.
  static QImage Cell(const Surface& surface, int cx, int cy) {
    return Tile(surface, kTileSize * (cx - 1), kTileSize * (cy - 1));
  }
  // Leaves the margin cells as they were; a test that cares about them sets them itself.
  void FillVisible(CellCode code) {
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) state.Board(x, y) = code;
    }
  }

  testing::BoardPicture board;
  GameState state;
};

TEST_F(BoardRendererTest, EveryCodeBelowTheBlocksDrawsItsSheetTileAtItsCell) {
  // Each code in several cells, down each column, so every cell is checked.
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      // The modulo keeps the code below FirstBlock. Going down a column the code changes at each
      // step, so a tile drawn one row off is noticed.
      state.Board(x, y) = static_cast<CellCode>((x * 3 + y) % FirstBlock);
    }
  }
  DrawBoard(board.View(), state);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const int code = state.Board(x, y);
      ASSERT_EQ(Cell(board.back1, x, y), Tile(board.chara, kTileSize * code, 0))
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
  // A face pairs with the direction of travel that runs into it: something moving Down meets the
  // top face, something moving Left the right one.
  const Face faces[] = {{"top", Down, {12, 4}},
                        {"right", Left, {19, 12}},
                        {"bottom", Up, {12, 19}},
                        {"left", Right, {4, 12}}};
  // The sixteen blocks in row 1 and again, shifted, in row 4.
  for (int mask = 0; mask < 16; ++mask) {
    // Masks 0 to 11 fill row 1 and 12 to 15 start row 4: mask 13 goes to cell (2, 4), whose pixels
    // start at (24, 72).
    const int x = 1 + mask % kBoardColumns;
    const int y = 1 + (mask / kBoardColumns) * 3;
    state.Board(x, y) = static_cast<CellCode>(FirstBlock + mask);
  }
  DrawBoard(board.View(), state);
  for (int mask = 0; mask < 16; ++mask) {
    const QPoint cell(kTileSize * (mask % kBoardColumns), kTileSize * ((mask / kBoardColumns) * 3));
    for (const Face& face : faces) {
      const QPoint p = cell + face.inside;
      EXPECT_EQ(board.Picture1.PixelAt(p.x(), p.y()), (mask & face.bit) ? dark : light)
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
    // The position last looked up lives in the GameState, so a state shared by the cases would
    // carry one case's tile into the next.
    GameState fresh;
    // For the cell (1, 1) this writes to row 0, in the margin, which is not drawn and so must not
    // count as a lookup.
    fresh.Board(c.odd_cell.x(), c.odd_cell.y() - 1) = c.cell_above;
    fresh.Board(c.odd_cell.x(), c.odd_cell.y()) = static_cast<CellCode>(200);
    fresh.Board(c.odd_cell.x(), c.odd_cell.y() + 1) = Ground;
    DrawBoardToBuffer(board.View(), fresh);
    EXPECT_EQ(Cell(board.back1, c.odd_cell.x(), c.odd_cell.y()),
              Tile(board.chara, kTileSize * c.expected, 0))
        << c.name;
  }
}

TEST_F(BoardRendererTest, TileSourceLeavesThePositionForCodesWithoutATile) {
  TileSource(state, 25);
  EXPECT_EQ(state.TileSourceX, 120);
  EXPECT_EQ(state.TileSourceY, 24);
  // The position is not set back between codes, so a change made by one of them would still show
  // at the next.
  for (std::int16_t code : {26, 99, 255}) {
    TileSource(state, code);
    EXPECT_EQ(state.TileSourceX, 120) << code;
    EXPECT_EQ(state.TileSourceY, 24) << code;
  }
}

TEST_F(BoardRendererTest, PestsInTheMarginNeverShow) {
  FillVisible(Ground);
  for (int x = Board::kMinX; x <= Board::kMaxX; ++x) {
    for (int y = Board::kMinY; y <= Board::kMaxY; ++y) {
      if (!Board::IsVisible(x, y)) state.Board(x, y) = Pest;
    }
  }
  DrawBoard(board.View(), state);
  const QImage ground = Tile(board.chara, kTileSize * Ground, 0);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) ASSERT_EQ(Cell(board.Picture1, x, y), ground) << x << ", " << y;
  }
}

TEST_F(BoardRendererTest, DrawBoardShowsWhatItDrewInTheBuffer) {
  FillVisible(Ground);
  state.Board(4, 4) = Door;
  state.Board(12, 10) = KeyInDoor;
  // A colour of its own for the screen, so that any part the copy missed would differ from the
  // buffer.
  board.Picture1.SetBackColor(QColor(63, 159, 63));
  DrawBoard(board.View(), state);
  EXPECT_EQ(board.Picture1.Image(), board.back1.Image());
  // Two equally empty pictures would pass the comparison above; this shows that something was
  // drawn.
  EXPECT_EQ(Cell(board.Picture1, 12, 10), Tile(board.chara, kTileSize * KeyInDoor, 0));
}

TEST_F(BoardRendererTest, DrawBoardToBufferLeavesTheScreenAlone) {
  FillVisible(Ground);
  DrawBoard(board.View(), state);
  const QImage shown = board.Picture1.Image();
  FillVisible(Blank);
  DrawBoardToBuffer(board.View(), state);
  EXPECT_EQ(board.Picture1.Image(), shown);
  EXPECT_EQ(Cell(board.back1, 7, 7), Tile(board.chara, kTileSize * Blank, 0));
  // Without this, a second draw that did nothing at all would pass as leaving the screen alone.
  EXPECT_NE(board.back1.Image(), shown);
}

}  // namespace
}  // namespace pokorin
