// The game's Japanese face, for the message panel and the stage selector.
#pragma once

#include <QFont>

namespace pokorin {

inline constexpr char kGameFontFamily[] = "ＦＡ ぽぽる";

// Starts reading the system's font configuration and caches on a thread of
// its own, beside the window system's start-up, the slowest part of finding
// the game's face. The first use of the face waits for it. Call once, before
// the application object is made; without it the face is found all the same.
void StartReadingFonts();

// Starts finding the installed faces that stand in for the game's, while
// the window is made, on the thread StartReadingFonts started (starting it
// if need be), once it has read the configuration. The first use of the face
// waits for it. Call once, after the application object is made and before
// anything else uses a font; without it the face is found all the same.
void StartFindingGameFace();

// Maps the game's face onto an installed Japanese face: a rounded gothic
// where there is one, else any face that covers Japanese. Idempotent.
void InstallGameFontSubstitution();

// The game's face at `points` on a surface (96 dpi).
QFont GameFont(double points, bool bold = false);

}  // namespace pokorin
