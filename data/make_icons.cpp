// pokorin-icons FOLDER: writes the game's icon as FOLDER/NxN/io.github.pokorin.pokorin.png
// for every size the desktop's icon theme is given, in the hicolor theme's
// folder layout.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "ui/pictures/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pokorin-icons FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (const int size : pokorin::pictures::kIconSizes) {
    const QString size_folder = QStringLiteral("%1x%1").arg(size);
    const QString path = folder.filePath(size_folder + QStringLiteral("/io.github.pokorin.pokorin.png"));
    QImage icon = pokorin::pictures::Icon(size).convertToFormat(QImage::Format_ARGB32);
    // A fixed resolution, not the screen's: every build writes the same bytes.
    icon.setDotsPerMeterX(3780);
    icon.setDotsPerMeterY(3780);
    if (!folder.mkpath(size_folder) || !icon.save(path, "PNG")) {
      std::fprintf(stderr, "pokorin-icons: could not write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
