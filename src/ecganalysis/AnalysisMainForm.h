#pragma once
// The main-form code of this subsystem: its members live in AnalysisState; the closed library's
// launch (ClosedLibraryLaunch) builds on it, and TForm1 inherits that. It offers the other subsystems
// the ReportService and reaches them only through the services handed in by LinkAnalysis.
#include "ecganalysis/AnalysisState.h"
#include "ecganalysis/engine/ArrhythmiaLimits.h"
#include "services/EventReviewService.h"
#include "services/MainWindow.h"
#include "services/MonitorService.h"
#include "services/RecorderService.h"
#include "services/ReportService.h"
#include "services/ShellService.h"
#include "services/ViewerService.h"

// The services of the other subsystems that the analysis window's and the report's forms use.
struct AnalysisLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
  zeph::services::MonitorService* monitor = nullptr;
  zeph::services::EventReviewService* events = nullptr;
};

class AnalysisMainForm : public AnalysisState, public zeph::services::ReportService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkAnalysis(const AnalysisLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }
  zeph::services::MonitorService& monitor() const { return *links_.monitor; }
  zeph::services::EventReviewService& events() const { return *links_.events; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectAnalysisHandlers();

  // The report form (see ReportService).
  void ShowReportForm(const QString& reviewer) override;
  void EnableReportCheckBox(const QString& name) override;
  void ClearReportPrintouts() override;
  void ClearReportMemos() override;
  QStringList SaveReportTexts() override;
  QStringList AdoptKeptTexts(const std::vector<zeph::shell::KeptTexts>& kept) override;
  void ForgetStudy(const QString& studyPath) override;
  QStringList StudyArchiveFiles(const QString& studyFileName) const override;
  bool SaveAnalysisForExit() override;
  QStringList SaveAnalysisForSessionEnd() override;
  void ShowAnalysisWindow() override;
  const zeph::ecganalysis::ReportStatistics& reportStatistics() const override { return ReportStats; }
  void SetEventMapCount(EventMapCount kind, std::int32_t count) override;
  std::array<std::int32_t, 2> nightSpan() const override;
  std::optional<std::vector<zeph::ecganalysis::RhythmEvent>> AnalysisEventsOf(std::span<const std::uint8_t> image) override;

  // The arrhythmia limits of the settings; one never set (0) takes the limits dialog's start value.
  zeph::ecganalysis::ArrhythmiaLimits SettingsLimits() const;
  void SetAnalysisPrintout(AnalysisPrintout printout) override { AnalysisPrintoutHook = std::move(printout); }
  // Run by the report form's hidden "Print".
  AnalysisPrintout AnalysisPrintoutHook;

 private:
  // The report statistics of an analysis, then its rhythm events.
  std::vector<zeph::ecganalysis::RhythmEvent> CollectEvents(zeph::ecganalysis::AnalysisEngineState& s);

  AnalysisLinks links_;
};
