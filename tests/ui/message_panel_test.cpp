/*
 * Draws messages and frames on a 288 x 55 Surface and reads the pixels back. The fixture supplies
 * the game state, the two toggle widgets and a virtual platform whose sleep hook stores a copy of
 * the panel, so an animated message can be examined frame by frame after ShowMessage returns.
 * Scanning helpers reduce an image to a box or a yes/no answer, which the tests compare with the
 * expected layout. HintsOn has to be set before a draw, and stored frames pile up until cleared.
 */
#include "ui/message_panel.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "content/hint_table.h"
#include "tests/support/virtual_platform.h"
#include "tests/ui/pixel_blocks.h"
#include "tests/ui/qt_printers.h"
#include "ui/game_font.h"

namespace pokorin {
namespace {

constexpr int kLine1Top = 1;
constexpr int kLine2Top = 28;  // the rows from here down belong to line 2

// The box of the pixels of `colours` within rows [top, bottom].
QRect InkBox(const QImage& image, std::initializer_list<QColor> colours, int top, int bottom) {
  // Starts null, and stays so when no colour matches: isEmpty() is then true and width() is 0.
  // Matching is exact, so blended pixels at smoothed glyph edges don't count. The first and last
  // columns are left out because they belong to the border.
  QRect box;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 1; x < image.width() - 1; ++x) {
      const QColor pixel = image.pixelColor(x, y);
      for (const QColor& c : colours) {
        if (pixel == c) box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}
QRect Line1Text(const QImage& image) { return InkBox(image, {kMessageText}, kLine1Top, kLine2Top - 1); }
QRect Line2Text(const QImage& image) { return InkBox(image, {kMessageText}, kLine2Top, 53); }

bool BorderIsBlue(const QImage& image) {
  for (int x = 0; x < 288; ++x) {
    if (image.pixelColor(x, 0) != kPanelBlue || image.pixelColor(x, 54) != kPanelBlue) return false;
  }
  for (int y = 0; y < 55; ++y) {
    if (image.pixelColor(0, y) != kPanelBlue || image.pixelColor(287, y) != kPanelBlue) return false;
  }
  return true;
}

// A blue pixel on or next to each point of the line from (0, y0) to
// (287, y1), from `from_x` on.
bool CrossLineDrawn(const QImage& image, int y0, int y1, int from_x = 0) {
  for (int x = from_x; x < 288; x += 13) {
    // Integer division can land a pixel off the drawn line, hence the search one row up and down.
    // From (0, 0) to (287, 54), x = 13 gives y = 2, so rows 1 to 3 are searched. None is a border
    // row, so a frame without the cross fails there, although x = 0 succeeds on the border itself.
    const int y = y0 + (y1 - y0) * x / 287;
    bool found = false;
    for (int d = -1; d <= 1 && !found; ++d) {
      found = image.valid(x, y + d) && image.pixelColor(x, y + d) == kPanelBlue;
    }
    if (!found) return false;
  }
  return true;
}

class MessagePanelTest : public ::testing::Test {
 protected:
  MessagePanelTest() {
    state.HintsOn = kTrue;
    picture.Font = GameFont(9);
    commentOFF->hide();
    // Runs whenever the platform sleeps. QImage is implicitly shared, so the stored copy keeps its
    // pixels when the panel is next drawn on.
    platform.on_sleep = [this] { frames.push_back(picture.Image()); };
  }
  const QImage& Panel() const { return picture.Image(); }
  MessagePanelView View() { return {picture, *commentON, *commentOFF}; }

  testing::VirtualPlatform platform;
  GameState state;
  Surface picture{288, 55};
  // Owns and deletes both buttons. It is never shown, so isVisible() would be false for either
  // button; isHidden() still tells them apart.
  QWidget toggles;
  QWidget* commentON = new QWidget(&toggles);
  QWidget* commentOFF = new QWidget(&toggles);
  std::vector<QImage> frames;
};

TEST_F(MessagePanelTest, FrameHasABlueBorderAndTheCrossOnlyWhenHintsAreOff) {
  for (const Truth hints : {kTrue, kFalse}) {
    state.HintsOn = hints;
    DrawPanelFrame(View(), state);
    EXPECT_TRUE(BorderIsBlue(Panel())) << hints;
    EXPECT_EQ(CrossLineDrawn(Panel(), 0, 54), !hints) << hints;
    EXPECT_EQ(CrossLineDrawn(Panel(), 54, 0), !hints) << hints;
    int blue_inside = 0;
    for (int y = 1; y < 54; ++y) {
      for (int x = 1; x < 287; ++x) {
        const QColor pixel = Panel().pixelColor(x, y);
        ASSERT_TRUE(pixel == kPanelFill || pixel == kPanelBlue) << x << ", " << y;
        blue_inside += pixel == kPanelBlue;
      }
    }
    // Two lines a pixel wide and 288 long, crossing once.
    if (hints) {
      EXPECT_EQ(blue_inside, 0);
    } else {
      // One line alone stays below 300 pixels, and two thicker lines would pass 600.
      EXPECT_GT(blue_inside, 2 * 280);
      EXPECT_LT(blue_inside, 2 * 300);
    }
  }
}

TEST_F(MessagePanelTest, ShowsSevenFramesOf200MsWithTheLinesPulsingInOppositePhase) {
  const std::string text = "あいうえおかきくけこ";
  ShowMessage(View(), state, platform, text, text);
  EXPECT_EQ(platform.sleeps, std::vector<int>(7, 200));
  ASSERT_EQ(frames.size(), 7u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int width1 = Line1Text(frames[i]).width();
    const int width2 = Line2Text(frames[i]).width();
    if (i % 2 == 0) {
      EXPECT_LT(width1, width2) << "frame " << i << ": line 1 at 10 points, line 2 at 11";
    } else {
      EXPECT_GT(width1, width2) << "frame " << i << ": line 1 at 11 points, line 2 at 10";
    }
  }
  // Left on the panel: both lines at 10 points, as line 1 of the first frame.
  EXPECT_EQ(Line1Text(Panel()).width(), Line1Text(frames[0]).width());
  EXPECT_EQ(Line2Text(Panel()).width(), Line1Text(frames[0]).width());
  EXPECT_EQ(picture.FontSize(), 10.0);
  EXPECT_EQ(picture.Font.pointSizeF(), 10.0);
}

TEST_F(MessagePanelTest, ShadowsLieRightOfAndBelowLineOneAndAboveLineTwo) {
  picture.Font.setStyleStrategy(QFont::NoAntialias);  // exact colours only
  ShowMessage(View(), state, platform, "ヒント", "ヒント");
  const QRect text1 = Line1Text(Panel());
  const QRect text2 = Line2Text(Panel());
  const QRect all1 = InkBox(Panel(), {kMessageText, kMessageShadow}, kLine1Top, kLine2Top - 1);
  const QRect all2 = InkBox(Panel(), {kMessageText, kMessageShadow}, kLine2Top, 53);
  ASSERT_FALSE(text1.isEmpty());
  ASSERT_FALSE(text2.isEmpty());
  EXPECT_EQ(all1, text1.adjusted(0, 0, 1, 1));
  EXPECT_EQ(all2, text2.adjusted(0, -1, 1, 0));
  // The text's box starts at (2, 5) and (2, 30).
  EXPECT_GE(text1.left(), 2);
  EXPECT_LE(text1.left(), 5);
  EXPECT_GE(text1.top(), 5);
  EXPECT_GE(text2.top(), 30);
  // Both lines now hold the same string at the same size, so their glyphs start equally far below
  // the text origins and the distance is exactly 30 - 5 = 25 rows.
  EXPECT_EQ(text2.top() - text1.top(), 25);
}

struct OneLineCase {
  std::string line1;
  std::string line2;
};

TEST_F(MessagePanelTest, AnEmptyLineLeavesItsHalfBare) {
  const OneLineCase cases[] = {{"あいう", ""}, {"", "あいう"}};
  for (const OneLineCase& c : cases) {
    ShowMessage(View(), state, platform, c.line1, c.line2);
    const QRect first = InkBox(Panel(), {kMessageText, kMessageShadow}, kLine1Top, kLine2Top - 1);
    const QRect second = InkBox(Panel(), {kMessageText, kMessageShadow}, kLine2Top, 53);
    EXPECT_EQ(first.isEmpty(), c.line1.empty()) << c.line1 << "|" << c.line2;
    EXPECT_EQ(second.isEmpty(), c.line2.empty()) << c.line1 << "|" << c.line2;
  }
}

TEST_F(MessagePanelTest, WithHintsOffAMessageShowsOverTheCross) {
  state.HintsOn = kFalse;
  ShowMessage(View(), state, platform, "あいう", "えお");
  EXPECT_FALSE(Line1Text(Panel()).isEmpty());
  EXPECT_FALSE(Line2Text(Panel()).isEmpty());
  // Right of the short lines the cross is whole.
  EXPECT_LT(Line1Text(Panel()).right(), 100);
  EXPECT_TRUE(CrossLineDrawn(Panel(), 0, 54, 130));
  EXPECT_TRUE(CrossLineDrawn(Panel(), 54, 0, 130));
}

// The box of the pixels within rows [top, bottom] that are neither the
// panel's fill nor its border: glyphs, their shadows and their smoothed
// edges.
QRect MarkedBox(const QImage& image, int top, int bottom) {
  QRect box;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Blended edge pixels count here, unlike in InkBox. Smoothing gives different in-between
      // colours at the two densities, so the glyphs' full extent is found by excluding the ground
      // colours.
      if (pixel != kPanelFill && pixel != kPanelBlue) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The box `fine` of an image at twice the density, in the panel's pixels.
QRect Halved(const QRect& fine) {
  // Fine pixels 2n and 2n + 1 both belong to panel pixel n, so halving the inclusive corners is
  // enough: columns 10 to 21 become 5 to 10.
  return QRect(QPoint(fine.left() / 2, fine.top() / 2), QPoint(fine.right() / 2, fine.bottom() / 2));
}

// On a panel made at twice the density, as on a screen at scale 2: the same
// text in the same places in finer pixels, and the frame in whole pixels.
TEST_F(MessagePanelTest, AtTwiceTheDensityTheTextIsFinerInTheSamePlaces) {
  Surface dense(288, 55, 2);
  dense.Font = GameFont(9);
  const MessagePanelView dense_view{dense, *commentON, *commentOFF};
  DrawPanelFrame(View(), state);
  DrawPanelFrame(dense_view, state);
  EXPECT_EQ(dense.Image().size(), QSize(576, 110));
  // FastTransformation repeats pixels without blending, so each must come back as an exact 2 x 2
  // block. The comparison has to precede the messages, since text is not simply doubled.
  EXPECT_EQ(dense.Image(), Panel().scaled(576, 110, Qt::IgnoreAspectRatio, Qt::FastTransformation))
      << "the bare frame, pixel for pixel doubled";

  const std::string line1 = "始まり始まりっす！！！";
  const std::string line2 = "　カーソルキーで操作するっす。";
  ShowMessage(View(), state, platform, line1, line2);
  ShowMessage(dense_view, state, platform, line1, line2);
  struct Rows {
    const char* line;
    int top;
    int bottom;
  };
  for (const Rows& rows : {Rows{"line 1", kLine1Top, kLine2Top - 1}, Rows{"line 2", kLine2Top, 53}}) {
    const QRect coarse = MarkedBox(Panel(), rows.top, rows.bottom);
    // Panel rows 28 to 53 are image rows 56 to 107 here; the + 1 takes in the second half of the
    // last row.
    const QRect fine = Halved(MarkedBox(dense.Image(), 2 * rows.top, 2 * rows.bottom + 1));
    ASSERT_FALSE(coarse.isEmpty()) << rows.line;
    for (const auto& [edge, at_1x, at_2x] :
         {std::tuple("left", coarse.left(), fine.left()), std::tuple("right", coarse.right(), fine.right()),
          std::tuple("top", coarse.top(), fine.top()), std::tuple("bottom", coarse.bottom(), fine.bottom())}) {
      EXPECT_LE(std::abs(at_1x - at_2x), 1) << rows.line << " " << edge << " at 1x " << at_1x << ", at 2x " << at_2x;
    }
  }
  // The rectangle spans columns 4 to 571 and rows 4 to 105, clear of the border, which is two
  // image pixels thick.
  EXPECT_GT(testing::MixedBlocks(dense.Image(), QRect(4, 4, 568, 102)), 100) << "text doubled, not drawn finer";
  EXPECT_EQ(dense.FontSize(), 10.0);
}

struct ToggleCase {
  int clicks;
  Truth hints_on;
};

TEST_F(MessagePanelTest, TogglesSwapTheButtonsAndWipeTheMessage) {
  const ToggleCase cases[] = {{1, kFalse}, {2, kTrue}, {3, kFalse}};
  for (const ToggleCase& c : cases) {
    // As the start of the game leaves them.
    state.HintsOn = kTrue;
    commentON->setEnabled(true);
    commentON->show();
    commentOFF->setEnabled(false);
    commentOFF->hide();
    DrawPanelFrame(View(), state);
    ShowMessage(View(), state, platform, "あいう", "えお");
    for (int k = 0; k < c.clicks; ++k) {
      // Clicks the button that is not hidden, so the handlers alternate: three clicks run
      // commentON_Click, commentOFF_Click and commentON_Click again, ending with hints off.
      if (commentON->isHidden()) {
        commentOFF_Click(View(), state);
      } else {
        commentON_Click(View(), state);
      }
    }
    const bool on = c.hints_on != kFalse;
    EXPECT_EQ(state.HintsOn, c.hints_on) << c.clicks << " clicks";
    EXPECT_EQ(!commentON->isHidden(), on) << c.clicks << " clicks";
    EXPECT_EQ(commentON->isEnabled(), on) << c.clicks << " clicks";
    EXPECT_EQ(!commentOFF->isHidden(), !on) << c.clicks << " clicks";
    EXPECT_EQ(commentOFF->isEnabled(), !on) << c.clicks << " clicks";
    EXPECT_TRUE(InkBox(Panel(), {kMessageText, kMessageShadow}, 1, 53).isEmpty()) << c.clicks << " clicks";
    EXPECT_EQ(CrossLineDrawn(Panel(), 0, 54), !on) << c.clicks << " clicks";
  }
}

// Every message the game shows, at the larger of its two sizes, keeps clear
// of the panel's border.
TEST_F(MessagePanelTest, EveryHintLineFitsInsideThePanel) {
  BuildHintTable();
  std::vector<std::pair<std::string, std::string>> messages = {
      {"始まり始まりっす！！！", "　カーソルキーで操作するっす。"}};
  for (const HintEntry& hint : HintTable) messages.emplace_back(hint.line1, hint.line2);
  for (const auto& [line1, line2] : messages) {
    // The hook keeps appending. Without this the second message would find 14 frames, and the
    // first two would still show the first message.
    frames.clear();
    ShowMessage(View(), state, platform, line1, line2);
    ASSERT_EQ(frames.size(), 7u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(BorderIsBlue(frames[i])) << line1 << "|" << line2 << " frame " << i;
      const QRect ink1 = InkBox(frames[i], {kMessageText, kMessageShadow}, kLine1Top, kLine2Top - 1);
      const QRect ink2 = InkBox(frames[i], {kMessageText, kMessageShadow}, kLine2Top, 53);
      EXPECT_LE(ink1.right(), 286) << line1;
      EXPECT_LE(ink2.right(), 286) << line2;
      EXPECT_LE(ink2.bottom(), 53) << line2;
    }
  }
}

}  // namespace
}  // namespace pokorin
