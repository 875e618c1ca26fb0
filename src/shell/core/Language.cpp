#include "shell/core/Language.h"

std::int16_t LanguageIndex = 0;
