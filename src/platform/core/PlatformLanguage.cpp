/*
 * Keeps a pointer to the program's language index and reads it at every text, so a change of
 * language applies to the next text without setting it again.
 */
#include "platform/core/PlatformLanguage.h"

namespace zeph::platform {
namespace {

const std::int16_t* interfaceLanguage = nullptr;

}  // namespace

void setPlatformLanguage(const std::int16_t* languageIndex) { interfaceLanguage = languageIndex; }

QString platformText(const char* bulgarian, const char* english) {
  return QString::fromUtf8(interfaceLanguage && *interfaceLanguage == 0 ? bulgarian : english);
}

}  // namespace zeph::platform
