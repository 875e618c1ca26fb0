#pragma once
// The answers the extraction publishes for the study header's sex and pacemaker bytes. They are kept
// as published and told in the interface language of the moment, so that a language switch after the
// extraction reaches the status bar and the printed report too.
#include "shell/core/Language.h"

#include <QString>

#include <array>

namespace zeph::recorder {

struct PatientAnswer {
  const char* bulgarian;
  const char* english;
};

inline constexpr PatientAnswer kPacemakerYes{"Да", "Yes"}, kPacemakerNo{"Не", "No"};
inline constexpr PatientAnswer kSexMale{"Мъж", "Male"}, kSexFemale{"Жена", "Female"};

inline QString published(const PatientAnswer& answer) { return byLanguage(answer.bulgarian, answer.english); }

// An answer published in either language, in the interface language; any other text as it stands.
inline QString inInterfaceLanguage(const QString& text) {
  for (const PatientAnswer& answer : {kPacemakerYes, kPacemakerNo, kSexMale, kSexFemale}) {
    if (text == QString::fromUtf8(answer.bulgarian) || text == QString::fromUtf8(answer.english)) {
      return published(answer);
    }
  }
  return text;
}

}  // namespace zeph::recorder
