// A picture surface shown as a control of the window.
#pragma once

#include <QWidget>

#include "ui/picture_surface.h"

namespace pokorin {

class PictureBox : public QWidget, public Surface {
  Q_OBJECT

 public:
  PictureBox(int width, int height, QWidget* parent);

  // Paints the kept image now, without waiting for the event loop.
  void Refresh() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void Changed() override;
};

}  // namespace pokorin
