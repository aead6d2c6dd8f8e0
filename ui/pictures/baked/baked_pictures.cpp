/*
 * Wraps a picture's stretch of the linked-in pixels in a QImage without copying them, using the
 * size, format and byte offset held in the generated table.
 */
#include "ui/pictures/baked_pictures.h"

// The pixels, put into the program by baked_pixels.S.
extern "C" const unsigned char pokorin_baked_pixels[];

namespace pokorin::pictures {

namespace {

struct Entry {
  int width;
  int height;
  int format;
  long offset;
};

constexpr Entry kEntries[] = {
#include "baked_pictures_table.h"
};
// The enum value indexes the table, so a count that differs stops the build.
static_assert(std::size(kEntries) == kBakedCount);

}  // namespace

QImage BakedPicture(Baked picture) {
  const Entry& entry = kEntries[static_cast<int>(picture)];
  return QImage(pokorin_baked_pixels + entry.offset, entry.width, entry.height, 4 * entry.width,
                static_cast<QImage::Format>(entry.format));
}

}  // namespace pokorin::pictures
