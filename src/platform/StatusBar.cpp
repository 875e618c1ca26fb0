/*
 * Builds a status bar whose body holds a vertical layout of lines: a row of stretching sunken
 * panels, and a note that sits either at that row's right or as the first line above it. Each
 * change of a panel's text, of the note or of the bar's width calls PlaceNote. PlaceNote adds the
 * panels' minimum widths and spacing to the note's text width and moves the note to match. A panel
 * widens only through the minimum width that FitPanel sets, which never falls below that panel's
 * narrowest width. A single-shot timer clears the note.
 */
#include "platform/StatusBar.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zeph::platform {

namespace {

constexpr int kNarrowestPanel = 60;

}  // namespace

StatusBar::StatusBar(QWidget* parent, int panelCount, const QString& objectName) : QStatusBar(parent) {
  setObjectName(objectName);
  setSizeGripEnabled(false);
  body_ = new QWidget(this);
  lines_ = new QVBoxLayout(body_);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(1);
  panelRow_ = new QHBoxLayout();
  panelRow_->setContentsMargins(0, 0, 0, 0);
  lines_->addLayout(panelRow_);
  for (int i = 0; i < panelCount; ++i) {
    auto* panel = new QLabel(body_);
    panel->setObjectName(QString("%1Panel%2").arg(objectName).arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panelRow_->addWidget(panel, 1);
    panels_.push_back(panel);
    // The first panel shows the clock and date in full.
    narrowest_.push_back(i == 0 ? panel->fontMetrics().horizontalAdvance("Wed Sep 30 23:59:59 2026") + 12 : kNarrowestPanel);
    // With no text yet, this sets the panel's minimum to its narrowest width.
    FitPanel(i);
  }
  note_ = new QLabel(body_);
  note_->setObjectName(objectName + "Note");
  // The note's width is chosen where it is placed: its text's width must never widen the window.
  note_->setMinimumWidth(1);
  note_->hide();
  panelRow_->addWidget(note_, 0);
  addWidget(body_, 1);
  noteTimer_ = new QTimer(this);
  noteTimer_->setSingleShot(true);
  connect(noteTimer_, &QTimer::timeout, this, &StatusBar::ClearNote);
}

QLabel* StatusBar::Panel(int index) const {
  return index >= 0 && index < PanelCount() ? panels_[static_cast<std::size_t>(index)] : nullptr;
}

void StatusBar::FitPanel(int index) {
  QLabel* panel = Panel(index);
  // For example, a text of 100 pixels in a frame 2 wide with no margin needs 100 + 4 + 0 + 4 =
  // 108, above the narrowest 60.
  const int text = panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->frameWidth() + 2 * panel->margin() + 4;
  panel->setMinimumWidth(std::max(narrowest_[static_cast<std::size_t>(index)], text));
}

void StatusBar::SetPanelText(int index, const QString& text) {
  QLabel* panel = Panel(index);
  if (!panel) return;
  panel->setText(text);
  FitPanel(index);
  PlaceNote();
}

QString StatusBar::PanelText(int index) const {
  const QLabel* panel = Panel(index);
  return panel ? panel->text() : QString();
}

void StatusBar::ShowNote(const QString& text, int milliseconds) {
  note_->setText(text);
  note_->setToolTip(text);
  noteShown_ = true;
  PlaceNote();
  note_->show();
  // Restarting the timer gives a replacing note its full time.
  noteTimer_->start(milliseconds);
}

QString StatusBar::NoteText() const { return noteShown_ ? note_->text() : QString(); }

bool StatusBar::NoteAbovePanels() const { return noteShown_ && lines_->indexOf(note_) >= 0; }

void StatusBar::ClearNote() {
  noteTimer_->stop();
  noteShown_ = false;
  note_->clear();
  note_->hide();
  PlaceNote();
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  PlaceNote();
}

void StatusBar::MoveNote(bool abovePanels) {
  QBoxLayout* from = abovePanels ? static_cast<QBoxLayout*>(panelRow_) : lines_;
  // A note that is already where it is asked to go stays untouched.
  if (from->indexOf(note_) < 0) return;
  from->removeWidget(note_);
  if (abovePanels) lines_->insertWidget(0, note_);
  else panelRow_->addWidget(note_, 0);
}

void StatusBar::PlaceNote() {
  if (!noteShown_) {
    // Back beside the panels, out of the way, where the next note starts.
    MoveNote(false);
    return;
  }
  int panels = 0;
  for (const QLabel* panel : panels_) panels += panel->minimumWidth() + panelRow_->spacing();
  const int whole = note_->fontMetrics().horizontalAdvance(note_->text()) + 2 * note_->margin() + 4;
  // For example, panels of 400 pixels and a note of 150 in a body 500 wide make 550, so the note
  // goes above the panels.
  const bool beside = panels + whole <= body_->width();
  MoveNote(!beside);
  if (beside) {
    note_->setWordWrap(false);
    note_->setMinimumSize(whole, 0);
    note_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    // A note wider than the bar goes on over as many lines as it needs.
    note_->setWordWrap(true);
    note_->setMinimumWidth(1);
    // The height is the wrapped text's height at the body's width, kept at least 1 so that
    // heightForWidth never gets zero.
    note_->setFixedHeight(note_->heightForWidth(std::max(body_->width(), 1)));
  }
}

}  // namespace zeph::platform
