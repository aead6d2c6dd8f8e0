#include "ui/x11_window_state.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

namespace pokorin {

namespace {

// All asked for before any answer is awaited: one round trip for them all.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, std::initializer_list<const char*> names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const char* name : names) {
    cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
  }
  std::vector<xcb_atom_t> atoms;
  for (const xcb_intern_atom_cookie_t cookie : cookies) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    atoms.push_back(reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom);
    std::free(reply);
  }
  return atoms;
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

std::vector<std::uint32_t> X11Atoms(std::initializer_list<const char*> names) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return std::vector<std::uint32_t>(names.size(), 0);
  const std::vector<xcb_atom_t> atoms = Atoms(connection, names);
  return {atoms.begin(), atoms.end()};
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
  const std::vector<xcb_atom_t> atoms = Atoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"});
  const xcb_atom_t state = atoms[0];
  const std::vector<xcb_atom_t> states = {atoms[1]};
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

}  // namespace pokorin
