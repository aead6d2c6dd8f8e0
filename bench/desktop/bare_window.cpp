// The start-up benchmark's yardstick: the barest Qt 6 window of the game's
// kind, a frameless 500 x 400 widget centred on the screen, with nothing in it.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setFixedSize(500, 400);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  window.move(screen.x() + (screen.width() - 500) / 2, screen.y() + (screen.height() - 400) / 2);
  window.show();
  return QApplication::exec();
}
