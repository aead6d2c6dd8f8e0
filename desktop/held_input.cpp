#include "desktop/held_input.h"

#include <QCoreApplication>
#include <QEvent>

namespace pokorin {

namespace {

// Keys are not among them: the game reads keys only by asking for their
// state, and where that state is fed by key events it must take them in as
// they come, during a pause too.
bool IsPlayerInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
  // Taken where the window system hands it to a window, before any widget
  // is chosen for it, so that it finds its widget when it comes again.
  if (!holding_ || !watched->isWindowType() || !IsPlayerInput(event->type())) return false;
  kept_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
  return true;
}

void HeldInput::Release() {
  holding_ = false;
  for (Kept& kept : kept_) {
    if (kept.receiver) QCoreApplication::postEvent(kept.receiver, kept.event.release());
  }
  kept_.clear();
}

}  // namespace pokorin
