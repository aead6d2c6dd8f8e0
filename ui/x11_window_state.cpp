#include "ui/x11_window_state.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace pokorin {

namespace {

xcb_intern_atom_cookie_t AskFor(xcb_connection_t* connection, const char* name) {
  return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Atoms asked for ahead whose answers are still to be taken, by name. Used
// from the main thread only.
struct AskedAtom {
  std::string name;
  xcb_intern_atom_cookie_t cookie;
};

std::vector<AskedAtom>& AskedAhead() {
  static std::vector<AskedAtom> asked;
  return asked;
}

// The question asked ahead for `name`, handed over once; else a new one.
xcb_intern_atom_cookie_t Question(xcb_connection_t* connection, const char* name) {
  std::vector<AskedAtom>& asked = AskedAhead();
  const auto found =
      std::find_if(asked.begin(), asked.end(), [name](const AskedAtom& atom) { return atom.name == name; });
  if (found == asked.end()) return AskFor(connection, name);
  const xcb_intern_atom_cookie_t cookie = found->cookie;
  asked.erase(found);
  return cookie;
}

// All asked for before any answer is awaited: one round trip for them all,
// or none where they were asked for ahead.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, std::initializer_list<const char*> names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const char* name : names) cookies.push_back(Question(connection, name));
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

constexpr std::initializer_list<const char*> kTaskbarAtoms = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"};

}  // namespace

void AskForX11Atoms(std::initializer_list<const char*> names) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  for (const char* name : names) AskedAhead().push_back({name, AskFor(connection, name)});
  xcb_flush(connection);
}

void AskForTaskbarAtoms() { AskForX11Atoms(kTaskbarAtoms); }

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
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // On a window not yet mapped the state is a plain property, which Qt
  // merges with its own states when it maps the window.
  const std::vector<xcb_atom_t> atoms = Atoms(connection, kTaskbarAtoms);
  const xcb_atom_t state = atoms[0];
  const xcb_atom_t skip_taskbar = atoms[1];
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip_taskbar);
  xcb_flush(connection);
}

}  // namespace pokorin
