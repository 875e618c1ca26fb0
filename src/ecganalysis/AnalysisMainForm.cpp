/*
 * Serves the report service to the other subsystems by passing each call on to the report form
 * Form6 or the analysis window SigAnalyse; when that form is absent the call does nothing or
 * returns an empty or passing result. AnalysisEventsOf gives the rhythm events of a record. It
 * reads them from the analysis in memory when the image belongs to that record. Otherwise it
 * builds a separate engine state, opens it from the watch folder with the settings' limits and
 * fills it from the study's analysis file. Both paths end in CollectEvents, which refills
 * ReportStats before it returns the events.
 */
#include "ecganalysis/AnalysisMainForm.h"

#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/ClosedLibrary.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/report/ReportTexts.h"
#include "platform/WindowFront.h"
#include "recorder/formats/ChannelHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

using namespace zeph::ecganalysis;

namespace {

// Whether `image` is a channel of the record `s`: the same length and the same header after the
// channel letter (rate, date, start time, pacemaker flag).
bool ChannelOfRecord(std::span<const std::uint8_t> image, const AnalysisEngineState& s) {
  constexpr std::size_t header = zeph::recorder::kEcgChannelHeaderSize;
  // Fails when no record is loaded, when the length differs from the record's N, or when the image
  // is too short to hold a header, so the comparison below never reads past the image.
  if (!s.RecordLoaded || static_cast<std::int64_t>(image.size()) != s.N || image.size() < header) return false;
  // Byte 0, the channel letter, is skipped, so an image that differs from Channel1 only in its
  // letter still matches.
  return std::equal(image.begin() + 1, image.begin() + header, s.Channel1.begin() + 1);
}

}  // namespace

// Nothing to connect at this level; the library's menu commands are connected by
// ConnectClosedLibraryHandlers of the launch class.
void AnalysisMainForm::ConnectAnalysisHandlers() {}

void AnalysisMainForm::ShowReportForm(const QString& reviewer) {
  if (!Form6) return;
  Form6->ShowStudyTexts(reviewer);
  zeph::platform::ShowInFront(*Form6);
}

void AnalysisMainForm::EnableReportCheckBox(const QString& name) {
  if (!Form6) return;
  if (auto* box = Form6->findChild<QWidget*>(name)) box->setEnabled(true);
}

void AnalysisMainForm::ClearReportPrintouts() {
  if (Form6) Form6->ClearPrintoutBoxes();
}

// With no analysis window there is nothing to save, so exit is never held back; otherwise the
// window's own save result decides.
bool AnalysisMainForm::SaveAnalysisForExit() { return !SigAnalyse || SigAnalyse->SaveForProgramClose(); }

QStringList AnalysisMainForm::SaveAnalysisForSessionEnd() {
  return SigAnalyse ? SigAnalyse->SaveForSessionEnd() : QStringList();
}

// An open window, minimised or behind another, comes to the front as the reviewer left it.
void AnalysisMainForm::ShowAnalysisWindow() {
  if (!SigAnalyse) return;
  // Only a window that was hidden has its progress bar, Panel5 and status bar hidden first; a
  // window already open keeps them as they were.
  if (SigAnalyse->isHidden()) {
    SigAnalyse->ProgressBar1->hide();
    SigAnalyse->Panel5->hide();
    SigAnalyse->StatusBar1->hide();
  }
  zeph::platform::ShowInFront(*SigAnalyse);
}

void AnalysisMainForm::SetEventMapCount(EventMapCount kind, std::int32_t count) {
  // Each kind writes exactly one count of ReportStats; a kind outside these four cases changes
  // nothing.
  switch (kind) {
    case EventMapCount::Pause: ReportStats.Pause.Count = count; break;
    case EventMapCount::Sves: ReportStats.Sves.Count = count; break;
    case EventMapCount::Pm: ReportStats.PmCount = count; break;
    case EventMapCount::Artefact: ReportStats.ArtefactCount = count; break;
  }
}

