// The downloaded study saved from the patient page: the file name asked for, the study file written
// whole (a card copy with the start time typed on the page) and the card copy removed unless it is
// the only copy left. A study file without its register row is kept and the user told where.
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "platform/Dialogs.h"
#include "platform/core/FileCopy.h"
#include "recorder/core/StudyHeaderEntry.h"
#include "recorder/formats/CardImage.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

using zeph::platform::MB_ICONWARNING;
using zeph::platform::MB_OK;
using zeph::platform::MB_TOPMOST;
using zeph::platform::MessageBoxA;

}  // namespace

void TProgressForm::SaveDownloadedStudy() {
  zeph::platform::FileDialogRequest request;
  request.folder = QDir(online_.shell().baseFolder()).filePath("data");
  request.fileName = zeph::recorder::proposedStudyFileName(Edit1->text(), Edit5->text());
  request.filter = QStringLiteral("VK17 data (*.dat)|*.dat|All files (*.*)|*.*");
  request.overwritePrompt = true;
  const QString chosen = zeph::platform::dialogs().saveFile(request);
  bool keepCardCopy = false;
  if (chosen.isEmpty()) {
    TakeBackPatientNumber();
  } else if (QString error; WriteStudyFile(chosen, error)) {
    Edit2Exit();
    if (const QString failure = online_.import().StudyFileSaved(chosen); !failure.isEmpty()) {
      KeepUnregisteredStudy(chosen, failure);
    }
  } else {
    // The card copy is the only copy of the download on this computer: keep it.
    keepCardCopy = true;
    MessageBoxA(byLanguage("Файлът не може да бъде записан: ", "The study file cannot be written: ") + chosen + ": " +
                    error,
                QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  }
  if (!keepCardCopy) QFile::remove(CardCopyPath());
  online_.import().CardImageDone();
}

void TProgressForm::TakeBackPatientNumber() {
  std::int32_t& counter = online_.shell().settings().PatientCounter;
  if (Edit5->text() != QString::number(counter)) return;
  counter -= 1;
  online_.shell().SaveLoadConfig(0);
}

void TProgressForm::KeepUnregisteredStudy(const QString& path, const QString& failure) {
  const QString kept =
      byLanguage("Файлът на изследването е запазен: %1. В таблицата на пациентите няма ред за него. Освободете "
                 "място на диска и свалете изследването отново с номер %2: то ще бъде записано върху този файл.",
                 "The study file was kept: %1. It has no row in the patient table. Free some disk space and "
                 "download the study again with ID number %2: it is saved over this file.")
          .arg(QDir::toNativeSeparators(path), Edit5->text());
  MessageBoxA(failure + "\n\n" + kept, QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  TakeBackPatientNumber();
}

// The study file: the study header (converted flag 0), then the serial download's records or, after a
// card download, the whole card copy. Written whole or not at all.
bool TProgressForm::WriteStudyFile(const QString& path, QString& error) {
  const bool serial = online_.import().studyImageKind() == 0;
  const std::optional<QByteArray> image = serial ? online_.import().downloadedRecords() : CardStudyImage();
  if (!image) {
    error = byLanguage("копието на картата не може да бъде прочетено", "the card copy cannot be read");
    return false;
  }
  // A study is stored unconverted; the first extraction converts it.
  zeph::recorder::StudyHeaderBytes studyHeader = online_.recorder().studyHeader();
  studyHeader[zeph::recorder::study_header::kConverted] = 0;
  const QByteArray header(reinterpret_cast<const char*>(studyHeader.data()), static_cast<qsizetype>(studyHeader.size()));
  return zeph::platform::writeFileAtomically(path, header + *image, &error);
}

// The card copy, with a start time typed on the page written into its card header; nothing when the
// copy cannot be read.
std::optional<QByteArray> TProgressForm::CardStudyImage() {
  QFile copy(CardCopyPath());
  if (!copy.open(QIODevice::ReadOnly)) return {};
  QByteArray image = copy.readAll();
  if (StartTimePending == 1) {
    const auto layout = static_cast<zeph::recorder::CardLayout>(online_.import().cardLayout());
    const qint64 at = zeph::recorder::cardPatientHeaderOffset(layout);
    if (image.size() >= at + qint64(CardStartTime.size())) {
      image.replace(at, CardStartTime.size(), reinterpret_cast<const char*>(CardStartTime.data()), CardStartTime.size());
    }
    TimeEdit->hide();
    TimeLabel->hide();
    StartTimePending = 0;
  }
  return image;
}
