#pragma once
// What the ECG analysis window and report offer the other subsystems' forms: the analysis window,
// the report form, the closed analysis library's parameter block, and the analysed record's
// statistics and night span.
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/engine/RhythmEvents.h"
#include "shell/core/ExitNote.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPrinter;

namespace zeph::services {

class ReportService {
 public:
  // The report form with the texts typed for the current study (reviewer, conclusion, anamnesis,
  // diagnosis) as they were last left; a study without texts of its own gets empty memos and
  // `reviewer`, the settings' reviewer, in the reviewer field.
  virtual void ShowReportForm(const QString& reviewer) = 0;
  // Enables a check box of the report form by its object name ("CheckBox1" .. "CheckBox5").
  virtual void EnableReportCheckBox(const QString& name) = 0;
  // Unticks and disables the report form's five printout boxes ("ECG Analysis" .. "BloodPressure
  // Report"): a study being opened or closed offers a printout only once it has shown what it prints.
  virtual void ClearReportPrintouts() = 0;
  // Keeps the report form's texts with the study they were typed for and empties the memos: a new
  // study starts without the texts written for the one before.
  virtual void ClearReportMemos() = 0;
  // Writes the report form's texts typed since they were last kept and those of every study that
  // could not be written before; for each study whose texts still cannot be written, what failed and
  // why followed by the texts themselves (empty when every text is written).
  virtual QStringList SaveReportTexts() = 0;
  // The report texts that the exit note kept for their studies: each is written into its study's
  // texts file now where the disk has room, else stays kept for its study (the report form shows it
  // and writes it when it opens for that study; the note keeps it until then). Texts for any other
  // file are shown, never written; those under a name too long for the system go into the log. For
  // each, what became of it, to be told.
  virtual QStringList AdoptKeptTexts(const std::vector<zeph::shell::KeptTexts>& kept) = 0;
  // The study file `studyPath` is being deleted: nothing worked out for it may be written again. The
  // analysis window that holds its analysis closes without writing the analysis file and lets the
  // analysis go; the report form, when it holds its texts, empties and hides without writing them;
  // texts kept for it unwritten are dropped (neither retried nor listed at the close).
  virtual void ForgetStudy(const QString& studyPath) = 0;
  // The names of the files in Archive that hold what was worked out for the study file
  // `studyFileName`: its analysis file, its report texts and the closed library's archive of it.
  virtual QStringList StudyArchiveFiles(const QString& studyFileName) const = 0;
  // The program's close is about to begin, every window still as it is: the analysis window, when
  // shown, saves the reviewer's work that its file does not hold yet and, where it cannot, asks as its
  // own close does (try again, close without saving, or go back). False when the reviewer went back
  // to it: the close is not to begin. Closed without saving (the reviewer's answer, or nobody's at the
  // screen), the note of the close names the study whose edits since the last save were lost.
  virtual bool SaveAnalysisForExit() = 0;
  // The session is ending (a logout) with nobody at the screen: the analysis window, when shown, saves
  // the reviewer's work that its file does not hold yet, asks nothing and stays as it is, since the end
  // may yet be cancelled. Returns what could not be saved, as the note of the next start tells it.
  virtual QStringList SaveAnalysisForSessionEnd() = 0;
  // The analysis window, shown without its progress bar, event panel and status bar; its own timer
  // then opens and analyses the record of the watch folder.
  virtual void ShowAnalysisWindow() = 0;
  // The analysis pages that the report form's "SetUp" prints once the printer is set up, as its five
  // check boxes choose them, with the reviewer of its Edit1. False when nothing was printed because
  // the user kept the files a PDF printout would have replaced.
  struct AnalysisPrintChoice {
    bool ecg = false, graphics = false, apnoea = false, so2 = false, bloodPressure = false;
    QString reviewer;
  };
  using AnalysisPrintout = std::function<bool(QPrinter& printer, const AnalysisPrintChoice& choice)>;
  virtual void SetAnalysisPrintout(AnalysisPrintout printout) = 0;

  // Fills the library's parameter block from the current study, the settings and the language and
  // hands it to the library.
  virtual void HandStudyToLibrary() = 0;
  // The reviewer, clinic, event limits and VES library choice into the block.
  virtual void LimitsToLibrary() = 0;
  // The language, program folder and study file into the block, then hands it over.
  virtual void LanguageToLibrary(int languageIndex) = 0;

  // The report statistics of the analysed record (the event navigator prints its extreme values).
  virtual const zeph::ecganalysis::ReportStatistics& reportStatistics() const = 0;
  // The event strip's counts of the main window's event map replace the report's counts of these
  // classes until the analysis window counts again.
  enum class EventMapCount { Pause, Sves, Pm, Artefact };
  virtual void SetEventMapCount(EventMapCount kind, std::int32_t count) = 0;
  // The night band of the analysed record, first and last sample (0, 0 before an analysis).
  virtual std::array<std::int32_t, 2> nightSpan() const = 0;
  // The rhythm events of the analysis of the record whose channel `image` is (a whole channel file
  // image): the analysis in memory, or else the current study's analysis file read back. None when
  // neither is an analysis of that record. The report statistics are collected from it anew.
  virtual std::optional<std::vector<zeph::ecganalysis::RhythmEvent>> AnalysisEventsOf(
      std::span<const std::uint8_t> image) = 0;

 protected:
  ~ReportService() = default;
};

}  // namespace zeph::services
