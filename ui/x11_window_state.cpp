#include "ui/x11_window_state.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace pokorin {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

std::uint32_t X11Atom(const char* name) {
  xcb_connection_t* connection = Connection();
  return connection == nullptr ? 0 : Atom(connection, name);
}

bool UnderXWayland() {
  // The X server a Wayland desktop runs for X programs is the one the
  // program reached when a Wayland display is set beside it; this X server
  // names itself no differently from any other.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return Connection() != nullptr && wayland != nullptr && *wayland != '\0';
}

void KeepOutOfTaskbar(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  // On a window not yet mapped the state is a plain property, which Qt
  // merges with its own states when it maps the window.
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const std::vector<xcb_atom_t> states = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")};
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

}  // namespace pokorin
