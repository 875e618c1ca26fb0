#pragma once
// The interface language of the texts the platform makes itself (the reasons of failed file
// operations, the notice of an unexpected error), and of those the widget-free libraries below the
// shell make (why a record or a stored file cannot be read). The shell points it at the program's
// language.
#include <QString>

#include <cstdint>

namespace zeph::platform {

// Read at every text: 0 Bulgarian, anything else English. Until it is set the texts are English.
void setPlatformLanguage(const std::int16_t* languageIndex);

// The Bulgarian text while the interface is Bulgarian, the English text otherwise.
QString platformText(const char* bulgarian, const char* english);

}  // namespace zeph::platform
