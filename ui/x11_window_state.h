// Window-manager hints that Qt does not set on X11. Kept apart: the X
// headers define names (None, Bool, KeyPress) that clash with Qt's.
#pragma once

#include <cstdint>

class QWidget;

namespace pokorin {

// Asks the window manager to keep the top-level `window` out of the task bar
//. Call before the window is first shown.
void KeepOutOfTaskbar(QWidget& window);

// Whether the program's X server is XWayland, whose windows a Wayland
// compositor shows: it cuts no shape from them, and it hides a tool window
// that Qt makes transient for its hidden leader window.
bool UnderXWayland();

// The X atom named `name` on the program's X connection, or 0.
std::uint32_t X11Atom(const char* name);

}  // namespace pokorin
