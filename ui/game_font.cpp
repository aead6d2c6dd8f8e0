#include "ui/game_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace pokorin {

void InstallGameFontSubstitution() {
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
