#pragma once
// The interface language of the whole program: 0 Bulgarian, 1 English. Every message and caption is
// chosen by it where it is shown.
#include <QString>

#include <cstdint>

extern std::int16_t LanguageIndex;

// The Bulgarian text while the interface is Bulgarian, the English text otherwise.
inline QString byLanguage(const char* bulgarian, const char* english) {
  return QString::fromUtf8(LanguageIndex == 0 ? bulgarian : english);
}
