// The analysis window's analysis file and report commands: saving, reloading and restoring the
// reviewer's work, starting a new analysis, collecting the report statistics, and letting go of a
// deleted study's analysis unsaved.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/DamagedFileAside.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "platform/Dialogs.h"
#include "platform/core/FolderPath.h"
#include "shell/core/Language.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

using namespace zeph::ecganalysis;

QString AnalysisFilePathOf(const QString& baseFolder, const QString& studyFileName) {
  if (studyFileName.isEmpty()) return {};
  return QDir(baseFolder).filePath(QStringLiteral("Archive/") + AnalysisFileName(studyFileName));
}

TSigAnalyse::AnalysisFileLoad TSigAnalyse::LoadAnalysisFile() {
  savedAnalysis_.clear();
  if (!analysis_.Analysis.RecordLoaded) return AnalysisFileLoad::Missing;
  AnalysisEngineState& s = analysis_.Analysis;
  analysis_.viewer().ClearPrintSelections();
  const auto clearRows = [&s] {
    for (int row = 0; row < kEventRowCount; ++row) s.ClearRow(row);
  };
  clearRows();
  if (analysisFilePath_.isEmpty()) return AnalysisFileLoad::Missing;
  const AnalysisFileRead read = ReadAnalysisFile(analysisFilePath_, s);
  if (!read.present) return AnalysisFileLoad::Missing;
  if (read.damage != AnalysisFileDamage::None) {
    std::fill(s.MarkStream.begin(), s.MarkStream.end(), 0);
    clearRows();
    SetDamagedFileAside(read);
    return AnalysisFileLoad::Damaged;
  }
  for (const ChosenStrip& strip : read.decoded.strips)
    analysis_.viewer().UpdatePrintSelections(strip.start, strip.seconds, 1);
  TakeRateLimits();
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  ::zeph::ecganalysis::RecountEvents(engine, 0, s.N, 1);
  s.BackupMarkStream = s.MarkStream;
  // A file written before the head record is written again, with its head, at the next save.
  if (read.decoded.file.frame != AnalysisFileFrame::NoHead) savedAnalysis_ = EncodedAnalysis();
  analysis_.events().AnalysisChanged();
  return AnalysisFileLoad::Loaded;
}

namespace {

QString DamageText(const AnalysisFileRead& read) {
  switch (read.damage) {
    case AnalysisFileDamage::None: break;
    case AnalysisFileDamage::NotAFile: return byLanguage("не е файл", "it is not a file");
    case AnalysisFileDamage::Unreadable: return read.readError;
    case AnalysisFileDamage::Empty: return byLanguage("празен е", "it is empty");
    case AnalysisFileDamage::TooLarge:
      return byLanguage("по-голям е от всеки анализ на този запис", "it is larger than any analysis of this record");
    case AnalysisFileDamage::SkippedRecords:
      return byLanguage("%1 от общо %2 елемента в него не могат да бъдат прочетени", "%1 of its %2 entries cannot be read")
          .arg(read.decoded.skippedRecords)
          .arg(read.records);
    case AnalysisFileDamage::Cut:
      return byLanguage("прекъснат е, в него има само %1 от записаните %2 елемента",
                        "it was cut short, only %1 of the %2 entries written are in it")
          .arg(read.decoded.file.wholeRecords)
          .arg(read.decoded.file.written);
    case AnalysisFileDamage::Overlong:
      return byLanguage("след края му са добавени байтове", "bytes were added after its end");
    case AnalysisFileDamage::Altered:
      return byLanguage("елементите в него не са тези, които бяха записани", "its entries are not those that were written");
    case AnalysisFileDamage::HeadCodeChanged:
      return byLanguage("първият му байт е променен", "its first byte was changed");
  }
  return {};
}

}  // namespace

// The damaged file is never written over: it is kept aside, and the record is analysed again. Where it
// cannot be renamed, the new analysis is not saved in its place.
void TSigAnalyse::SetDamagedFileAside(const AnalysisFileRead& read) {
  const QString damage = byLanguage("Файлът на анализа %1 е повреден: %2; записът се анализира отново.",
                                    "The analysis file %1 is damaged: %2; the record is analysed again.")
                             .arg(analysisFilePath_, DamageText(read));
  if (!KeepDamagedFileAside(analysisFilePath_, damage,
                            byLanguage("новият анализ няма да бъде записан на негово място.",
                                       "the new analysis is not saved in its place."),
                            byLanguage("Внимание!", "Attention!")))
    analysisFilePath_.clear();
}

QByteArray TSigAnalyse::EncodedAnalysis() {
  AnalysisEngineState& s = analysis_.Analysis;
  zeph::services::ViewerService& viewer = analysis_.viewer();
  const auto stripSeconds = [&viewer](std::int32_t start) -> std::optional<std::int32_t> {
    const std::uint8_t slot = viewer.UpdatePrintSelections(start, 0, zeph::viewer::FindSelection);
    if (slot == 0) return std::nullopt;
    return viewer.printSelection(slot).length;
  };
  return EncodeAnalysisFile(s.MarkStream, s.BackupMarkStream, stripSeconds);
}

