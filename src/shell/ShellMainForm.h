#pragma once
// The main-form code of this subsystem: its members live in ShellState and the main window's controls
// in MainWindowControls; the shell's services (ShellServices) and the patient register build on it,
// and TForm1 inherits them. It offers the other subsystems the ShellService and reaches them only
// through the services handed in by LinkShell.
#include "shell/ShellState.h"
#include "services/DiagramsService.h"
#include "services/EventReviewService.h"
#include "services/MainWindow.h"
#include "services/MonitorService.h"
#include "services/RecorderService.h"
#include "services/ReportService.h"
#include "services/ShellService.h"
#include "services/ViewerService.h"

// The services of the other subsystems that the shell's forms use.
struct ShellLinks {
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
  zeph::services::ReportService* report = nullptr;
  zeph::services::MonitorService* monitor = nullptr;
  zeph::services::DiagramsService* diagrams = nullptr;
  zeph::services::EventReviewService* events = nullptr;
};

class ShellMainForm : public zeph::services::MainWindowControls,
                      public ShellState,
                      public zeph::services::ShellService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkShell(const ShellLinks& links) { links_ = links; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }
  zeph::services::ReportService& report() const { return *links_.report; }
  zeph::services::MonitorService& monitor() const { return *links_.monitor; }
  zeph::services::DiagramsService& diagrams() const { return *links_.diagrams; }
  zeph::services::EventReviewService& events() const { return *links_.events; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectShellHandlers();

  // The results panel Panel6 (ResultsPanel.cpp): built with the main window's controls, placed again
  // whenever the main window is resized; a cell chosen in its value list (column, and row counted from
  // the title row 0).
  void BuildResultsPanel();
  void LayOutResultsPanel();
  void ValueListEditor1SelectCell(int column, int row);

  // Mode 0 writes the settings into BaseFolder/Config.TXT, mode 1 reads them back; a "Language=" line
  // read switches the interface language at once. False when the file could not be written or read
  // (a missing file on reading leaves every setting as it was); a file that cannot be written is
  // reported to the user, and the previous file stays as it was.
  bool SaveLoadConfig(int mode) override;
  void RememberPdfFolder(const QString& pdfPath) override;

  QString baseFolder() const override { return BaseFolder; }
  QString watchFolder() const override { return WatchFolder; }
  zeph::shell::Settings& settings() override { return *this; }

 private:
  ShellLinks links_;
};
