#include "ui/game_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QWindow>

#include "ui/game_font.h"
#include "ui/pictures/baked_pictures.h"
#include "ui/window_background.h"
#include "ui/x11_window_state.h"

namespace pokorin {

namespace {

constexpr QColor kSelectorText(0, 0, 255);
constexpr QColor kSelectorGround(192, 192, 192);
constexpr QColor kSelectorDisabledText(128, 128, 128);

std::int16_t ButtonCode(Qt::MouseButtons buttons) {
  std::int16_t code = 0;
  if (buttons & Qt::LeftButton) code |= kLeftButton;
  if (buttons & Qt::RightButton) code |= kRightButton;
  if (buttons & Qt::MiddleButton) code |= kMiddleButton;
  return code;
}

std::int16_t ShiftCode(Qt::KeyboardModifiers modifiers) {
  std::int16_t code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

// A selector builds its drop-down list as soon as its face is set on it or
// it is made editable with setEditable; made this way, the list waits until
// it first opens, and it looks as it would have.
QComboBox* CreateStageSelector(QWidget* parent) {
  // 24 points at the surfaces' 96 dpi, so the selector keeps its size on
  // every screen. It takes the face from the window, set before the
  // selector is made; the window's other controls draw no text of theirs,
  // and the quit box, a window of its own, keeps the application's.
  QFont font = GameFont(24, true);
  font.setPixelSize(PixelsForPoints(24));
  parent->setFont(font);
  auto* combo = new QComboBox(parent);
  // A line edit lays out its first, empty text in the application's font
  // before it takes its own: with the game's face standing in meanwhile, no
  // other face is loaded before the first frame.
  const QFont application_font = QApplication::font();
  QApplication::setFont(font);
  combo->setLineEdit(new QLineEdit(combo));
  QApplication::setFont(application_font);
  // Sized while it is empty, as setEditable sizes it: the window takes only
  // its height, which the items do not change.
  combo->adjustSize();
  // The list stays "1" to "35": typed texts are neither completed nor added.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  // Added at once: one by one, each would be announced to the list's views.
  QStringList stages;
  for (int stage = 1; stage <= 35; ++stage) stages << QString::number(stage);
  combo->addItems(stages);
  combo->setEditText(QStringLiteral("1"));
  QPalette palette = combo->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Text, kSelectorText);
    palette.setColor(group, QPalette::ButtonText, kSelectorText);
  }
  // Greyed while disabled, yet still legible on its grey ground.
  palette.setColor(QPalette::Disabled, QPalette::Text, kSelectorDisabledText);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, kSelectorDisabledText);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, kSelectorGround);
    palette.setColor(group, QPalette::Button, kSelectorGround);
  }
  combo->setPalette(palette);
  // Only a click gives it the keys; it never takes them by Tab.
  combo->setFocusPolicy(Qt::ClickFocus);
  combo->setEnabled(false);
  return combo;
}

}  // namespace

namespace {

// An ordinary window, which asks the window manager to leave it out of the
// task bar (LayoutWindow). As a tool window it would be made transient for a
// leader window never shown, which a compositor under XWayland hides, and
// Qt raises a tool window as it shows it: a notice back from the X server,
// with its own round trips, before the first frame.
Qt::WindowFlags WindowFlags() { return Qt::Window | Qt::FramelessWindowHint; }

}  // namespace

GameForm::GameForm(QWidget* parent, TextControls text_controls) : QWidget(parent, WindowFlags()) {
  setWindowTitle(QStringLiteral("tonkoton"));
  setWindowIcon(QIcon(QPixmap::fromImage(pictures::BakedPicture(pictures::Baked::kIcon))));
  setFixedSize(kWindowWidth, kWindowHeight);
  setFocusPolicy(Qt::NoFocus);
  if (OnWayland()) {
    // The compositor cuts no shape from a mask: the ellipse is painted on a
    // see-through window instead.
    setAttribute(Qt::WA_TranslucentBackground);
  }
  CreateControls();
  if (text_controls == TextControls::kWithTheWindow) {
    DisableHintButtons();
    CreateTextControls();
  }
}

GameForm::~GameForm() = default;

void GameForm::CreateControls() {
  Picture1 = new PictureBox(288, 240, this);
  Picture1->SetPicture(pictures::BakedPicture(pictures::Baked::kTitlePicture));

  // Text, unlike the pixel art, is drawn at the screen's density.
  Picture2 = new PictureBox(288, 55, this, devicePixelRatioF());

  Picture3 = new PictureButton(pictures::BakedPicture(pictures::Baked::kQuitButton),
                               pictures::BakedPicture(pictures::Baked::kEndPointer), this);
  Picture4 = new PictureButton(pictures::BakedPicture(pictures::Baked::kStartButton),
                               pictures::BakedPicture(pictures::Baked::kKeyPointer), this);
  Picture4->raise();

  commentON = new PictureButton(pictures::BakedPicture(pictures::Baked::kHintsOnButton),
                                pictures::BakedPicture(pictures::Baked::kToOffPointer), this);
  commentOFF = new PictureButton(pictures::BakedPicture(pictures::Baked::kHintsOffButton),
                                 pictures::BakedPicture(pictures::Baked::kToOnPointer), this);
  commentOFF->hide();

  chara.SetPicture(pictures::BakedPicture(pictures::Baked::kTileSheet));
  back2.SetBackColor(Qt::black);
  back2.FillStyle = Fill::kSolid;
  back2.FillColor = Qt::white;
}

