// The analysis window's 21 overview rows: their labels and density strips, the row selection with
// its histogram, the jump from a density strip, the event steps and the cursor of the strip's place.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/review/OverviewRows.h"
#include "platform/Dialogs.h"
#include "shell/core/Language.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace zeph::ecganalysis;

namespace {

// The time bar's name column and spare column use these same 93 and 70 pixels, with the same
// 3-pixel margins and 2-pixel spacing, so its hour ruler lines up with the density strips.
constexpr int kNameWidth = 93;
constexpr int kCountWidth = 70;

// Each call replaces the label's whole style sheet, so the later of BindEventRows and
// SelectEventRow decides a label's colours.
void SetLabelColours(QLabel* label, const QColor& background, const QColor& font) {
  label->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(background.name(), font.name()));
}

// The row names as the analysis leaves them ("PM beats", "Sel. for Print" replace the first ones).
QString RowName(const AnalysisEngineState& s, int row) {
  // An empty stored name gives an empty QString, so PaintEventRow leaves that row's name label
  // blank once a record is loaded; row must index EventRowName.
  const std::string& name = s.EventRowName[static_cast<std::size_t>(row)];
  return name.empty() ? QString() : QString::fromStdString(name);
}

}  // namespace

// Each event row becomes one grid row: the name label in column 0, the density strip in column 1
// and the count in column 2; the name labels pass their events through the window's event filter.
void TSigAnalyse::BuildRows() {
  Panel4 = new QFrame(this);
  Panel4->setObjectName("Panel4");
  auto* grid = new QGridLayout(Panel4);
  grid->setContentsMargins(3, 1, 3, 1);
  grid->setHorizontalSpacing(2);
  // Indexed by row and shown only until a record is loaded, when PaintEventRow replaces them with
  // the analysis' own names.
  static const char* const kNames[kEventRowCount] = {
      "RR analyse", "Artefact", "Pause", "Bradycardia", "Tachycardia", "SVES", "S Couplet", "S Triplet",
      "S Tachycardia", "S Bigeminy", "S Trigeminy", "S Quadgeminy", "VES", "V Couplet", "V Triplet",
      "V Tachycardia", "V Bigeminy", "V Trigeminy", "V Quadgeminy", "R on T", "Founded"};
  for (int row = 0; row < kEventRowCount; ++row) {
    const EventRowLayout& layout = kEventRows[static_cast<std::size_t>(row)];
    EventRowControls& controls = EventRows[static_cast<std::size_t>(row)];
    controls.NameLabel = new QLabel(QString::fromLatin1(kNames[row]), Panel4);
    controls.NameLabel->setObjectName(layout.nameLabel);
    controls.NameLabel->setFixedWidth(kNameWidth);
    controls.NameLabel->setCursor(Qt::PointingHandCursor);
    controls.NameLabel->installEventFilter(this);
    controls.CountLabel = new QLabel(QStringLiteral("0"), Panel4);
    controls.CountLabel->setObjectName(layout.countLabel);
    controls.CountLabel->setFixedWidth(kCountWidth);
    controls.CountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls.PaintBox = new DensityRow(Panel4, layout.paintBox);
    // The row is captured by value, so each strip repaints itself, its count and its name through
    // PaintEventRow.
    controls.PaintBox->OnPaint = [this, row] { PaintEventRow(row); };
    // Every strip sends its clicks to the same handler, which uses only x, so all rows jump alike.
    controls.PaintBox->OnMouseDown = [this](int x) { RowMouseDown(x); };
    grid->addWidget(controls.NameLabel, row, 0);
    grid->addWidget(controls.PaintBox, row, 1);
    grid->addWidget(controls.CountLabel, row, 2);
  }
  // Column 1 takes the spare width; the stretch on the empty grid row past the last one keeps the
  // rows packed at the top.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(kEventRowCount, 1);
  SizeEventRows(LowerPanelSizes{});
  BindEventRows();
}

void TSigAnalyse::SizeEventRows(const LowerPanelSizes& sizes) {
  Panel4->setFixedHeight(sizes.rowsPanelHeight);
  // The cast relies on BuildRows having set Panel4's layout to this QGridLayout, so this must run
  // after it.
  static_cast<QGridLayout*>(Panel4->layout())->setVerticalSpacing(sizes.rowGap);
  // The TypeWriter hint lets Qt fall back to a monospace font where "Terminal" is missing.
  QFont terminal(QStringLiteral("Terminal"));
  terminal.setStyleHint(QFont::TypeWriter);
  terminal.setPixelSize(sizes.rowFontPixels);
  for (const EventRowControls& controls : EventRows) {
    for (QLabel* label : {controls.NameLabel, controls.CountLabel}) {
      label->setFixedHeight(sizes.rowHeight);
      label->setFont(terminal);
    }
    controls.PaintBox->setFixedHeight(sizes.rowHeight);
  }
}

// Every row gets its own colour back; SelectEventRow calls this first and then highlights only the
// selected row.
void TSigAnalyse::BindEventRows() {
  for (int row = 0; row < kEventRowCount; ++row) {
    const EventRowControls& controls = EventRows[static_cast<std::size_t>(row)];
    for (QLabel* label : {controls.NameLabel, controls.CountLabel}) SetLabelColours(label, RowLabelColour(row), Qt::black);
  }
}

