#pragma once
// The main-form code of this subsystem: its members live in DiagramsState; TForm1 inherits this
// class. It offers the other subsystems the DiagramsService and reaches them only through the
// services handed in by LinkDiagrams.
#include "diagrams/DiagramsState.h"
#include "shell/services/DiagramsService.h"
#include "shell/services/MainWindow.h"
#include "shell/services/ShellService.h"
#include "shell/services/ViewerService.h"

// The services of the other subsystems that the diagrams' forms use.
struct DiagramsLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
};

class DiagramsMainForm : public DiagramsState, public zeph::services::DiagramsService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkDiagrams(const DiagramsLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectDiagramsHandlers();

  // The diagrams' services (see DiagramsService).
  int diagramKind() const override { return DiagramKind; }
  void setDiagramKind(int kind) override { DiagramKind = kind; }
  void ApnoeaSummaryHidden() override { ApnoeaSummaryShown = 0; }
  void ResetDiagramsForNewStudy() override;
  void TurnApnoeaPies() override;
  void DetectBreathsInWindow(int window, int kind) override;
  void RunApnoeaSummary() override;
  void RedrawMainPaintBox() override;

 private:
  DiagramsLinks links_;
};
