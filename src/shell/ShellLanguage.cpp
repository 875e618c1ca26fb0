// The interface language: re-captioning the forms and the language menu.
#include "platform/WindowFit.h"
#include "platform/core/QtTranslations.h"
#include "shell/CaptionTargets.h"
#include "shell/ShellServices.h"
#include "shell/core/CaptionTable.h"
#include "shell/core/Language.h"

void ShellServices::ApplyLanguage(int languageIndex) {
  for (const zeph::shell::CaptionRow& row : zeph::shell::captionTable()) {
    if (const char* text = zeph::shell::captionText(row, languageIndex)) {
      zeph::shell::setCaption(row, QString::fromUtf8(text));
    }
  }
  // While a study is open its patient stays in the status bar: the panels get their values back. The
  // sound panel tells the sound's state, open study or not.
  if (recorder().studyExtracted()) WritePatientPanels(languageIndex);
  else SetStatusPanel(6, SoundPanelText(languageIndex));
  events().ShowLanguage(languageIndex);
  // Qt's own texts follow in the dialogs made from now on; the new captions are not cut.
  zeph::platform::useQtTexts(languageIndex);
  zeph::platform::fitAllWindowsToTexts();
}

// The language is the interface's before it is applied, so that what the captions and panels take
// from elsewhere (the patient's answers) comes in it too.
void ShellServices::SelectLanguage(int languageIndex) {
  LanguageIndex = static_cast<std::int16_t>(languageIndex);
  ApplyLanguage(languageIndex);
  LanguageName = languageIndex == 0 ? "Bulgarian" : "English";
  report().LanguageToLibrary(languageIndex);
  SaveLoadConfig(0);
}

void ShellServices::BulgarianLgClick() { SelectLanguage(0); }

void ShellServices::EnglishLgClick() { SelectLanguage(1); }
