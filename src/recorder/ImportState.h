#pragma once
// Main-form members of the study import: the card download, the study file saved from the
// patient-data page and the extraction into data/watch.
#include "recorder/formats/CardImage.h"
#include "recorder/formats/StudyForm.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QProgressBar;
class QToolButton;
class QFrame;

// The record-length panel of the main form, shown when the card's directory is missing or empty.
struct RecordLengthPanel {
  QFrame* frame = nullptr;
  QLineEdit* Edit4 = nullptr;        // hours
  QToolButton* SpeedButton20 = nullptr;  // OK
};

struct ImportState {
  // 0 serial-line image (or none), 1 layout-A card image, 2 any other image.
  std::uint8_t StudyImageKind = 0;
  // Layout of the card being downloaded: 0 A, 1 B.
  std::uint8_t CardLayout = 0;

  // Card download.
  QString SmcFileName;
  std::int16_t RecordBlocks = 0;
  std::int16_t EmptyBlockLimit = 0;
  std::uint8_t RecordLengthPending = 0;
  std::uint8_t CardDirectoryState = 0;  // 0 found, 1 missing, 2 empty
  zeph::recorder::CardDirectory CardDirectoryRead;  // kept for the second run after the panel
  RecordLengthPanel Panel4;
  QProgressBar* ProgressBar2 = nullptr;

  // Patient-data page and the saved study.
  std::uint8_t SendPatientToRecorder = 0;
  QString SavedStudyName;
  // Runs after the patient-data page saved a new study file (its full path as chosen); the patient
  // register adds its row here and returns why it could not, empty when it did.
  std::function<QString(const QString& studyPath)> StudySaved;

  // Extraction.
  QString StudyFileName;
  std::array<std::uint8_t, zeph::recorder::kCardInfoBlockSize> CardInfoBlock{};
  std::int32_t RecordYear = 0;
  std::uint16_t ReportPatientId = 0;
  std::uint8_t PacemakerPatient = 0;
  std::uint8_t ExtractFromButton = 0;
  // The study file named by the patient register's current row (its PatFile field, or that file's
  // full path in data); nullopt when the table could not be read. Set by the patient register.
  std::function<std::optional<QString>()> RegisterStudyFile;
};
