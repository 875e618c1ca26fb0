#pragma once
// Texts of the study import in the interface language.
#include "shell/core/Language.h"

#include <QString>

inline QString byLanguage(const char* bulgarian, const char* english) {
  return QString::fromUtf8(LanguageIndex == 0 ? bulgarian : english);
}
