#include "ui/picture_button.h"

#include <QCursor>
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
