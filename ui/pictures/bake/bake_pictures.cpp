// pokorin-bake-pictures FOLDER: draws the pictures the window shows and
// writes their pixels, one after another, to FOLDER/baked_pictures.bin, and
// their sizes, formats and places in it to FOLDER/baked_pictures_table.h.
// The build runs it; the program reads the pixels instead of drawing them.
#include <QImage>
#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "ui/pictures/baked_pictures.h"
#include "ui/pictures/pictures.h"
#include "ui/window_background.h"

namespace {

using pokorin::pictures::Baked;
namespace pictures = pokorin::pictures;

struct Drawing {
  std::function<QImage()> draw;
  // The pictures the window keeps on its surfaces are baked in the
  // surfaces' own format, so that they are shown as baked, not converted at
  // every start; the rest keep their alpha.
  QImage::Format format;
};

// In the order of Baked.
const std::array<Drawing, pokorin::pictures::kBakedCount> kDrawings = {{
    {pictures::TileSheet, QImage::Format_RGB32},
    {pictures::TitlePicture, QImage::Format_RGB32},
    {pictures::StartButton, QImage::Format_ARGB32},
    {pictures::QuitButton, QImage::Format_ARGB32},
    {pictures::HintsOnButton, QImage::Format_ARGB32},
    {pictures::HintsOffButton, QImage::Format_ARGB32},
    {pictures::KeyPointer, QImage::Format_ARGB32},
    {pictures::EndPointer, QImage::Format_ARGB32},
    {pictures::ToOffPointer, QImage::Format_ARGB32},
    {pictures::ToOnPointer, QImage::Format_ARGB32},
    {[] { return pictures::Icon(); }, QImage::Format_ARGB32},
    {pokorin::WindowBackground, QImage::Format_RGB32},
}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pokorin-bake-pictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::FILE* pixels = std::fopen((folder + "/baked_pictures.bin").c_str(), "wb");
  std::FILE* table = std::fopen((folder + "/baked_pictures_table.h").c_str(), "w");
  if (pixels == nullptr || table == nullptr) {
    std::fprintf(stderr, "pokorin-bake-pictures: cannot write into %s\n", folder.c_str());
    return 1;
  }
  std::fputs("// Written by pokorin-bake-pictures: width, height, QImage format and byte\n"
             "// offset of each picture, in the order of Baked.\n",
             table);
  long offset = 0;
  for (const Drawing& drawing : kDrawings) {
    // Rows stay whole 32-bit pixels, so every row starts aligned.
    const QImage image = drawing.draw().convertToFormat(drawing.format);
    std::fprintf(table, "{%d, %d, %d, %ld},\n", image.width(), image.height(), static_cast<int>(image.format()),
                 offset);
    for (int y = 0; y < image.height(); ++y) {
      std::fwrite(image.constScanLine(y), 4, static_cast<std::size_t>(image.width()), pixels);
    }
    offset += 4L * image.width() * image.height();
  }
  const bool written = std::fclose(pixels) == 0 && std::fclose(table) == 0;
  return written ? 0 : 1;
}
