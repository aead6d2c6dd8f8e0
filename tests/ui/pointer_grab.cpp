// Names the pointer the X server shows now: pointer_grab prints "key",
// "end", "to-off" or "to-on" for the game's pointers (at any whole scale,
// hot spot at the top-left corner), or "other" for any other pointer.
#include <QImage>
#include <cstdio>
#include <utility>
#include <vector>

#include "ui/pictures/pictures.h"

// Xlib's macros (Status, None, ...) would break Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// The pointer's picture, or nothing when its hot spot is not at the corner.
QImage CurrentPointer(Display* display) {
  XFixesCursorImage* cursor = XFixesGetCursorImage(display);
  if (cursor == nullptr) return {};
  QImage image(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < cursor->height; ++y) {
    for (int x = 0; x < cursor->width; ++x) {
      // Xlib hands out 32-bit pixels in unsigned longs.
      image.setPixel(x, y, static_cast<QRgb>(cursor->pixels[y * cursor->width + x]));
    }
  }
  const bool hot_at_corner = cursor->xhot == 0 && cursor->yhot == 0;
  XFree(cursor);
  return hot_at_corner ? image : QImage();
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("pointer_grab: no display\n", stderr);
    return 2;
  }
  const QImage shown = CurrentPointer(display);
  XCloseDisplay(display);
  const std::vector<std::pair<const char*, QImage>> pointers = {
      {"key", pokorin::pictures::KeyPointer()},
      {"end", pokorin::pictures::EndPointer()},
      {"to-off", pokorin::pictures::ToOffPointer()},
      {"to-on", pokorin::pictures::ToOnPointer()},
  };
  for (const auto& [name, pointer] : pointers) {
    const int scale = pointer.width() > 0 ? shown.width() / pointer.width() : 0;
    if (scale < 1 || shown.size() != pointer.size() * scale) continue;
    const QImage expected =
        pointer.scaled(pointer.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shown == expected) {
      std::printf("%s\n", name);
      return 0;
    }
  }
  std::printf("other\n");
  return 0;
}
