/*
 * Loads the qtbase Portuguese (Brazil) translation from Qt's installed translations directory and
 * returns whether QTranslator::load succeeded.
 */
#include "app/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ostrelina {

bool CarregarTraducaoQt(QTranslator& traducao) {
  return traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace ostrelina
