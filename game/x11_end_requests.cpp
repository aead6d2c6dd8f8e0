#include "game/x11_end_requests.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace pokorin {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

}  // namespace

X11EndRequests::X11EndRequests(unsigned long window, std::function<void()> end)
    : window_(window), end_(std::move(end)) {
  const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  protocols_ = Atom(x11->connection(), "WM_PROTOCOLS");
  delete_window_ = Atom(x11->connection(), "WM_DELETE_WINDOW");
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
