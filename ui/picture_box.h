// A picture surface shown as a control of the window.
#pragma once

#include <QWidget>

#include "ui/picture_surface.h"

namespace pokorin {

class PictureBox : public QWidget, public Surface {
  Q_OBJECT

 public:
  // A surface for text is made at the screen's device pixel ratio; the
  // pixel art's surfaces keep one image pixel to a pixel and are shown
  // whole-pixel scaled.
  PictureBox(int width, int height, QWidget* parent, qreal device_pixel_ratio = 1);

  // Paints the kept image now, without waiting for the event loop.
  void Refresh() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void Changed() override;
};

}  // namespace pokorin
