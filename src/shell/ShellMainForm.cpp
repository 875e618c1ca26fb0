/*
 * Writes and reads the settings file in BaseFolder, and keeps the PDF folder list saved.
 */
#include "shell/ShellMainForm.h"

#include "platform/Dialogs.h"
#include "shell/core/Language.h"
#include "shell/core/PdfFolders.h"
#include "shell/core/SettingsFile.h"

#include <QDir>

void ShellMainForm::ConnectShellHandlers() {}

bool ShellMainForm::SaveLoadConfig(int mode) {
  const QString path = QDir(BaseFolder).filePath(zeph::shell::kSettingsFileName);
  // Mode 0 saves, and any other mode loads.
  if (mode == 0) {
    QString error;
    if (zeph::shell::saveSettingsFile(path, *this, &error)) return true;
    zeph::platform::dialogs().showError(
        byLanguage("Файлът \"%1\" не може да бъде записан: %2", "Cannot write file \"%1\": %2").arg(path, error));
    return false;
  }
  // While loading, the callback re-captions the interface as soon as the language line is read.
  return zeph::shell::loadSettingsFile(path, *this, [this](const QString& languageName) {
    zeph::shell::languageIndexFromName(languageName, LanguageIndex);
    ApplyLanguage(LanguageIndex);
  });
}

void ShellMainForm::RememberPdfFolder(const QString& pdfPath) {
  const QStringList folders = zeph::shell::withPdfFolder(PdfFolders, pdfPath, BaseFolder);
  // Nothing is written when the folder list is unchanged, so choosing a folder again leaves the
  // file as it is.
  if (folders == PdfFolders) return;
  PdfFolders = folders;
  SaveLoadConfig(0);
}
