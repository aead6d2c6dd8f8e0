#include "desktop/x11_end_requests.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <initializer_list>
#include <vector>

#include "ui/x11_window_state.h"

namespace pokorin {

namespace {

constexpr std::initializer_list<const char*> kAtoms = {"WM_PROTOCOLS", "WM_DELETE_WINDOW"};

}  // namespace

void X11EndRequests::AskForAtoms() { AskForX11Atoms(kAtoms); }

X11EndRequests::X11EndRequests(unsigned long window, std::function<void()> end)
    : window_(window), end_(std::move(end)) {
  const std::vector<std::uint32_t> atoms = X11Atoms(kAtoms);
  protocols_ = atoms[0];
  delete_window_ = atoms[1];
}

bool X11EndRequests::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
      // The toolkit drops a close request for a window that a modal box
      // blocks; the game ends on it all the same.
      const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (client->window == window_ && client->type == protocols_ && client->format == 32 &&
          client->data.data32[0] == delete_window_) {
        end_();
      }
      return false;
    }
    case XCB_DESTROY_NOTIFY: {
      // Another program destroyed the window: nothing is left to play in.
      const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (destroyed->window == window_) end_();
      return false;
    }
    default:
      return false;
  }
}

}  // namespace pokorin
