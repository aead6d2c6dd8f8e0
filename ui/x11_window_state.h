// Window-manager hints that Qt does not set on X11. Kept apart: the X
// headers define names (None, Bool, KeyPress) that clash with Qt's.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class QWidget;

namespace pokorin {

// Asks the window manager to keep the top-level `window` out of the task
// bar. Call before the window is first shown.
void KeepOutOfTaskbar(QWidget& window);

// Whether the program's X server is XWayland, whose windows a Wayland
// compositor shows: it cuts no shape from them.
bool UnderXWayland();

// The X atoms of `names`, in their order, on the program's X connection
// (0 where there is none), asked for in one round trip: none for those that
// AskForX11Atoms asked for ahead.
std::vector<std::uint32_t> X11Atoms(std::initializer_list<const char*> names);

// Asks the X server for the atoms of `names` now, to be taken by X11Atoms
// later: their answers come in while the program goes on, so that taking
// them costs no wait. Does nothing without an X connection.
void AskForX11Atoms(std::initializer_list<const char*> names);

// Asks ahead for the atoms KeepOutOfTaskbar needs.
void AskForTaskbarAtoms();

}  // namespace pokorin
