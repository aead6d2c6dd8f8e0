/*
 * Checks the tile sheet, a grid of 24 pixel squares from which cells are drawn by code. The sheet
 * is drawn once for the whole suite and then only read, so the tests may run in any order. In row
 * 0 a cell code from 0 to 9 is also the column; the blocks, codes 10 to 25, are found through
 * kBlocks. Together with the list of unused positions these account for the whole grid: 10 + 16 +
 * 24 = 50 tiles.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "tests/pictures/pixels.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {
namespace {

using test_pixels::ColoursIn;
using test_pixels::Opaque;

// Compared exactly, alpha included, so a blended shade of one of these does not count as it.
const QRgb kWhite = Opaque(255, 255, 255);
const QRgb kGround = Opaque(159, 223, 127);
const QRgb kPink = Opaque(223, 191, 191);
const QRgb kSlate = Opaque(63, 95, 127);
const QRgb kDarkFace = Opaque(128, 0, 128);

class TileSheetTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before the suite's first test and TearDownTestSuite after its last, so
  // sheet_ may be used only inside a test.
  static void SetUpTestSuite() { sheet_ = new QImage(TileSheet()); }
  static void TearDownTestSuite() { delete sheet_; }
  // Takes grid positions and gives pixels: Tile(4, 2) covers x 96 to 119 and y 48 to 71.
  static QRect Tile(int column, int row) { return QRect(24 * column, 24 * row, 24, 24); }
  static const QImage& Sheet() { return *sheet_; }

 private:
  static QImage* sheet_;
};

QImage* TileSheetTest::sheet_ = nullptr;

TEST_F(TileSheetTest, IsTenByFiveTiles) { EXPECT_EQ(Sheet().size(), QSize(240, 120)); }

TEST_F(TileSheetTest, UnusedPositionsArePureWhite) {
  struct Cell {
    int column, row;
  };
  // A tile put to use on one of these positions must leave this list, because comparing the whole
  // set of colours lets no other pixel in.
  const std::vector<Cell> unused = {
      {6, 1}, {7, 1}, {8, 1}, {9, 1}, {0, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2},
      {0, 3}, {3, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3},
      {0, 4}, {3, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4},
  };
  for (const Cell& cell : unused)
    EXPECT_EQ(ColoursIn(Sheet(), Tile(cell.column, cell.row)), std::set<QRgb>{kWhite})
        << "column " << cell.column << " row " << cell.row;
}

TEST_F(TileSheetTest, BlankIsPureWhite) {
  EXPECT_EQ(ColoursIn(Sheet(), Tile(2, 0)), std::set<QRgb>{kWhite});
}

TEST_F(TileSheetTest, RowZeroTilesStandOnTheGroundAndDifferFromIt) {
  std::vector<std::set<QRgb>> seen;
  for (int code = 0; code <= 9; ++code) {
    // Code 2 is the blank, white right into its corners, and has its own test.
    if (code == 2) continue;
    const QRect tile = Tile(code, 0);
    for (const QPoint corner : {tile.topLeft(), tile.topRight(), tile.bottomLeft(), tile.bottomRight()})
      EXPECT_EQ(Sheet().pixel(corner), kGround) << "code " << code;
    EXPECT_GT(ColoursIn(Sheet(), tile).size(), 1u) << "code " << code << " shows nothing";
  }
}

TEST_F(TileSheetTest, NoTwoCellCodesShareATile) {
  std::vector<QImage> tiles;
  for (int code = 0; code <= 9; ++code) tiles.push_back(Sheet().copy(Tile(code, 0)));
  // The blank takes part here too, so all ten tiles must differ in at least one pixel.
  for (size_t a = 0; a < tiles.size(); ++a)
    for (size_t b = a + 1; b < tiles.size(); ++b) EXPECT_NE(tiles[a], tiles[b]) << a << " and " << b;
}

TEST_F(TileSheetTest, FixedColoursOfTheFiguresAppear) {
  struct Case {
    int code;
    QRgb colour;
  };
  const Case cases[] = {
      {1, Opaque(63, 127, 63)},    // grass strokes of the ground
      {5, Opaque(166, 202, 240)},  // the pest's body
      {6, Opaque(255, 0, 0)},      // the player
      {6, Opaque(63, 127, 63)},    // grass beside the player
  };
  for (const Case& c : cases)
    EXPECT_TRUE(ColoursIn(Sheet(), Tile(c.code, 0)).count(c.colour)) << "code " << c.code;
}

// Where each block code's tile sits and which faces its BlockedMask darkens:
// bit 1 the top, 2 the right, 4 the bottom, 8 the left.
struct BlockCase {
  int code;
  // In pixels, not in columns and rows: code 20 at 72, 48 is column 3, row 2.
  int left, top;
};

// Code minus 10 is the mask, so the sixteen codes go through each combination of four faces once.
const BlockCase kBlocks[] = {
    {10, 0, 24},  {11, 24, 24}, {12, 24, 48}, {13, 48, 24}, {14, 24, 72}, {15, 72, 24},
    {16, 48, 48}, {17, 96, 24}, {18, 24, 96}, {19, 48, 96}, {20, 72, 48}, {21, 96, 96},
    {22, 48, 72}, {23, 96, 72}, {24, 96, 48}, {25, 120, 24},
};

TEST_F(TileSheetTest, EachBlockDarkensExactlyItsRefusedFaces) {
  struct Face {
    int bit, x, y;
    const char* name;
  };
  // One sample per face, clear of the border and of both diagonals, which at x 12 pass through y
  // 11 and 12.
  const Face faces[] = {{1, 12, 4, "top"}, {2, 19, 12, "right"}, {4, 12, 19, "bottom"}, {8, 4, 12, "left"}};
  for (const BlockCase& block : kBlocks)
    for (const Face& face : faces) {
      // Code 16 gives 6, which is 2 + 4: right and bottom are dark, top and left stay pink.
      const QRgb expected = ((block.code - 10) & face.bit) ? kDarkFace : kPink;
      EXPECT_EQ(Sheet().pixel(block.left + face.x, block.top + face.y), expected)
          << "code " << block.code << " " << face.name;
    }
}

TEST_F(TileSheetTest, EveryBlockHasTheSlateBorderAndDiagonals) {
  for (const BlockCase& block : kBlocks)
    for (int i = 0; i < 24; ++i) {
      // Each i gives one point on each of the four sides and one on each diagonal; 23 - i mirrors
      // the second.
      for (const QPoint p : {QPoint(i, 0), QPoint(i, 23), QPoint(0, i), QPoint(23, i), QPoint(i, i), QPoint(23 - i, i)})
        ASSERT_EQ(Sheet().pixel(block.left + p.x(), block.top + p.y()), kSlate)
            << "code " << block.code << " at " << p.x() << "," << p.y();
    }
}

// The faces are sampled at single points elsewhere; this covers every pixel, so a stray or
// softened colour anywhere in a block fails.
TEST_F(TileSheetTest, BlocksUseOnlyTheirThreeColours) {
  for (const BlockCase& block : kBlocks) {
    const std::set<QRgb> colours = ColoursIn(Sheet(), QRect(block.left, block.top, 24, 24));
    for (const QRgb colour : colours)
      EXPECT_TRUE(colour == kPink || colour == kSlate || colour == kDarkFace) << "code " << block.code;
  }
}

}  // namespace
}  // namespace pokorin::pictures
