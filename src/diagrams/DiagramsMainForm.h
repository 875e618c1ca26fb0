#pragma once
// The main-form code of this subsystem: its members live in DiagramsState; TForm1 inherits this
// class. It offers the other subsystems the DiagramsService and reaches them only through the
// services handed in by LinkDiagrams. The handlers are split by what they draw: DiagramPaint.cpp (the
// frame and the repaint), EcgDiagrams.cpp, So2Diagrams.cpp, BreathDiagrams.cpp, ApnoeaSummaryView.cpp,
// BloodPressureDiagrams.cpp and AnalysisPrintout.cpp.
#include "diagrams/DiagramsState.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/DiagramSurface.h"
#include "diagrams/core/EcgDiagramData.h"
#include "diagrams/core/PrintJobs.h"
#include "diagrams/core/PrintoutPlan.h"
#include "diagrams/core/TrendDiagram.h"
#include "services/DiagramsService.h"
#include "services/EventReviewService.h"
#include "services/MainWindow.h"
#include "services/MonitorService.h"
#include "services/RecorderService.h"
#include "services/ReportService.h"
#include "services/ShellService.h"
#include "services/ViewerService.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>

// The services of the other subsystems that the diagrams' forms use.
struct DiagramsLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::ReportService* report = nullptr;
  zeph::services::MonitorService* monitor = nullptr;
  zeph::services::EventReviewService* events = nullptr;
};

class AnalysisPrintout;

class DiagramsMainForm : public DiagramsState, public zeph::services::DiagramsService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkDiagrams(const DiagramsLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::ReportService& report() const { return *links_.report; }
  zeph::services::MonitorService& monitor() const { return *links_.monitor; }
  zeph::services::EventReviewService& events() const { return *links_.events; }

  // Builds the apnoea summary's controls and connects this subsystem's handlers to the main window's
  // menu items and buttons; run once by TForm1's constructor after the window is built.
  void ConnectDiagramsHandlers();

  // The diagrams' services (see DiagramsService).
  int diagramKind() const override { return DiagramKind; }
  void setDiagramKind(int kind) override { DiagramKind = kind; }
  void HideApnoeaControls() override;
  void ResetDiagramsForNewStudy() override;
  void TurnApnoeaPies() override;
  void DetectBreathsInWindow(int window, int kind) override;
  void RunApnoeaSummary() override { APNOEAReportSummary1Click(); }
  void RedrawMainPaintBox() override { PaintBox1Paint(); }

  // The diagram frame and its repaint (DiagramPaint.cpp).
  void PaintBox1Paint();
  // RR and SO2 histograms, trends, RR scatter (EcgDiagrams.cpp, So2Diagrams.cpp).
  void RRHistogram1Click();
  void SO2Histogram1Click();
  void PulseDiagram1Click();
  void HRVarIndex1Click();
  void SO2TrendDiagram1Click();
  void RRIntervalAnalysis1Click();
  // Breath detection and its controls (BreathDiagrams.cpp).
  void BreathFrequencyDiagram1Click();
  void ScrollBar1Change();
  void ScrollBar2Change();
  void SpeedButton17Click();
  // The apnoea summary, its event diagram, count table and event list (ApnoeaSummaryView.cpp).
  void APNOEAReportSummary1Click();
  void ApnoeaEventDiagram1Click();
  void FormPaint();
  void CheckListBox1Click();
  // Blood pressure (BloodPressureDiagrams.cpp).
  void BPHolter1Click();
  void BPTrendDiagram2Click();
  void BPHistogram2Click();
  void LoadBpFile();
  void PaintBox1MouseDown(int x, int y);
  // The analysis pages of the report form's "SetUp" (AnalysisPrintout.cpp); `request` is what the
  // report form's check boxes chose.
  void PrintAnalysisPages(zeph::diagrams::PrintJobs& jobs, zeph::diagrams::PrintoutRequest request,
                          const QString& reviewer);
  // Notices the last printout gave (also shown in the notice window).
  std::vector<QString> PrintoutNotices;

  // What the ECG diagrams read of the last R-peak pass (RunRPeakPass, EcgDiagrams.cpp).
  zeph::diagrams::EcgDiagramData EcgData;

 protected:
  friend class AnalysisPrintout;
  // Draws the current diagram of DiagramKind on the main paint box.
  void DrawDiagramOnScreen();
  zeph::diagrams::LayoutContext layoutContext() const;
  // The image of window 1..4 (empty when it holds none).
  std::span<const std::uint8_t> windowImage(int window);
  // The last active window that holds an image, as the diagram handlers choose it.
  std::optional<int> chooseWorkWindow();
  // Start hour and minute of a window's image as the trends and the histogram's date read them.
  std::pair<int, int> imageStartTime(std::span<const std::uint8_t> image) const;
  // In the apnoea view a diagram menu takes the panels away and works on the given window.
  void LeaveApnoeaViewFor(int window);
  // A diagram menu's drawing: the kind the paint box redraws from now on, drawn at once; the viewer's
  // buttons follow the new kind unless told otherwise.
  void ShowNewDiagram(int kind, bool releaseViewerButtons = true);
  std::optional<int> ecgWindow(const QString& noWindowNotice);
  // The event review's R-peak pass over a window's image, with the histogram cell of the layout made
  // last; its results become EcgData.
  bool RunRPeakPass(int window);
  std::optional<int> so2Window(const QString& noWindowNotice, const QString& otherChannelNotice);
  void BeginWait(bool progress = true);
  void EndWait();

  std::unique_ptr<zeph::diagrams::DiagramSurface> screen_;
  zeph::diagrams::DiagramSurface& screenSurface();
  zeph::diagrams::TrendInput trendInput(bool printing);
  // On screen an ECG diagram takes the main area from the graphic windows; drawn for the printer it
  // leaves them as they are.
  void drawTrend(zeph::diagrams::DiagramSurface& surface, bool printing);
  void drawHistogram(zeph::diagrams::DiagramSurface& surface, bool printing);
  void drawScatter(zeph::diagrams::DiagramSurface& surface, bool printing);
  zeph::diagrams::BpDiagramOutcome drawBp(zeph::diagrams::DiagramSurface& surface, bool printing,
                                          std::function<zeph::diagrams::DiagramSurface*()> nextPage = {});
  void showBpList(const zeph::diagrams::BpDiagramOutcome& drawn);
  void DetectBreaths(std::span<const std::uint8_t> image, zeph::diagrams::BreathKind kind);
  void BuildSo2Series(std::span<const std::uint8_t> image);
  void BuildEventSeries();
  float apnoeaRate();

 private:
  void EventLeadInAtStart();
  // True when no numbered PDF file of the printout exists, or the user lets them be replaced.
  static bool MayReplaceNumberedFiles(const QStringList& existing);
  void CreateApnoeaControls();
  void LayOutApnoeaControls();
  void ShowThresholds();
  void ConnectMenus();
  DiagramsLinks links_;
};