void GameForm::DisableHintButtons() {
  // Until a stage starts.
  commentON->setEnabled(false);
  commentOFF->setEnabled(false);
}

void GameForm::CreateTextControls() {
  // The first control with text waits for the game's face, found meanwhile.
  Picture2->Font = GameFont(9);
  Combo1 = CreateStageSelector(this);
}

void GameForm::ShowWindow() {
  const bool finishing = Combo1 == nullptr;
  if (finishing) DisableHintButtons();
  show();
  if (!finishing) return;
  CreateTextControls();
  PlaceSelector();
  Combo1->show();
}

QRegion GameForm::WindowShape() {
  static const QRegion shape = EllipseByPixelCentres(kWindowWidth, kWindowHeight);
  return shape;
}

bool GameForm::IsBackground(QPoint window_point) const {
  return WindowShape().contains(window_point) && childAt(window_point) == nullptr;
}

bool GameForm::OnWayland() const {
  // XWayland's windows reach the screen through the compositor too.
  return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) || UnderXWayland();
}

void GameForm::LayoutWindow() {
  // Centred before the native window is made, which is then made in its
  // place: moving a made window costs a request to the server and a notice
  // back to handle before the first frame.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->geometry();
  move(area.x() + (area.width() - kWindowWidth) / 2, area.y() + (area.height() - kWindowHeight) / 2);
  // The shape cuts the native window, not the window's own painting: as a
  // clip of 400 runs it would make Qt fill every paint run by run, on a pool
  // of threads started for it.
  create();
  windowHandle()->setMask(WindowShape());
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) KeepOutOfTaskbar(*this);
  State.Dragging = kFalse;
  background_.SetPicture(pictures::BakedPicture(pictures::Baked::kWindowBackground));
  PlaceControls();
  update();
}

void GameForm::PlaceSelector() {
  Combo1->setGeometry(25, 130, 71, Combo1->sizeHint().height());
}

void GameForm::PlaceControls() {
  if (Combo1 != nullptr) PlaceSelector();
  Picture1->setGeometry(kBoardPlace);
  Picture2->setGeometry(106, 295, 288, 55);
  Picture3->setGeometry(QRect(QPoint(420, 95), Picture3->Picture().size()));
  Picture4->setGeometry(Picture1->x() + 109, Picture1->y() + 150, 70, 70);
  commentON->setGeometry(QRect(QPoint(86, 295), commentON->Picture().size()));
  commentOFF->setGeometry(QRect(QPoint(86, 295), commentOFF->Picture().size()));
}

void GameForm::Form_MouseDown(std::int16_t, std::int16_t, float x, float y) {
  State.Dragging = kTrue;
  State.GrabX = x;
  State.GrabY = y;
}

void GameForm::Form_MouseMove(std::int16_t, std::int16_t, float x, float y) {
  if (!State.Dragging) return;
  move(pos() + QPoint(qRound(x - State.GrabX), qRound(y - State.GrabY)));
}

void GameForm::Form_MouseUp(std::int16_t, std::int16_t, float, float) { State.Dragging = kFalse; }

void GameForm::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (OnWayland()) {
    painter.setClipRegion(WindowShape());
    painter.drawImage(QRect(0, 0, kWindowWidth, kWindowHeight), background_.Image());
    return;
  }
  // The region to paint leaves out the opaque pictures; copied one rectangle
  // at a time, each copy is a plain block copy, where the whole region at
  // once would be blended run by run on a pool of threads started for it.
  for (const QRect& area : event->region()) {
    painter.setClipRect(area);
    painter.drawImage(area, background_.Image(), area);
  }
}

void GameForm::mousePressEvent(QMouseEvent* event) {
  if (!IsBackground(event->position().toPoint())) {
    event->ignore();
    return;
  }
  Form_MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
                 static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
  // Where the window cannot place itself, the compositor moves it.
  if (OnWayland() && windowHandle() && windowHandle()->startSystemMove()) {
    State.Dragging = kFalse;
  }
}

void GameForm::mouseMoveEvent(QMouseEvent* event) {
  // A move held back through one of the game's pauses has its place in the
  // window from before the moves ahead of it dragged the window: the pointer
  // on the screen, against where the window is now, is where it truly is.
  const QPointF at = mapFromGlobal(event->globalPosition());
  Form_MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), static_cast<float>(at.x()),
                 static_cast<float>(at.y()));
}

void GameForm::mouseReleaseEvent(QMouseEvent* event) {
  Form_MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()),
               static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

}  // namespace pokorin