// An analysis that its file holds as it is has nothing to write, so that a window opened from its
// file and not edited closes on a full disk without a question.
bool TSigAnalyse::TrySaveAnalysisFile(QString* error) {
  if (!analysis_.Analysis.RecordLoaded || analysisFilePath_.isEmpty()) return true;
  const QByteArray bytes = EncodedAnalysis();
  // An analysis without a single beat is never written: a file on disk stays as it was.
  if (bytes.isEmpty()) return true;
  if (bytes != savedAnalysis_ || !QFileInfo::exists(analysisFilePath_)) {
    QDir().mkpath(QFileInfo(analysisFilePath_).absolutePath());
    if (!WriteAnalysisFile(analysisFilePath_, bytes, error)) return false;
    savedAnalysis_ = bytes;
  }
  SpeedButton8->setEnabled(false);
  analysis_.Analysis.BackupMarkStream = analysis_.Analysis.MarkStream;
  return true;
}

namespace {

QString CannotBeWritten(const QString& path, const QString& error) {
  return byLanguage("Файлът на анализа %1 не може да бъде записан: %2", "The analysis file %1 cannot be written: %2")
      .arg(path, error);
}

QString EditsLost(const QString& studyPath) {
  return byLanguage("Анализът на изследването %1 не е записан: промените в него след последния запис са загубени.",
                    "The analysis of the study %1 was not saved: its edits since the last save are lost.")
      .arg(studyPath);
}

// The answers of the notice of a save that failed.
enum class SaveAnswer { TryAgain, CloseUnsaved, Cancel };

// The notice of a save that failed, without its text: its answers left to right (a close offers all
// three, "Запис" the first and the last) and what they do. Enter tries again; Esc, like the box's
// close, goes back to the window: neither loses an edit. Where nobody answers, the program is ending
// (its close never waits for a click): the window closes without saving, the failure is noted for
// the next start, and the window does not hold up the end.
zeph::platform::Question SaveQuestion(const std::vector<SaveAnswer>& answers) {
  const auto closeUnsaved = std::find(answers.begin(), answers.end(), SaveAnswer::CloseUnsaved);
  const bool closing = closeUnsaved != answers.end();
  zeph::platform::Question question;
  question.caption = byLanguage("Внимание!", "Attention!");
  question.icon = zeph::platform::MB_ICONWARNING;
  question.detail =
      closing ? byLanguage("Промените ви са още в прозореца. Освободете място на диска (или отстранете посочената причина) "
                           "и опитайте отново. „Отказ“ връща в прозореца; затварянето без запис губи промените и "
                           "оставя файла такъв, какъвто е записан преди.",
                           "Your edits are still in the window. Make room on the disk (or mend the cause named above) and "
                           "try again. Cancel goes back to the window; closing without saving loses the edits and leaves "
                           "the file as it was saved before.")
              : byLanguage("Промените ви са още в прозореца. Освободете място на диска (или отстранете посочената причина) "
                           "и опитайте отново; „Отказ“ връща в прозореца, без промените да са записани.",
                           "Your edits are still in the window. Make room on the disk (or mend the cause named above) and "
                           "try again; Cancel goes back to the window with the edits unsaved.");
  for (const SaveAnswer answer : answers) {
    switch (answer) {
      case SaveAnswer::TryAgain: question.buttons << byLanguage("Опитай отново", "Try again"); break;
      case SaveAnswer::CloseUnsaved: question.buttons << byLanguage("Затвори без запис", "Close without saving"); break;
      case SaveAnswer::Cancel: question.buttons << byLanguage("Отказ", "Cancel"); break;
    }
  }
  question.defaultButton = 0;
  question.escapeButton = static_cast<int>(answers.size()) - 1;
  if (closing) question.unattendedButton = static_cast<int>(closeUnsaved - answers.begin());
  return question;
}

}  // namespace

