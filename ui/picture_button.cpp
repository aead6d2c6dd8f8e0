#include "ui/picture_button.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace pokorin {

namespace {

// The pointer scaled to the screen's density in whole pixels, hot spot at
// its top-left corner.
QCursor PointerCursor(const QImage& pointer, qreal device_pixel_ratio) {
  const int scale = qMax(1, qRound(device_pixel_ratio));
  QPixmap pixmap = QPixmap::fromImage(
      pointer.scaled(pointer.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(scale);
  return QCursor(pixmap, 0, 0);
}

}  // namespace

PictureButton::PictureButton(const QImage& picture, const QImage& pointer, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  setFocusPolicy(Qt::NoFocus);
  resize(picture.size());
  setCursor(PointerCursor(pointer, devicePixelRatioF()));
}

bool PictureButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      under_mouse_ = true;
      break;
    case QEvent::Leave:
    case QEvent::Hide:
      under_mouse_ = false;
      break;
    default:
      break;
  }
  // Qt shows over a disabled control the pointer of its nearest enabled
  // parent; a picture button keeps its own, so while the mouse is over it
  // disabled, the parent wears it.
  LendPointerToParent(under_mouse_ && !isEnabled());
  return QWidget::event(event);
}

void PictureButton::LendPointerToParent(bool lend) {
  QWidget* parent = parentWidget();
  if (parent == nullptr || lend == pointer_lent_) return;
  pointer_lent_ = lend;
  if (lend) {
    parent->setCursor(cursor());
  } else {
    parent->unsetCursor();
  }
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QRect(QPoint(0, 0), picture_.size()), picture_);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool was_pressed = pressed_;
  pressed_ = false;
  event->accept();
  if (was_pressed && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace pokorin
