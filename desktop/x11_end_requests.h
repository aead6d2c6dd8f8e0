// Ends asked of the game's window on an X server, acted on even while a
// modal box blocks the window or a blocking pause runs: the window
// manager's close request (WM_DELETE_WINDOW) and the window destroyed by
// another program. Both end the game the way a signal does.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace pokorin {

class X11EndRequests final : public QAbstractNativeEventFilter {
 public:
  // Watches the X window `window` and calls `end` (which must not return)
  // when it is asked to close or destroyed.
  X11EndRequests(unsigned long window, std::function<void()> end);

  // Asks ahead for the atoms the watch needs, so that making it later
  // waits for no answer. Call once the application object is made.
  static void AskForAtoms();

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  unsigned long window_;
  std::uint32_t protocols_ = 0;
  std::uint32_t delete_window_ = 0;
  std::function<void()> end_;
};

}  // namespace pokorin
