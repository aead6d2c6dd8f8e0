#include "desktop/key_event_filter.h"

#include <QKeyEvent>

#include "platform/platform.h"

namespace pokorin {

KeyEventFilter::KeyEventFilter(KeyState* keys, QWindow* window, std::function<void()> on_input,
                               QObject* parent)
    : QObject(parent), keys_(keys), window_(window), on_input_(std::move(on_input)) {}

int KeyEventFilter::GameKeyCode(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;  // Shift+Tab is still the Tab key
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Z: return kKeyZ;
    default: return -1;
  }
}

bool KeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowDeactivate ||
      (type == QEvent::ApplicationStateChange &&
       static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)) {
    // A key let go while another window has the keyboard sends no release
    // here; forget them all rather than walk the player on its own.
    if (keys_) keys_->ReleaseAll();
    return false;
  }
  const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
  const bool button = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
  if ((key || button) && watched->isWindowType() && on_input_) on_input_();
  if (!key || watched != window_) return false;
  const auto* key_event = static_cast<const QKeyEvent*>(event);
  const int code = GameKeyCode(key_event->key());
  if (code < 0) return false;
  if (keys_ && !key_event->isAutoRepeat()) {
    if (type == QEvent::KeyPress) {
      keys_->Press(code);
    } else {
      keys_->Release(code);
    }
  }
  // Tab never reaches the widgets, so it never moves the focus.
  return code == kKeyTab;
}

}  // namespace pokorin
