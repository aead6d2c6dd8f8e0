// The game's one window: borderless, cut to a 500 x 400 ellipse, with the
// board, the message panel, the buttons, the stage selector and the hidden
// drawing surfaces at fixed places. It owns the game state for the whole run
// and lends its surfaces to what draws on them.
#pragma once

#include <QComboBox>
#include <QRegion>
#include <QWidget>
#include <cstdint>

#include "core/game_state.h"
#include "ui/board_surfaces.h"
#include "ui/message_panel_view.h"
#include "ui/picture_box.h"
#include "ui/picture_button.h"
#include "ui/picture_surface.h"
#include "ui/window_shape.h"

namespace pokorin {

// Mouse buttons as the window's handlers number them.
constexpr std::int16_t kLeftButton = 1;
constexpr std::int16_t kRightButton = 2;
constexpr std::int16_t kMiddleButton = 4;

// When the window makes its controls with text, the stage selector and the
// message panel's face: they wait for the game's face to be found.
enum class TextControls {
  kWithTheWindow,
  // In ShowWindow, once the window system has been asked to show the
  // window: the face is found meanwhile, and the first frame still has them.
  // The hint buttons are disabled there too, just before the window shows:
  // the first change of a control's state makes the toolkit's accessibility
  // bridge, which waits for the session bus, opened meanwhile beside the
  // start-up.
  kOnShowing,
};

class GameForm : public QWidget {
  Q_OBJECT

 public:
  explicit GameForm(QWidget* parent = nullptr, TextControls text_controls = TextControls::kWithTheWindow);
  ~GameForm() override;

  // Shapes, places, paints and lays out the window; once, before it is shown.
  void LayoutWindow();
  // Shows the window, then makes the controls with text if they are still
  // to be made; the hint buttons are disabled first, if they are still to
  // be.
  void ShowWindow();

  // The handlers of presses, moves and releases on the uncovered background.
  void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void Form_MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void Form_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);

  // The shape that shows and takes the mouse.
  static QRegion WindowShape();
  // True where a press reaches the window's own background: inside the
  // ellipse and on no visible control.
  bool IsBackground(QPoint window_point) const;

  // The window's own kept image: background colour, boxes, outline, frame.
  const Surface& Background() const { return background_; }

  // The board picture's surfaces, and the message panel with its toggles.
  BoardSurfaces BoardPicture() { return {chara, back1, back2, *Picture1}; }
  MessagePanelView Panel() { return {*Picture2, *commentON, *commentOFF}; }

  GameState State;

  PictureBox* Picture1;  // the board
  PictureBox* Picture2;  // the message panel
  Surface back1{288, 240};
  Surface back2{288, 240};
  Surface chara{240, 120};
  PictureButton* Picture3;    // quit
  PictureButton* Picture4;    // start
  PictureButton* commentON;   // shown while hints are on; a click turns them off
  PictureButton* commentOFF;  // shown while hints are off; a click turns them on
  QComboBox* Combo1 = nullptr;  // stage selector; made with the controls with text

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateControls();
  void DisableHintButtons();
  void CreateTextControls();
  void PlaceControls();
  void PlaceSelector();
  bool OnWayland() const;

  Surface background_{kWindowWidth, kWindowHeight};
};

}  // namespace pokorin
