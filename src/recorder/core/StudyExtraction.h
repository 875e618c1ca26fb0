#pragma once
// Splitting a study file into the two ECG channel files of data/watch ("ECG11.dat" and
// "ECG21.dat"), and converting a card-form study to the converted form on its first extraction.
// A file too short or too long for its form, or one that departs from it, is refused before anything
// changes: a file not converted is taken for a card image only where its card patient header holds the
// fields of its layout and it bears no sign of a converted study. So is a conversion its disk has no
// room for. Otherwise the channel files of the study before it leave data/watch first, all of them.
// A conversion first keeps the study file as it was beside it ("<study>.card"): a damaged converted study
// that still reads as a card loses nothing when it is rewritten.
// Every file is written to a temporary file first and renamed into place once complete, so a failure
// leaves the study file as it was.
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyForm.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

namespace zeph::recorder {

inline const char* const kFirstEcgChannelFile = "ECG11.dat";
inline const char* const kSecondEcgChannelFile = "ECG21.dat";
// A converted study's file as it was (its card image) is kept as "<study><suffix>", or "<study><suffix>.2",
// ".3", ... where that name is taken: a name that never ends in ".dat", so the study dialogs never offer it.
inline const char* const kKeptCardImageSuffix = ".card";

struct SplitRequest {
  QString studyPath;    // the study file to split (rewritten in converted form when it is not yet)
  QString watchFolder;  // where the channel files go
  QDate extractionDate; // day, month and year code of the channel headers
};

enum class SplitStatus {
  Done,
  Accepted,     // checkEcgStudy: the file can be split as it stands (splitEcgStudy never gives it)
  CannotOpen,   // the study file cannot be opened (`failure` names it and why: a folder is told as one)
  TooShort,     // the file is shorter than its form needs; nothing was changed
  NotAStudy,    // the file departs from the form its header gives (`fault`); nothing was changed
  TooLong,      // its channels are longer than the longest study (kLongestStudyHours); nothing was changed
  NoRoom,       // its disk cannot hold the kept card image and the converted study (`roomNeeded`,
                // `roomFree`); nothing was changed
  Failed,       // a channel file could not be read or written; the study file is unchanged
};

struct SplitResult {
  SplitStatus status = SplitStatus::CannotOpen;
  StudyHeaderBytes header{};
  StudyForm form = StudyForm::CardLayoutB;
  StudyFormFault fault;  // NotAStudy: where the file departs from its form
  std::uint8_t imageKind = 0;  // 1 layout-A card image, 2 any other image
  std::array<std::uint8_t, kCardInfoBlockSize> cardInfo{};  // start of the card patient header
  qint64 samplesPerChannel = 0;
  qint64 largestSamplesPerChannel = 0;  // TooLong: the most a channel of the longest study holds
  qint64 roomNeeded = 0, roomFree = 0;  // NoRoom: the bytes the conversion writes on the study's disk, and its free bytes
  bool convertedNow = false;        // the study file was rewritten in converted form
  QString keptImage;                // convertedNow: where the study file as it was is kept
  bool conversionFailed = false;    // the channel files are complete but the rewrite failed
  QString failure;  // CannotOpen, Failed or a failed conversion: the file concerned and the reason
};

// What splitEcgStudy would make of the file, its channels written into `watchFolder`, found without
// writing anything: Accepted with its header, form and image kind when it can be split; otherwise the
// refusal (CannotOpen, TooShort, NotAStudy, TooLong, NoRoom) that splitEcgStudy would give. The
// extraction asks before it closes the study before.
SplitResult checkEcgStudy(const QString& studyPath, const QString& watchFolder);

// Checks the file as checkEcgStudy does, then splits it. `progress` receives the share done, 0..1.
SplitResult splitEcgStudy(const SplitRequest& request, const std::function<void(double)>& progress = {});

}  // namespace zeph::recorder
