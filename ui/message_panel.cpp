#include "ui/message_panel.h"

#include "ui/game_form.h"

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
  PrintAt(panel, 2, 5, kMessageText, line1);
  panel.SetFontSize(size2);
  PrintAt(panel, 3, 29, kMessageShadow, line2);
  PrintAt(panel, 2, 30, kMessageText, line2);
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void DrawPanelFrame(GameForm& form) {
  Surface& panel = *form.Picture2;
  const int w = panel.Width();
  const int h = panel.Height();
  panel.Line(0, 0, w - 1, h - 1, kPanelBlue, LineForm::kFilledBox);
  panel.Line(1, 1, w - 2, h - 2, kPanelFill, LineForm::kFilledBox);
  if (!form.State.HintsOn) DrawHintsOffCross(form);
}

void DrawHintsOffCross(GameForm& form) {
  Surface& panel = *form.Picture2;
  panel.Line(0, 0, 287, 54, kPanelBlue);
  panel.Line(0, 54, 287, 0, kPanelBlue);
}

void ShowMessage(GameForm& form, std::string_view line1, std::string_view line2) {
  PictureBox& panel = *form.Picture2;
  const QString first = FromUtf8(line1);
  const QString second = FromUtf8(line2);
  for (int i = 0; i < kMessageFrames; ++i) {
    DrawPanelFrame(form);
    PrintLines(panel, first, kMessagePoints + i % 2, second, kMessagePoints + (i + 1) % 2);
    panel.Refresh();
    form.platform().Sleep(kMessageFrameMs);
    DrawPanelFrame(form);
  }
  PrintLines(panel, first, kMessagePoints, second, kMessagePoints);
}

void commentON_Click(GameForm& form) {
  form.State.HintsOn = kFalse;
  form.commentON->setEnabled(false);
  form.commentON->hide();
  form.commentOFF->setEnabled(true);
  form.commentOFF->show();
  DrawPanelFrame(form);
}

void commentOFF_Click(GameForm& form) {
  form.State.HintsOn = kTrue;
  form.commentON->setEnabled(true);
  form.commentON->show();
  form.commentOFF->setEnabled(false);
  form.commentOFF->hide();
  DrawPanelFrame(form);
}

}  // namespace pokorin
