#include "ui/game_font.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <thread>

namespace pokorin {

namespace {

std::thread& FontReader() {
  static std::thread reader;
  return reader;
}

void AwaitFontReader() {
  if (FontReader().joinable()) FontReader().join();
}

}  // namespace

void StartReadingFonts() {
  if (!FontReader().joinable()) FontReader() = std::thread([] { FcInit(); });
}

void InstallGameFontSubstitution() {
  AwaitFontReader();
  const QString family = QString::fromUtf8(kGameFontFamily);
  if (!QFont::substitutes(family).isEmpty()) return;
  QStringList faces = {QStringLiteral("MotoyaLMaru"), QStringLiteral("VL Gothic")};
  for (const QString& face : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (!faces.contains(face)) faces << face;
  }
  QFont::insertSubstitutions(family, faces);
}

QFont GameFont(double points, bool bold) {
  InstallGameFontSubstitution();
  QFont font(QString::fromUtf8(kGameFontFamily));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace pokorin
