// The player's clicks and drags that come during one of the game's blocking
// pauses, held back until the pause ends. The pause lets the window system's
// own events run (a close request, a lost display, exposure) but no click or
// drag may be answered inside it: those reach the program's windows again
// afterwards, in the order they came.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace pokorin {

class HeldInput final : public QObject {
 public:
  // From `Hold` to `Release`, input to any of the program's windows is kept.
  void Hold() { holding_ = true; }
  // Hands what was kept back to its windows, to be delivered once events
  // run again.
  void Release();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Kept {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  bool holding_ = false;
  std::vector<Kept> kept_;
};

}  // namespace pokorin