void TSigAnalyse::PaintEventRow(int row) {
  const AnalysisEngineState& s = analysis_.Analysis;
  EventRowControls& controls = EventRows[static_cast<std::size_t>(row)];
  // Without a record the count reads 0 and the name stays as it was.
  controls.CountLabel->setText(QString::number(s.RecordLoaded ? s.EventRowCount[static_cast<std::size_t>(row)] : 0));
  if (s.RecordLoaded) controls.NameLabel->setText(RowName(s, row));
  ::zeph::ecganalysis::PaintEventRow(controls.PaintBox->Picture(), s, row, Review.RowDensityReady && recordShown_);
  controls.PaintBox->update();
}

void TSigAnalyse::PaintEventRows() {
  for (int row = 0; row < kEventRowCount; ++row) PaintEventRow(row);
}

void TSigAnalyse::SelectRowLabel(int row) {
  // SelectRow reports whether a histogram belongs to the row; the engine's copy of the selected
  // row is kept equal to Review's.
  const bool histogram = SelectRow(Review, row);
  analysis_.Analysis.Rhythm.SelectedRow = Review.SelectedRow;
  SelectEventRow();
  if (histogram) ShowRowHistogram(row);
  // Selecting any row from kRowVes through kRowPm clears TrendShown.
  if (row >= kRowVes && row <= kRowPm) TrendShown = false;
}

void TSigAnalyse::SelectEventRow() {
  SpeedButton3->setEnabled(true);
  SpeedButton5->setEnabled(true);
  BindEventRows();
  const int row = Review.SelectedRow;
  // The selected row indexes EventRows unchecked, so it must lie in 0..kEventRowCount-1.
  const EventRowControls& controls = EventRows[static_cast<std::size_t>(row)];
  for (QLabel* label : {controls.NameLabel, controls.CountLabel})
    SetLabelColours(label, kSelectedLabelBackground, kSelectedLabelFont);
  // The caption copies the label's current text, which after loading is the analysis' row name.
  Panel5Caption->setText(controls.NameLabel->text());
  Panel5->setStyleSheet(QStringLiteral("QFrame#Panel5 { background-color: %1; } QLabel { color: navy; }")
                            .arg(RowLabelColour(row).name()));
}

void TSigAnalyse::ShowRowHistogram(int row) {
  // The bars come from Review.SelectedRow over the width of Chart1's plot; row only picks their
  // colour.
  const RowHistogram histogram = RowHistogramOf(analysis_.Analysis, Review.SelectedRow, Chart1->PlotRect().width());
  Chart1->SetBars(histogram.bars, histogram.axisMaximum, RowHistogramColour(row));
}

void TSigAnalyse::RowMouseDown(int x) {
  if (!analysis_.Analysis.RecordLoaded || !recordShown_) return;
  // The click's x becomes a sample position that is clamped to the strip's range; the page anchor
  // then takes that position so the page view shows the same place.
  SetStripPosition(ClampStripPosition(Review, DensityJumpPosition(analysis_.Analysis, x)));
  Review.PageAnchor = Review.Strip.Position;
  GoToPageOf(Review.PageAnchor);
}

void TSigAnalyse::SpeedButton3Click() { StepEvent(StepDirection::Forward); }

void TSigAnalyse::SpeedButton5Click() { StepEvent(StepDirection::Backward); }

void TSigAnalyse::StepEvent(StepDirection direction) {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  // A backward step re-enables the forward button.
  if (direction == StepDirection::Backward) SpeedButton3->setEnabled(true);
  if (Review.VesGroupStepping) {
    VesGroupStep(direction);
    return;
  }
  // A negative result means no further event; the strip is still redrawn at whatever position
  // Review now holds.
  const std::int64_t found = StepToEvent(Review, s.MarkStream, direction);
  SetStripPosition(Review.Strip.Position);
  if (found < 0) {
    EndOfEvents();
    return;
  }
  // The pattern chart is refilled only on forward steps, with the detail panel visible and a row
  // whose key shows a pattern.
  if (direction == StepDirection::Forward && Panel8->isVisible() && StepShowsPattern(Review.SelectedRowKey)) {
    FillPatternChart(PatternChart, Search, found, s.W());
    PaintPatternChart();
  }
}

// While a VES group is browsed the steps go from one VES of the group to the next.
void TSigAnalyse::VesGroupStep(StepDirection direction) {
  const bool forward = direction == StepDirection::Forward;
  Review.EventPlayForward = forward;
  (forward ? SpeedButton5 : SpeedButton3)->setEnabled(true);
  AdvanceVesGroupStep(Review, direction, analysis_.Analysis.W());
  // StepVesGroup is optional and called only when set.
  if (StepVesGroup) StepVesGroup(direction);
}

// No further event of the row: playback stops and runs the other way next time.
void TSigAnalyse::EndOfEvents() {
  Review.EventPlayOn = false;
  Timer2->stop();
  LoadPlayGlyph(false);
  zeph::platform::MessageBoxA(byLanguage("Няма повече събития...", "No more events..."),
                              byLanguage("Внимание!", "Attention!"),
                              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
}

void TSigAnalyse::DrawRowCursor() {
  // At least one sample per column avoids a division by zero; e.g. position 5000 at 250 samples
  // per column puts the cursor at column 20, and with no record shown every strip gets -1.
  const auto perColumn = std::max<std::uint32_t>(analysis_.Analysis.SamplesPerRowPixel, 1);
  const int x = recordShown_ ? static_cast<int>(Review.RowCursorPos / perColumn) : -1;
  for (EventRowControls& controls : EventRows) controls.PaintBox->SetCursor(x);
}
