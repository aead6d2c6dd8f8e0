// The game's Japanese face, for the message panel and the stage selector.
#pragma once

#include <QFont>

namespace pokorin {

inline constexpr char kGameFontFamily[] = "ＦＡ ぽぽる";

// Maps the game's face onto an installed Japanese face: a rounded gothic
// where there is one, else any face that covers Japanese. Idempotent.
void InstallGameFontSubstitution();

// The game's face at `points` on a surface (96 dpi).
QFont GameFont(double points, bool bold = false);

}  // namespace pokorin
