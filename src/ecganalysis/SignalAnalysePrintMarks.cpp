// The analysis window's print marks: a strip or a beat chosen for the printed report (F5 and the
// print-mark menu), the automatic marks at the extreme values, the row of marks and their deletion.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/PrintMarkMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace zeph::ecganalysis;

void TSigAnalyse::BuildPrintMarkTools() {
  SelectforPrint1 = PopupMenu1->addAction(QString::fromUtf8("Печат Избери/Откажи"));
  SelectforPrint1->setObjectName("SelectforPrint1");
  SelectforPrint1->setShortcut(Qt::Key_F5);
  SelectforPrint1->setShortcutContext(Qt::WidgetShortcut);
  connect(SelectforPrint1, &QAction::triggered, this, &TSigAnalyse::SelectforPrint1Click);

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  N1 = PopupMenu3->addAction(QString::fromUtf8("Избери за печат"));
  N1->setObjectName("N1");
  N1->setEnabled(false);

  PopupMenu5 = new QMenu(this);
  PopupMenu5->setObjectName("PopupMenu5");
  Delete3 = PopupMenu5->addAction(QStringLiteral("Delete "));
  Delete3->setObjectName("Delete3");
  connect(PopupMenu5, &QMenu::aboutToShow, this, [this] { Delete3->setText(QString::fromUtf8(kDeletePrintMarksCaption)); });
  connect(Delete3, &QAction::triggered, this, &TSigAnalyse::Delete3Click);

  SpeedButton10 = AddToolButton("SpeedButton10", "Печ.", "Преглед на избраните за печат");
  connect(SpeedButton10, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton10Click);
  connect(CheckBox4, &QCheckBox::clicked, this, &TSigAnalyse::CheckBox4Click);
}

PrintStrips TSigAnalyse::ChosenStrips() {
  PrintStrips strips;
  strips.update = [this](std::int32_t key, std::int32_t value, std::uint8_t mode) {
    return analysis_.viewer().UpdatePrintSelections(key, value, mode);
  };
  strips.seconds = [this](std::int32_t key) {
    const std::uint8_t slot = analysis_.viewer().UpdatePrintSelections(key, 0, zeph::viewer::FindSelection);
    return slot != 0 ? analysis_.viewer().printSelection(slot).length : 0;
  };
  return strips;
}

// F5, "Печат Избери/Откажи": with a span of two picks the strip from the first picked beat is chosen;
// then the beat's print-mark menu opens (or, with one reason only, the beat's own mark toggles).
void TSigAnalyse::SelectforPrint1Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  PrintMarkContext context{s, Review, ChosenStrips()};
  const std::int32_t position = ChooseStrip(context, PrintMenu);
  if (position >= 0) {
    SetStripPosition(position);
    SpeedButton8->setEnabled(true);
  }
  const PrintMenuResult result = BuildPrintMarkMenu(context, PrintMenu);
  if (result == PrintMenuResult::NothingPicked) return;
  if (result == PrintMenuResult::ToggledBeat) {
    RepaintAfterEdit();
    return;
  }
  for (QAction* item : PopupMenu3->actions())
    if (item != N1) PopupMenu3->removeAction(item), item->deleteLater();
  for (int tag = 1; tag < PrintMenu.PrintMenuCount; ++tag) {
    QAction* item = PopupMenu3->addAction(PrintMenu.Captions[static_cast<std::size_t>(tag - 1)]);
    item->setObjectName(QStringLiteral("PrintMark%1").arg(tag));
    connect(item, &QAction::triggered, this, [this, tag] { PrintMarkUnMark(tag); });
  }
  // Beside the strip's start when a strip is being chosen, else where the beat was picked.
  const QRect plot = Chart2->PlotRect();
  QPoint at = lastClick_;
  if (PrintMenu.PrintStripSeconds != 0)
    at.setX(plot.left() + (PrintMenu.PrintStripStart + 2 * s.W() - Review.Strip.Position) / Review.Strip.Decimation);
  PopupMenu3->popup(Chart2->mapToGlobal(at));
}

void TSigAnalyse::PrintMarkUnMark(int tag) {
  PrintMarkContext context{analysis_.Analysis, Review, ChosenStrips()};
  ::zeph::ecganalysis::PrintMarkUnMark(context, PrintMenu, tag);
  RepaintAfterEdit();
}

// After a print mark changed: the marks' row and the selected row, and the strip.
void TSigAnalyse::RepaintAfterEdit() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (Review.PrintMarkMode) RebuildPrintRow(s);
  PaintEventRows();
  SetStripPosition(Review.Strip.Position);
  SpeedButton8->setEnabled(true);
  analysis_.events().AnalysisChanged();
}

// "Print mark": the extreme values of the heart rate and the RR intervals are marked for the report
// (checking again toggles them off); the report's extreme-value box follows.
void TSigAnalyse::CheckBox4Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  Review.SelectedRow = kRowRr;
  s.Rhythm.SelectedRow = kRowRr;
  s.Rhythm.AutoPrintMarks = CheckBox4->isChecked();
  SetAutoPrintMarks(s, kRowRr);
  if (Form6 && Form6->CheckBox6) {
    Form6->CheckBox6->setChecked(CheckBox4->isChecked());
    Form6->CheckBox6->setEnabled(CheckBox4->isChecked());
  }
  PaintEventRow(kRowRr);
  PaintEventRow(kRowFound);
  ScrollBar1Change();
}

// "Преглед на избраните за печат": the last row shows the print marks and the steps go through them.
void TSigAnalyse::SpeedButton10Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  Review.PrintMarkMode = true;
  SelectRowLabel(kRowFound);
  RebuildPrintRow(s);
  PaintEventRow(kRowFound);
  Panel5Caption->setText(QStringLiteral("PRINT sel."));
}

void TSigAnalyse::Delete3Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  DeleteAllPrintMarks(s, ChosenStrips());
  PaintEventRows();
  ScrollBar1Change();
  SpeedButton8->setEnabled(true);
}
