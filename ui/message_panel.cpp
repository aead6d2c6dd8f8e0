/*
 * Paints a message panel: a bordered background, a cross while hints are off, and two lines of
 * shadowed text. DrawPanelFrame covers the whole surface, so text has to be printed after it, and
 * each call erases what was there. ShowMessage relies on this to animate, holding its caller for 7
 * x 200 = 1400 ms of waits. Both click handlers go through SwitchHints, so switching hints also
 * wipes the message.
 */
#include "ui/message_panel.h"

#include <QWidget>

namespace pokorin {

namespace {

void PrintAt(Surface& panel, double x, double y, QColor colour, const QString& text) {
  panel.CurrentX = x;
  panel.CurrentY = y;
  panel.ForeColor = colour;
  panel.Print(text);
}

// Line 1's shadow lies one pixel right of and below it, line 2's one pixel
// right of and above it.
void PrintLines(Surface& panel, const QString& line1, double size1, const QString& line2,
                double size2) {
  panel.SetFontSize(size1);
  PrintAt(panel, 3, 6, kMessageShadow, line1);
  // Printed after the shadow, so the text covers it where they overlap.
  PrintAt(panel, 2, 5, kMessageText, line1);
  panel.SetFontSize(size2);
  PrintAt(panel, 3, 29, kMessageShadow, line2);
  PrintAt(panel, 2, 30, kMessageText, line2);
}

QString FromUtf8(std::string_view text) {
  // The size is passed along because a string_view need not end in a null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void DrawPanelFrame(const MessagePanelView& panel, const GameState& state) {
  Surface& picture = panel.Picture2;
  const int w = picture.Width();
  const int h = picture.Height();
  picture.Line(0, 0, w - 1, h - 1, kPanelBlue, LineForm::kFilledBox);
  // Inset by one pixel on each side, which leaves the blue box beneath showing as a border.
  picture.Line(1, 1, w - 2, h - 2, kPanelFill, LineForm::kFilledBox);
  if (!state.HintsOn) DrawHintsOffCross(picture);
}

void DrawHintsOffCross(Surface& panel) {
  panel.Line(0, 0, 287, 54, kPanelBlue);
  panel.Line(0, 54, 287, 0, kPanelBlue);
}

void ShowMessage(const MessagePanelView& panel, const GameState& state, Platform& platform,
                 std::string_view line1, std::string_view line2) {
  const QString first = FromUtf8(line1);
  const QString second = FromUtf8(line2);
  for (int i = 0; i < kMessageFrames; ++i) {
    DrawPanelFrame(panel, state);
    // Even frames print at 10 and 11 points, odd frames at 11 and 10.
    PrintLines(panel.Picture2, first, kMessagePoints + i % 2, second, kMessagePoints + (i + 1) % 2);
    panel.Picture2.Refresh();
    platform.Sleep(kMessageFrameMs);
    // Wipes the frame just shown; after the last one, this gives the final lines a clean panel.
    DrawPanelFrame(panel, state);
  }
  PrintLines(panel.Picture2, first, kMessagePoints, second, kMessagePoints);
}

namespace {

// Hints on or off, with the toggle that switches them back shown.
void SwitchHints(const MessagePanelView& panel, GameState& state, bool on) {
  state.HintsOn = on ? kTrue : kFalse;
  panel.commentON.setEnabled(on);
  panel.commentON.setVisible(on);
  panel.commentOFF.setEnabled(!on);
  panel.commentOFF.setVisible(!on);
  // Comes after HintsOn is set, since the frame reads it to decide on the cross.
  DrawPanelFrame(panel, state);
}

}  // namespace

void commentON_Click(const MessagePanelView& panel, GameState& state) { SwitchHints(panel, state, false); }

void commentOFF_Click(const MessagePanelView& panel, GameState& state) { SwitchHints(panel, state, true); }

}  // namespace pokorin
