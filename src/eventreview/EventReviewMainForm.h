#pragma once
// The main-form code of this subsystem: its members live in EventReviewState; TForm1 inherits this
// class. It offers the other subsystems the EventReviewService and reaches them only through the
// services handed in by LinkEventReview.
#include "eventreview/EventReviewState.h"
#include "shell/services/EventReviewService.h"
#include "shell/services/MainWindow.h"
#include "shell/services/ReportService.h"
#include "shell/services/ShellService.h"
#include "shell/services/ViewerService.h"

// The services of the other subsystems that the event review's forms use.
struct EventReviewLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
  zeph::services::ReportService* report = nullptr;
};

class EventReviewMainForm : public EventReviewState, public zeph::services::EventReviewService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkEventReview(const EventReviewLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }
  zeph::services::ReportService& report() const { return *links_.report; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectEventReviewHandlers();

  // The event maps and the navigator (see EventReviewService).
  std::vector<std::uint8_t>& eventMarks() override { return EventMarks; }
  std::vector<std::uint8_t>& savedEventMarks() override { return SavedEventMarks; }
  void RunExpressArrow() override;
  // "Arrow" and "Express anlyse": the limits from the settings file, then the analysis window when
  // both ECG channel files are there (ExpressEntry.cpp).
  void SpeedButton8Click();

 private:
  EventReviewLinks links_;
};
