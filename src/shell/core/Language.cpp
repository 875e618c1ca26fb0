#include "shell/core/Language.h"

#include "platform/core/PlatformLanguage.h"

std::int16_t LanguageIndex = 0;

namespace {

// The texts the platform makes itself follow the interface language.
[[maybe_unused]] const bool kPlatformTextsInInterfaceLanguage = (zeph::platform::setPlatformLanguage(&LanguageIndex), true);

}  // namespace
