// A control that shows a picture, has its own pointer and reports clicks.
#pragma once

#include <QImage>
#include <QWidget>

namespace pokorin {

class PictureButton : public QWidget {
  Q_OBJECT

 public:
  PictureButton(const QImage& picture, const QImage& pointer, QWidget* parent);

  const QImage& Picture() const { return picture_; }

 signals:
  // A left-button press and release over the button while it is enabled.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void LendPointerToParent(bool lend);

  QImage picture_;
  bool pressed_ = false;
  bool under_mouse_ = false;
  bool pointer_lent_ = false;
};

}  // namespace pokorin
