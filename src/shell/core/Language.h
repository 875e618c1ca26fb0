#pragma once
// The interface language of the whole program: 0 Bulgarian, 1 English. Every message and caption is
// chosen by it where it is shown.
#include <cstdint>

extern std::int16_t LanguageIndex;
