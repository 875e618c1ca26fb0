// The end of a stress test: the record file in data/StressTest and its row in the stress-test table.
#include "online/OnlineMainForm.h"
#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressTable.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "platform/core/FileCopy.h"
#include "shell/core/Language.h"
#include "shell/core/PatientRegister.h"

#include <QDir>
#include <QFileInfo>

using namespace zeph::online;
using zeph::platform::MessageBoxA;

namespace {

unsigned warning() { return zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST; }

// The proposed name: patient name and identity number, ".sts"; never a path.
QString proposedRecordName(const StressPatient& patient) {
  // Slashes and leading dots are removed, so a name "../x" with number 7 becomes "..x7.sts" and
  // then "x7.sts".
  QString name = patient.name + QString::number(patient.idNumber) + ".sts";
  name.remove('/').remove('\\');
  while (name.startsWith('.')) name.remove(0, 1);
  return name;
}

// True when both paths name the same file name in the same canonical folder.
bool samePlace(const QString& a, const QString& b) {
  return QFileInfo(QFileInfo(a).absolutePath()).canonicalFilePath() == QFileInfo(QFileInfo(b).absolutePath()).canonicalFilePath() &&
         QFileInfo(a).fileName() == QFileInfo(b).fileName();
}

}  // namespace

// Loops until the user cancels, which gives an empty string, or gives a valid name whose
// replacement is confirmed; the name field is returned, not the dialog's path.
QString TStressPanels::ChooseRecordFile() {
  const QString folder = QDir(online_.shell().baseFolder()).filePath(kStressRecordFolder);
  // The folder is made first so the dialog can open inside it.
  QDir().mkpath(folder);
  zeph::platform::FileDialogRequest request;
  request.folder = folder;
  request.fileName = proposedRecordName(Patient);
  request.filter = QStringLiteral("STRESS TEST data (*.sts)|*.sts|All files (*.*)|*.*");
  request.overwritePrompt = true;
  for (;;) {
    const QString chosen = zeph::platform::dialogs().saveFile(request);
    if (chosen.isEmpty()) return {};
    // The last name typed is offered again if the dialog has to reopen.
    request.fileName = QFileInfo(chosen).fileName();
    const QString field = stressFileNameField(QFileInfo(chosen).fileName());
    const QString path = field.isEmpty() ? QString() : zeph::shell::ResolveInsideFolder(folder, field);
    if (path.isEmpty()) {
      MessageBoxA(byLanguage("Името на файла трябва да е до 50 знака без интервалите: ",
                             "The file name must have at most 50 characters without its blanks: ") +
                      QFileInfo(chosen).fileName(),
                  byLanguage("Съобщение!", "Message!"), warning());
      continue;
    }
    // The record is written without blanks and always in data/StressTest: a file the dialog did not
    // ask about may stand there under that name.
    if (QFileInfo::exists(path) && !samePlace(chosen, path)) {
      const int answer = MessageBoxA(byLanguage("Файлът вече съществува. Да бъде ли заменен?\n", "The file already exists. Replace it?\n") + path,
                                     byLanguage("Съобщение!", "Message!"),
                                     zeph::platform::MB_YESNO | zeph::platform::MB_ICONQUESTION | zeph::platform::MB_TOPMOST);
      // Any answer but Yes reopens the dialog.
      if (answer != zeph::platform::IDYES) continue;
    }
    return field;
  }
}

void TStressPanels::FillRecordHeader(const QString& fileName) {
  StressRecordHeader& h = State.record.header;
  h.patientName = Patient.name;
  h.reviewer = online_.shell().settings().ReviewedBy;
  computeStressTotals(h, State.record.trends, engine_->RunOnAfterRowsMs());
  const QDate birth = Patient.birthDate;
  // An invalid birth date is stored as day 0.
  h.birthDate = birth.isValid() ? dayNumber(birth.year(), birth.month(), birth.day()) : 0.0;
  const QDate today = zeph::platform::clock().now().date();
  h.testDate = dayNumber(today.year(), today.month(), today.day());
  h.weight = Patient.weight;
  h.height = Patient.height;
  h.stages.cells[stage_table::kIdNumber] = Patient.idNumber;
  h.fileName = fileName;
  h.sex = Patient.sex;
}

// False when there is no table form or its append fails; SaveStressRecord does not act on the
// result.
bool TStressPanels::AppendTableRow(const QString& fileName) {
  StressRow row;
  row.PatName = Patient.name;
  row.PatID = Patient.idNumber;
  row.PatSex = Patient.sexText;
  row.PatWeight = Patient.weight;
  row.PatHeight = Patient.height;
  row.PatDateBirth = Patient.birthDate;
  row.PatDateRec = zeph::platform::clock().now().date();
  row.PatFile = fileName;
  return StressTestForm && StressTestForm->AppendStressRecord(row);
}

// Returns false only when the user cancels; a failed write reports the path and asks again,
// refilling the header and capture under the new name.
bool TStressPanels::SaveStressRecord() {
  for (;;) {
    const QString fileName = ChooseRecordFile();
    if (fileName.isEmpty()) return false;
    FillRecordHeader(fileName);
    if (TakeCapture) TakeCapture(State.record);
    const QString path =
        zeph::shell::ResolveInsideFolder(QDir(online_.shell().baseFolder()).filePath(kStressRecordFolder), fileName);
    if (!path.isEmpty() && zeph::platform::writeFileAtomically(path, encodeStressRecord(State.record))) {
      // The row names a complete file only.
      AppendTableRow(fileName);
      return true;
    }
    MessageBoxA(byLanguage("Тестът не може да бъде записан в ", "The stress test cannot be written to ") + path +
                    byLanguage(". Изберете друго име или папка.", ". Choose another name."),
                byLanguage("Съобщение!", "Message!"), warning());
  }
}
