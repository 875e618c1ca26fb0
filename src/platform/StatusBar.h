#pragma once
// A status bar made of numbered text panels, which the program writes by their numbers, each as wide
// as its text at least, and a note that shows a passing message for a while: at the panels' right
// where the bar has room for it whole, otherwise on a line of its own above them, never instead of
// them and never cut.
#include <QLabel>
#include <QStatusBar>

#include <vector>

class QHBoxLayout;
class QTimer;
class QVBoxLayout;

namespace zeph::platform {

class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  StatusBar(QWidget* parent, int panelCount, const QString& objectName);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // An index outside the panels is passed over (writing) or reads as an empty text.
  void SetPanelText(int index, const QString& text);
  QString PanelText(int index) const;
  QLabel* Panel(int index) const;

  // Shows `text` in the note for `milliseconds`, then hides the note; a new note replaces the last.
  void ShowNote(const QString& text, int milliseconds);
  // The note shown now; empty when none is.
  QString NoteText() const;
  QLabel* Note() const { return note_; }
  // True while the note stands on a line of its own above the panels.
  bool NoteAbovePanels() const;
  void ClearNote();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The panel keeps room for its whole text.
  void FitPanel(int index);
  // The note beside the panels where they and it fit the bar's width, above them where they do not.
  void PlaceNote();
  // Puts the note on its own line above the panels, or back at their right.
  void MoveNote(bool abovePanels);

  std::vector<QLabel*> panels_;
  std::vector<int> narrowest_;  // each panel's width without a text
  QWidget* body_ = nullptr;
  QVBoxLayout* lines_ = nullptr;
  QHBoxLayout* panelRow_ = nullptr;
  QLabel* note_ = nullptr;
  bool noteShown_ = false;
  QTimer* noteTimer_ = nullptr;
};

}  // namespace zeph::platform
