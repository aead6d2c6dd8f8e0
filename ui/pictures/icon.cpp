/*
 * Builds the icon from the XPM drawn for the asked size, never scaling one size to another, and
 * puts a dark green edge round it.
 */
#include "ui/pictures/art.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/icon_128.xpm"
#include "ui/pictures/art/icon_256.xpm"
#include "ui/pictures/art/icon_32.xpm"
#include "ui/pictures/art/icon_48.xpm"
#include "ui/pictures/art/icon_64.xpm"

const QColor kEdgeGreen(0, 95, 0);

const char* const* IconInk(int size) {
  switch (size) {
    case 32: return icon_32_xpm;
    case 48: return icon_48_xpm;
    case 64: return icon_64_xpm;
    case 128: return icon_128_xpm;
    case 256: return icon_256_xpm;
    default: return nullptr;
  }
}

}  // namespace

// The dark edge keeps the bright green readable on light panels and dark.
QImage Icon(int size) {
  const char* const* ink = IconInk(size);
  if (ink == nullptr) return QImage();
  // Whole-number division gives 0 for 32 and 48, which is raised to 1; 64 also gets 1, 128 gets 2
  // and 256 gets 4.
  return Edged(FromXpm(ink), kEdgeGreen, std::max(1, size / 64));
}

QImage Icon() { return Icon(32); }

}  // namespace pokorin::pictures
