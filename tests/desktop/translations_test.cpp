/*
 * Installs Qt's Japanese translations before building a Yes/No box, whose button labels are looked
 * up as it is made; without the translations the test is skipped.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "desktop/translations.h"

namespace pokorin {
namespace {

TEST(Translations, TheQuitBoxAnswersInJapaneseOnAJapaneseDesktop) {
  if (!InstallQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan))) {
    GTEST_SKIP() << "Qt's Japanese translations are not installed (qt6-translations-l10n)";
  }
  QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No);
  // Only the start is compared, since a label may end in a shortcut such as (&Y).
  EXPECT_TRUE(box.button(QDialogButtonBox::Yes)->text().startsWith(QString::fromUtf8("はい")));
  EXPECT_TRUE(box.button(QDialogButtonBox::No)->text().startsWith(QString::fromUtf8("いいえ")));
}

}  // namespace
}  // namespace pokorin
