#pragma once
// A status bar made of numbered text panels, which the program writes by their numbers, and a note at
// their right that shows a passing message for a while beside the panels, never instead of them.
#include <QLabel>
#include <QStatusBar>

#include <vector>

class QTimer;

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
  void ClearNote();

 private:
  std::vector<QLabel*> panels_;
  QLabel* note_ = nullptr;
  QTimer* noteTimer_ = nullptr;
};

}  // namespace zeph::platform
