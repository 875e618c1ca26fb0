#pragma once
// A status bar made of numbered text panels, like the Windows status bar the program writes into.
#include <QLabel>
#include <QStatusBar>

#include <vector>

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

 private:
  std::vector<QLabel*> panels_;
};

}  // namespace zeph::platform
