/*
 * Starts the whole program in a fresh folder: Config.TXT selecting English is written, beforeStart
 * may add or replace files, and then the forms are created. The destructor destroys the forms.
 * ExtractRecord100Study drives a download, the patient page and the extraction, queueing each file
 * answer before the action that asks for it.
 */
#include "support/ImportWindow.h"

#include "online/ShowProgress.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace zeph::test {

ImportWindow::ImportWindow(QDateTime now) : ImportWindow(now, {}) {}

ImportWindow::ImportWindow(QDateTime now, const std::function<void(const ProgramFolder&)>& beforeStart) : clock(now) {
  // Written before beforeStart, so the hook can overwrite it.
  folder.write("Config.TXT", "Language=English\r\n");
  if (beforeStart) beforeStart(folder);
  CreateForms();
}

ImportWindow::~ImportWindow() {
  DestroyForms();
}

TForm1& ImportWindow::form() const { return *Form1; }

QStringList ImportWindow::messageTexts() const {
  QStringList texts;
  for (const ShownMessage& m : dialogs.messages) texts << m.text;
  return texts;
}

void ImportWindow::ExtractRecord100Study() {
  TForm1& f = form();
  dialogs.openAnswers.push_back(QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/mitdb100/ECG1.DAT"));
  f.Action1Execute();
  ProgressForm->Edit2->setText("01/01/60");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  dialogs.saveAnswers.push_back(folder.file("data/MIT-BIH 100ID 1.dat"));
  ProgressForm->BitBtn1Click();
  dialogs.openAnswers.push_back(folder.file("data/MIT-BIH 100ID 1.dat"));
  f.BitBtn5Click();
  ASSERT_TRUE(folder.exists("data/watch/ECG21.dat"));
}

}  // namespace zeph::test
