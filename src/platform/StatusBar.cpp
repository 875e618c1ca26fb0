#include "platform/StatusBar.h"

#include <QTimer>

#include <algorithm>

namespace zeph::platform {

namespace {

constexpr int kNarrowestPanel = 60;

}  // namespace

StatusBar::StatusBar(QWidget* parent, int panelCount, const QString& objectName) : QStatusBar(parent) {
  setObjectName(objectName);
  setSizeGripEnabled(false);
  for (int i = 0; i < panelCount; ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QString("%1Panel%2").arg(objectName).arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    addWidget(panel, 1);
    panels_.push_back(panel);
    // The first panel shows the clock and date in full.
    panel->setMinimumWidth(i == 0 ? panel->fontMetrics().horizontalAdvance("Wed Sep 30 23:59:59 2026") + 12
                                  : kNarrowestPanel);
  }
  // The note is as wide as its text up to two fifths of the bar; the panels share the rest.
  note_ = new QLabel(this);
  note_->setObjectName(objectName + "Note");
  note_->setMinimumWidth(0);
  note_->hide();
  addWidget(note_, 0);
  noteTimer_ = new QTimer(this);
  noteTimer_->setSingleShot(true);
  connect(noteTimer_, &QTimer::timeout, this, &StatusBar::ClearNote);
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

void StatusBar::ShowNote(const QString& text, int milliseconds) {
  note_->setMaximumWidth(std::max(kNarrowestPanel, width() * 2 / 5));
  note_->setText(text);
  note_->setToolTip(text);
  note_->show();
  noteTimer_->start(milliseconds);
}

QString StatusBar::NoteText() const { return note_->isHidden() ? QString() : note_->text(); }

void StatusBar::ClearNote() {
  noteTimer_->stop();
  note_->clear();
  note_->hide();
}

}  // namespace zeph::platform
