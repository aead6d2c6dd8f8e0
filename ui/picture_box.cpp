#include "ui/picture_box.h"

#include <QPainter>

namespace pokorin {

PictureBox::PictureBox(int width, int height, QWidget* parent, qreal device_pixel_ratio)
    : QWidget(parent), Surface(width, height, device_pixel_ratio) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  resize(width, height);
}

void PictureBox::Refresh() { repaint(); }

void PictureBox::paintEvent(QPaintEvent*) {
  // Drawn at the widget's logical size without smoothing, so the pixel art
  // scales to a dense screen in crisp whole pixels, and an image made at the
  // screen's ratio lands one to one.
  QPainter painter(this);
  painter.drawImage(QRect(0, 0, Width(), Height()), Image());
}

// What is drawn reaches the screen at the next ordinary repaint.
void PictureBox::Changed() { update(); }

}  // namespace pokorin
