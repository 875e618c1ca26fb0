#pragma once
// What the Holter diagrams and the apnoea analysis offer the other subsystems' forms: the diagram on
// the main paint box, the apnoea view's periodic duties and their members of the study view reset.
namespace zeph::services {

class DiagramsService {
 public:
  // The diagram the main paint box redraws (0 none).
  virtual int diagramKind() const = 0;
  virtual void setDiagramKind(int kind) = 0;
  // Hides the apnoea summary's controls and the blood-pressure list; the summary is no longer shown.
  virtual void HideApnoeaControls() = 0;
  virtual void ResetDiagramsForNewStudy() = 0;

  // The main timer's duties in the express apnoea view.
  virtual void TurnApnoeaPies() = 0;
  // The breath detection on a graphic window's buffer (kind 1 air flow, 2 breath effort).
  virtual void DetectBreathsInWindow(int window, int kind) = 0;
  virtual void RunApnoeaSummary() = 0;
  // Redraws the current diagram on the main paint box.
  virtual void RedrawMainPaintBox() = 0;

 protected:
  ~DiagramsService() = default;
};

}  // namespace zeph::services
