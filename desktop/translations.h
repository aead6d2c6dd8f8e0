// Qt's own texts (the quit box's Yes and No) in the player's language.
#pragma once

#include <QLocale>

namespace pokorin {

// Installs Qt's translations for `locale` when the system has them; true
// when it did.
bool InstallQtTranslations(const QLocale& locale);

}  // namespace pokorin
