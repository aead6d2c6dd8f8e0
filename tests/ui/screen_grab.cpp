// Saves a picture of the whole X screen and prints the colour of each
// point asked for: screen_grab OUT.png [X,Y ...] prints "X,Y #rrggbb" lines.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [X,Y ...]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  for (int i = 2; i < argc; ++i) {
    int x = 0;
    int y = 0;
    if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || !shot.valid(x, y)) {
      std::fprintf(stderr, "not a point on the screen: %s\n", argv[i]);
      return 2;
    }
    std::printf("%d,%d %s\n", x, y, qPrintable(shot.pixelColor(x, y).name()));
  }
  return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
