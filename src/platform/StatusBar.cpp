#include "platform/StatusBar.h"

namespace zeph::platform {

StatusBar::StatusBar(QWidget* parent, int panelCount, const QString& objectName) : QStatusBar(parent) {
  setObjectName(objectName);
  setSizeGripEnabled(false);
  for (int i = 0; i < panelCount; ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QString("%1Panel%2").arg(objectName).arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The first panel shows the clock and date in full.
    panel->setMinimumWidth(i == 0 ? panel->fontMetrics().horizontalAdvance("Wed Sep 30 23:59:59 2026") + 12 : 60);
    addWidget(panel, 1);
    panels_.push_back(panel);
  }
}

QLabel* StatusBar::Panel(int index) const {
  return index >= 0 && index < PanelCount() ? panels_[static_cast<std::size_t>(index)] : nullptr;
}

void StatusBar::SetPanelText(int index, const QString& text) {
  if (QLabel* panel = Panel(index)) panel->setText(text);
}

QString StatusBar::PanelText(int index) const {
  const QLabel* panel = Panel(index);
  return panel ? panel->text() : QString();
}

}  // namespace zeph::platform
