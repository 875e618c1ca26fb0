#pragma once
// The main-form code of this subsystem: its members live in EventReviewState; TForm1 inherits this
// class. It offers the other subsystems the EventReviewService and reaches them only through the
// services handed in by LinkEventReview. Its parts: the R-peak pass and the services (this unit's
// .cpp), the navigator and its "Arrow" entry (ExpressEntryForm.cpp), the event strip
// (EventStripForm.cpp), the edits of the event map (BeatEditingForm.cpp), GR1's beat-editing popup
// (Gr1Popup.cpp) and GR1's strip handlers and search settings (Gr1StripSettings.cpp).
#include "eventreview/EventReviewState.h"
#include "eventreview/core/EventCodes.h"
#include "eventreview/core/SimilarBeats.h"
#include "services/EventReviewService.h"
#include "services/MainWindow.h"
#include "services/RecorderService.h"
#include "services/ReportService.h"
#include "services/ShellService.h"
#include "services/ViewerService.h"

// The services of the other subsystems that the event review's forms use.
struct EventReviewLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
  zeph::services::ReportService* report = nullptr;
};

class EventReviewMainForm : public EventReviewState, public zeph::services::EventReviewService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkEventReview(const EventReviewLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }
  zeph::services::ReportService& report() const { return *links_.report; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectEventReviewHandlers();

  // The event maps, the R-peak pass and the navigator (see EventReviewService).
  std::vector<std::uint8_t>& eventMarks() override { return EventMarks; }
  std::vector<std::uint8_t>& savedEventMarks() override { return SavedEventMarks; }
  bool ComputeRrSeries(int window, std::int32_t diagramCell) override;
  zeph::eventreview::RPeakState& rPeak() override { return *this; }
  std::int32_t markedEventCount() const override { return MarkedEventCount; }
  void TrackBarMoved(std::int32_t position) override { EventPosition = position - 300; }
  void RunExpressArrow() override { SpeedButton8Click(); }
  void EndNavigatorMode() override;
  void NewStudyExtracted() override;
  void ShowLanguage(int languageIndex) override;
  void AttachGr1(const zeph::services::Gr1Controls& controls) override;
  void Gr1Shown() override;
  void Gr1LaidOut() override;
  void Gr1Scrolled(std::int32_t position) override;
  void ToggleBeatPrintMark() override;
  void AnalysisChanged() override;

  // The navigator (ExpressEntryForm.cpp).
  void SpeedButton8Click();  // "Arrow"; also "Express anlyse"
  void FindEvent(int forward);
  // One step of a held "Decrease of speed" (-1) or "Increase of speed" (+1).
  void RepeatNavigatorStep(int direction);
  bool navigatorShown() const;

  // The event strip (EventStripForm.cpp).
  void ComboBox1Change();
  void DrawStripCursor(int x);

  // Edits of the event map (BeatEditingForm.cpp). x is a pixel of GR1's trace. The similar-beat runs
  // are false, and change nothing, when the band's window holds no channel to compare.
  void ReclassifyBeat(std::uint8_t matchClass, std::uint8_t newClass, std::int32_t x);
  bool ConvertSimilarBeats(std::uint8_t targetClass, std::int32_t x, std::uint8_t band);
  bool DeleteSimilarBeats(std::uint8_t targetClass, std::int32_t x, std::uint8_t band);
  void MarkRangeArtefact(std::int32_t x1, std::int32_t x2);
  void ConvertClassInRange(std::uint8_t fromClass, std::uint8_t toClass, std::int32_t end, std::int32_t start);
  void SpeedButton26Click();  // keep the edits
  void SpeedButton27Click();  // discard them
  void Restoredata1Click();
  void SaveExpressAnalyse1Click() {}

  // GR1's beat-editing popup (Gr1Popup.cpp).
  void PopupMenu1Popup();
  void ConvertALLsimilarto1Click();
  void N1Click();
  void N6Click();
  // The selected-beat commands (class 0..4), the markers' span to artefact, and the commands on the
  // beat under the cursor: by similarity (class 0..4), by level band (class 0..5), every beat of the
  // source class in the range (class 0..5), everything unlike the beat to artefact.
  void SelectedBeatsTo(std::uint8_t newClass);
  void ART1Click();
  void SimilarTo(std::uint8_t newClass);
  void LevelBandTo(std::uint8_t newClass);
  void IntervalTo(std::uint8_t newClass);
  void N3Click();

  // GR1's event strip and search settings (Gr1StripSettings.cpp).
  void PaintBox2Paint();
  void PaintBox2MouseDown(Qt::MouseButton button, int x);
  void PaintBox2Click();
  void PaintBox2DblClick();
  void N5Click();
  void SettingsSpeedButton2Click();
  void ScrollBar2Change();
  void SBUpLimitChange();
  void SBDnLimitChange();

 private:
  void BuildClassBox();
  void FillClassBox(int languageIndex);
  void BuildPopup();
  void BuildSearchSettings();
  void ConnectStrip();
  void ApplyStripEffects(const zeph::eventreview::StripEffects& effects);
  void ShowFoundPatterns();
  void DrawTemplateChart();
  // Both ECG traces drawn once more around a change of the map (not-XOR: the first call removes them).
  void RedrawEditedTraces();
  // The map's scan limit: GR1's buffer length, as far as the map reaches.
  std::int64_t gr1Size() const;
  // The sample of GR1 pixel x: GR1's scroll position plus the pixel's samples and `offset`.
  std::int64_t gr1Sample(std::int32_t x, double offset) const;
  std::vector<std::uint8_t> levelDiffOfBand(std::uint8_t band) const;
  // One similar-beat scan over the band's level differences, with the traces drawn around it; its count
  // becomes FoundPatternCount. Without a channel in the band's window the user is told so and it is false.
  using SimilarScan = std::int32_t (*)(const zeph::eventreview::SimilarityRun&, std::uint8_t);
  bool RunSimilarBeats(SimilarScan scan, std::uint8_t targetClass, std::int32_t x, std::uint8_t band);
  zeph::eventreview::SimilarityRun similarityRun(std::int32_t x, std::uint8_t band,
                                                 const std::vector<std::uint8_t>& levelDiff);
  zeph::eventreview::ExtremeValues extremeValues() const;
  void showStripPanels();
  void relayoutGr1();
  // The analysis's rhythm events into the map, when the map is of GR1's record and the record has an
  // analysis; AnalysisEventsStored tells whether they are there.
  void StoreAnalysisEvents();
  void TakeMapCountIntoReport(zeph::services::ReportService::EventMapCount kind,
                              const zeph::eventreview::EventClass& eventClass);

  EventReviewLinks links_;
  bool stripDrawing_ = false;
  // The button and x of the strip's last press (a Qt double click reports no press of its own).
  std::pair<Qt::MouseButton, int> stripPress_{Qt::LeftButton, 0};
};
