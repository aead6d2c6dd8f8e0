// Writes every picture as PNG at 1x and 2x (nearest neighbour) for looking
// at them outside the game:  pokorin-picture-proof OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "ui/pictures/pictures.h"

int main(int argc, char** argv) {
  // QGuiApplication removes the Qt options it knows from argc and argv, so the count and argv[1]
  // are read after it.
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(dir);
  namespace pic = pokorin::pictures;
  // Icon is overloaded, so a lambda picks the one without a size; the bare name would be ambiguous
  // to std::function.
  const std::vector<std::pair<const char*, std::function<QImage()>>> all = {
      {"tile_sheet", pic::TileSheet},     {"title", pic::TitlePicture},
      {"start_button", pic::StartButton}, {"quit_button", pic::QuitButton},
      {"hints_on", pic::HintsOnButton},   {"hints_off", pic::HintsOffButton},
      {"key_pointer", pic::KeyPointer},   {"end_pointer", pic::EndPointer},
      {"to_off_pointer", pic::ToOffPointer}, {"to_on_pointer", pic::ToOnPointer},
      {"icon", [] { return pic::Icon(); }},
  };
  for (const auto& [name, draw] : all) {
    const QImage image = draw();
    image.save(dir + "/" + name + ".png");
    // FastTransformation repeats each pixel as a 2 x 2 block with no blending, so a 20 x 55 button
    // becomes 40 x 110.
    image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(dir + "/" + name + "@2x.png");
  }
  // icon_32.png repeats icon.png, since Icon() is Icon(32).
  for (const int size : pic::kIconSizes) pic::Icon(size).save(dir + QString("/icon_%1.png").arg(size));
  return 0;
}
