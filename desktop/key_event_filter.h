// Feeds the key state from the game window's own key events.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "platform/key_state.h"

namespace pokorin {

// Installed on the application, so it sees every key before any widget: it
// counts a key once, where its receiver is the game's window, ignores
// auto-repeat, keeps Tab from moving the focus, and forgets every key when
// the window stops being the active one (not when it becomes it: a press
// made before still counts). It also calls `on_input` for every key and
// mouse button event that reaches one of the program's windows. With no key
// state to feed (the keys are read elsewhere) it does only the rest.
#include <functional>

class KeyEventFilter final : public QObject {
 public:
  KeyEventFilter(KeyState* keys, QWindow* window, std::function<void()> on_input, QObject* parent = nullptr);

  // The key code the game reads for a Qt key, or -1 for keys it ignores.
  static int GameKeyCode(int qt_key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyState* keys_;
  QPointer<QWindow> window_;
  std::function<void()> on_input_;
};

}  // namespace pokorin
