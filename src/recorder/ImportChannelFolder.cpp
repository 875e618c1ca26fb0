// A multi-channel study opened from a folder of channel files: the files copied into data/watch and
// the study shown without a study file, or the reason the folder cannot be used.
#include "recorder/ImportMainForm.h"

#include "platform/Dialogs.h"
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/Language.h"

#include <QFileInfo>
#include <QLabel>

using namespace zeph::recorder;
using namespace zeph::platform;

void ImportMainForm::OpenMultiChannelStudy(const QString& folder) {
  const ChannelFolderCopy copy = copyChannelFolder(folder, shell().watchFolder());
  // Only Done and CannotWrite count as having changed the watch folder. Every other status leaves
  // the open study as it is and only reports the problem.
  const bool watchChanged = copy.status == ChannelFolderStatus::Done || copy.status == ChannelFolderStatus::CannotWrite;
  if (!watchChanged) {
    dialogs().showError(ChannelFolderProblem(copy));
    return;
  }
  // The old study's tools, playback and views are closed before any state of the new study is set.
  ClearStudyTools();
  viewer().StopPlayback();
  CloseViewsForNewStudy();
  if (copy.status == ChannelFolderStatus::Done) {
    RecorderKind = 1;
    EnableStudyTools();
    // A multi-channel study has no study file: no patient, and the year its channel files were written
    // (as a downloaded study carries the year it was saved).
    StudyHeader = {};
    // The year goes into one byte as an offset from 2000, clamped to 0..255. For example, 2031
    // gives 31 and 1995 gives 0.
    StudyHeader[study_header::kYearCode] = static_cast<std::uint8_t>(std::clamp(copy.writtenYear - 2000, 0, 255));
    CardInfoBlock = {};
    StudyImageKind = 0;
    StudyFileName = QFileInfo(folder).absoluteFilePath();
    UpdateMenusForChannels();
    PublishPatient();
    mainWindow().Panel1->setText(QFileInfo(StudyFileName).fileName());
  }
  // This runs for CannotWrite as well. The study shown is then followed by the reason the copy was
  // incomplete.
  ShowNewStudy();
  if (copy.status != ChannelFolderStatus::Done) dialogs().showError(ChannelFolderProblem(copy));
}

// Each status gives its own message with the file or folder appended. Done gives an empty string.
QString ImportMainForm::ChannelFolderProblem(const ChannelFolderCopy& copy) {
  switch (copy.status) {
    case ChannelFolderStatus::NotAFolder:
      return byLanguage("Няма такава папка: ", "There is no such folder: ") + copy.problem;
    case ChannelFolderStatus::NoChannelFiles:
      return byLanguage("В папката няма файлове на канали (AFL1.dat, BRT1.dat, SAT1.dat, ECG11.dat, BPR1.dat ...): ",
                        "The folder holds no channel files (AFL1.dat, BRT1.dat, SAT1.dat, ECG11.dat, BPR1.dat ...): ") +
             copy.problem;
    case ChannelFolderStatus::CannotRead:
      return byLanguage("Изследването не може да бъде прочетено: ", "The study cannot be read: ") + copy.problem;
    case ChannelFolderStatus::TooShort:
      return byLanguage("Файлът не съдържа данни на канал: ", "The file holds no channel data: ") + copy.problem;
    case ChannelFolderStatus::TooLong:
      // TooLong reports the file's size next to the largest size allowed at its sample rate for
      // the longest study handled.
      return byLanguage("Файлът на канала е по-дълъг от най-дългото изследване, което програмата обработва (%1 часа): "
                        "%2 е %3 байта, а при %4 отчета в секунда може да е най-много %5 байта.",
                        "The channel file is longer than the longest study the program handles (%1 hours): "
                        "%2 is %3 bytes, at %4 samples a second it may be at most %5 bytes.")
          .arg(QString::number(kLongestStudyHours), copy.problem, QString::number(copy.size),
               QString::number(copy.sampleRate), QString::number(copy.largestSize));
    case ChannelFolderStatus::CannotWrite:
      return byLanguage("Файлът на канала не може да бъде записан: ", "The channel file cannot be written: ") + copy.problem;
    case ChannelFolderStatus::Done: break;
  }
  return {};
}
