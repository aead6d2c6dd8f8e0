/*
 * Picks the hand-drawn figure for a cell code and has FromXpm build it from the XPM data compiled
 * in here, anew at each call.
 */
#include "ui/pictures/cell_art.h"

#include "core/cell_code.h"
#include "ui/pictures/art.h"

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/blue_switch.xpm"
#include "ui/pictures/art/door.xpm"
#include "ui/pictures/art/ground.xpm"
#include "ui/pictures/art/key.xpm"
#include "ui/pictures/art/key_in_door.xpm"
#include "ui/pictures/art/pest.xpm"
#include "ui/pictures/art/player.xpm"
#include "ui/pictures/art/tree.xpm"
#include "ui/pictures/art/yellow_switch.xpm"
}  // namespace

QImage CellArt(int code) {
  switch (code) {
    case Tree: return FromXpm(tree_xpm);
    case Ground: return FromXpm(ground_xpm);
    case YellowSwitch: return FromXpm(yellow_switch_xpm);
    case BlueSwitch: return FromXpm(blue_switch_xpm);
    case Pest: return FromXpm(pest_xpm);
    case PlayerCell: return FromXpm(player_xpm);
    case Key: return FromXpm(key_xpm);
    case Door: return FromXpm(door_xpm);
    case KeyInDoor: return FromXpm(key_in_door_xpm);
    // Blank and the block codes, 10 and up, end here. The null image has no width, height or
    // pixels, and TileSheet skips Blank before it stamps.
    default: return QImage();
  }
}

}  // namespace pokorin::pictures