void TSigAnalyse::SaveAnalysisFile() {
  QString error;
  if (TrySaveAnalysisFile(&error)) return;
  zeph::platform::MessageBoxA(CannotBeWritten(analysisFilePath_, error), byLanguage("Внимание!", "Attention!"),
                              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
}

TSigAnalyse::SaveEnd TSigAnalyse::SaveOrAsk(SaveAsked asked) {
  const std::vector<SaveAnswer> answers =
      asked == SaveAsked::ByClose ? std::vector{SaveAnswer::TryAgain, SaveAnswer::CloseUnsaved, SaveAnswer::Cancel}
                                  : std::vector{SaveAnswer::TryAgain, SaveAnswer::Cancel};
  zeph::platform::Question question = SaveQuestion(answers);
  for (;;) {
    QString error;
    if (TrySaveAnalysisFile(&error)) return SaveEnd::Saved;
    question.text = CannotBeWritten(analysisFilePath_, error);
    const int pressed = std::clamp(zeph::platform::Ask(question), 0, static_cast<int>(answers.size()) - 1);
    switch (answers[static_cast<std::size_t>(pressed)]) {
      case SaveAnswer::TryAgain: continue;
      case SaveAnswer::CloseUnsaved: return SaveEnd::Discarded;
      case SaveAnswer::Cancel: return SaveEnd::Unsaved;
    }
  }
}

// The count of edits since the save starts again only when the file holds them.
void TSigAnalyse::SpeedButton8Click() {
  if (SaveOrAsk(SaveAsked::ByButton) == SaveEnd::Saved) Review.EditsSinceSave = 0;
}

void TSigAnalyse::SpeedButton9Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  AnalysisEngineState& s = analysis_.Analysis;
  std::fill(s.MarkStream.begin(), s.MarkStream.end(), 0);
  std::fill(s.BackupMarkStream.begin(), s.BackupMarkStream.end(), 0);
  if (LoadAnalysisFile() == AnalysisFileLoad::Damaged) RunAnalysis();
  Review.ClearSelection();
  PaintEventRows();
  ScrollBar1Change();
}

void TSigAnalyse::NewAnalyse1Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  AnalysisEngineState& s = analysis_.Analysis;
  s.ClearRow(20);
  s.MarkStream = s.BackupMarkStream;
  CountArtefactZones(s);  // a zone marked since the copy is gone again
  Review.ClearSelection();
  PaintEventRow(kRowFound);
  PaintEventRow(kRowArtefact);
  ScrollBar1Change();
  analysis_.events().AnalysisChanged();
}

void TSigAnalyse::SpeedButton24Click() {
  if (!analysisFilePath_.isEmpty()) QFile::remove(analysisFilePath_);
  Timer1->setInterval(100);
  openPending_ = true;
  Timer1->start();
  SpeedButton24->setEnabled(false);
}

void TSigAnalyse::SpeedButton21Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  const AnalysisEngineState& s = analysis_.Analysis;
  const RhythmState& r = s.Rhythm;
  CollectReportStatistics(analysis_.ReportStats, analysis_.Analysis.MarkStream, s.W(),
                          {s.RecordStartHour, s.RecordStartMinute},
                          {r.HrPassMax, r.HrPassMin, r.HrPassSinusMax, r.HrPassSinusMin});
  analysis_.ShowReportForm(analysis_.shell().settings().ReviewedBy);
}

// The work is saved first: where it cannot be, and the reviewer does not choose to close without
// saving, the window stays open as it is (the program's close has asked that already). Then the page
// view is switched off; the main window gets back its GR1 and GR2 buttons, which the event
// navigator's entry hid, and the template panel is put away.
bool TSigAnalyse::FormClose() {
  const SaveEnd saved = std::exchange(closeUnsaved_, false) ? SaveEnd::Discarded : SaveOrAsk(SaveAsked::ByClose);
  if (saved == SaveEnd::Unsaved) return false;
  if (saved == SaveEnd::Saved) Review.EditsSinceSave = 0;
  if (Pages.PageViewActive) SpeedButton12Click();
  zeph::services::MainWindowControls& main = analysis_.mainWindow();
  main.BitBtn1->show();
  main.BitBtn2->show();
  Panel9->hide();
  return true;
}

// Asked before anything of the program's close runs, so that going back leaves every window as it
// was. Whether the reviewer chose to close without saving or nobody was there to answer, the loss is
// told at the next start.
bool TSigAnalyse::SaveForProgramClose() {
  if (!isVisible()) return true;
  const SaveEnd saved = SaveOrAsk(SaveAsked::ByClose);
  if (saved == SaveEnd::Unsaved) return false;
  if (saved == SaveEnd::Discarded) {
    closeUnsaved_ = true;
    analysis_.shell().NoteAtExit(EditsLost(analysisStudyPath_));
  }
  return true;
}

QStringList TSigAnalyse::SaveForSessionEnd() {
  if (!isVisible()) return {};
  QString error;
  if (TrySaveAnalysisFile(&error)) {
    Review.EditsSinceSave = 0;
    return {};
  }
  return {CannotBeWritten(analysisFilePath_, error), EditsLost(analysisStudyPath_)};
}

void TSigAnalyse::ForgetStudy(const QString& studyPath) {
  if (!zeph::platform::sameFile(analysisStudyPath_, studyPath)) return;
  analysisFilePath_.clear();  // the close below saves nothing
  analysisStudyPath_.clear();
  openPending_ = false;
  Timer1->stop();
  Timer2->stop();
  if (isVisible()) close();
  analysis_.Analysis = AnalysisEngineState{};
  analysis_.ReportStats = ReportStatistics{};
  ClearRecordView();
}

void TSigAnalyse::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
