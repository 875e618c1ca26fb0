#include "platform/core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zeph::platform {
namespace {

QTranslator& bulgarian() {
  static QTranslator translator;
  return translator;
}

}  // namespace

bool useQtTexts(int languageIndex) {
  QTranslator& translator = bulgarian();
  if (languageIndex == 1) {
    QCoreApplication::removeTranslator(&translator);
    return true;
  }
  if (languageIndex != 0) return true;
  // "qt_bg" names the catalogs of every Qt module that has one (qtbase_bg, qtmultimedia_bg, ...).
  if (translator.isEmpty() &&
      !translator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::removeTranslator(&translator);  // installed once, whatever was installed before
  QCoreApplication::installTranslator(&translator);
  return true;
}

}  // namespace zeph::platform