ArrhythmiaLimits AnalysisMainForm::SettingsLimits() const {
  const auto& limits = shell().settings().EventLimits;
  return UnsetLimitsDefaulted(
      {limits.SveLimit.value, limits.TachycardiaLimit.value, limits.BradycardiaLimit.value, limits.PauseLimit.value});
}

std::vector<RhythmEvent> AnalysisMainForm::CollectEvents(AnalysisEngineState& s) {
  const RhythmState& r = s.Rhythm;
  // Refills ReportStats from the mark stream before the events are read, so every caller of
  // CollectEvents also updates the report statistics, using the record start time and the
  // heart-rate pass extremes.
  CollectReportStatistics(ReportStats, s.MarkStream, s.W(), {s.RecordStartHour, s.RecordStartMinute},
                          {r.HrPassMax, r.HrPassMin, r.HrPassSinusMax, r.HrPassSinusMin});
  return RhythmEventsOf(s.MarkStream, s.W());
}

// The analysis in memory when it is of the image's record; else the study's analysis file read back
// into a record of its own, as the analysis window reads it, without touching the window's analysis.
std::optional<std::vector<RhythmEvent>> AnalysisMainForm::AnalysisEventsOf(std::span<const std::uint8_t> image) {
  // The image's own record is already analysed in memory, so its events come from there and no
  // file is read.
  if (ChannelOfRecord(image, Analysis)) return CollectEvents(Analysis);
  const QString path = AnalysisFilePathOf(shell().baseFolder(), recorder().studyFileName());
  // No analysis file for the study means no events, rather than the events of an empty analysis.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
  const ArrhythmiaLimits limits = SettingsLimits();
  RecordOptions options;
  options.sveLimit = limits.sveLimit;
  options.tachycardiaLimit = limits.tachycardiaLimit;
  options.bradycardiaLimit = limits.bradycardiaLimit;
  // The pause limit goes through PauseThresholdOf instead of being copied as it is, unlike the
  // other three limits.
  options.pauseThreshold = PauseThresholdOf(limits.pauseLimit);
  const QString watch = QDir(shell().baseFolder()).filePath(QStringLiteral("data/watch"));
  options.pacemakerPatient = PacemakerRecord(watch);
  // A state and filter of their own, so reading the file back never touches the window's Analysis.
  AnalysisEngineState saved;
  zeph::viewer::BiquadFilter filter;
  AnalysisEngine engine(saved, filter);
  // The record opened from the watch folder must be the image's own record, or the analysis file
  // would not belong to the image.
  if (!engine.OpenFromFolder(QFile::encodeName(watch).toStdString(), options).ok || !ChannelOfRecord(image, saved))
    return std::nullopt;
  // A damaged file is no analysis of the record; the analysis window tells it when it opens.
  if (ReadAnalysisFile(path, saved).damage != AnalysisFileDamage::None) return std::nullopt;
  // Recounts the events over the whole record, samples 0 to N, from the marks just read from the
  // file.
  RecountEvents(engine, 0, saved.N, 1);
  return CollectEvents(saved);
}

std::array<std::int32_t, 2> AnalysisMainForm::nightSpan() const {
  return {Analysis.NightStartSample, Analysis.NightEndSample};
}

void AnalysisMainForm::ClearReportMemos() {
  if (Form6) Form6->PutAwayStudyTexts();
}

QStringList AnalysisMainForm::SaveReportTexts() { return Form6 ? Form6->SaveAllStudyTexts() : QStringList(); }

QStringList AnalysisMainForm::AdoptKeptTexts(const std::vector<zeph::shell::KeptTexts>& kept) {
  return Form6 ? Form6->AdoptKeptTexts(kept) : QStringList();
}

void AnalysisMainForm::ForgetStudy(const QString& studyPath) {
  if (Form6) Form6->ForgetStudyTexts(studyPath);
  if (SigAnalyse) SigAnalyse->ForgetStudy(studyPath);
}

QStringList AnalysisMainForm::StudyArchiveFiles(const QString& studyFileName) const {
  // The three files kept with a study: its analysis file, its report texts and its archive file.
  return {AnalysisFileName(studyFileName), ReportTextsFileName(studyFileName), archiveFileName(studyFileName)};
}
