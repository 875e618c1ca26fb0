#include "shell/ShellMainForm.h"

#include "shell/core/Language.h"
#include "shell/core/SettingsFile.h"

#include <QDir>

void ShellMainForm::ConnectShellHandlers() {}

bool ShellMainForm::SaveLoadConfig(int mode) {
  const QString path = QDir(BaseFolder).filePath(zeph::shell::kSettingsFileName);
  if (mode == 0) return zeph::shell::saveSettingsFile(path, *this);
  return zeph::shell::loadSettingsFile(path, *this, [this](const QString& languageName) {
    zeph::shell::languageIndexFromName(languageName, LanguageIndex);
    ApplyLanguage(LanguageIndex);
  });
}
