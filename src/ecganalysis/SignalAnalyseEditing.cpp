// The analysis window's class commands on picked and found beats, the start of the similarity search
// and the recount of the whole record.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/core/AnalysisEngine.h"
#include "ecganalysis/core/BeatEditing.h"
#include "ecganalysis/core/OverviewRows.h"
#include "ecganalysis/core/RhythmPasses.h"
#include "ecganalysis/core/SearchPattern.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

using namespace zeph::ecganalysis;

void TSigAnalyse::NN1Click() { ClassCommand(kCodeNn); }
void TSigAnalyse::VES1Click() { ClassCommand(kCodeVes); }
void TSigAnalyse::SVES1Click() { ClassCommand(kCodeSves); }

// PM beats exist only for a pacemaker patient: the item (and its key) is enabled only then.
void TSigAnalyse::PM1Click() {
  if (PM1->isEnabled()) ClassCommand(kCodePm);
}

void TSigAnalyse::Delete1Click() { ClassCommand(0); }

void TSigAnalyse::ClassCommand(std::uint8_t code) {
  if (!analysis_.Analysis.RecordLoaded || !recordShown_) return;
  ApplyBeatClass(code);
}

void TSigAnalyse::ApplyBeatClass(std::uint8_t code) {
  AnalysisEngineState& s = analysis_.Analysis;
  BeatEditHooks hooks;
  hooks.saveAnalysisFile = [this] { SaveAnalysisFile(); };
  hooks.recountEvents = [this] { RecountEvents(); };
  hooks.dropChosenStrip = [this](std::int32_t start) { analysis_.viewer().UpdatePrintSelections(start, 0, 2); };
  ::zeph::ecganalysis::ApplyBeatClass(s, Review, code, hooks);
  PaintEventRow(kRowFound);
  if (Review.SelectedRow == kRowRr) PaintEventRow(kRowRr);
  ARTEFACT2->setEnabled(false);
  SetStripPosition(Review.Strip.Position);
  SpeedButton8->setEnabled(true);
}

void TSigAnalyse::RecountEvents() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_ || Review.SelectionCount != 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TakeRateLimits();
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  ::zeph::ecganalysis::RecountEvents(engine, 0, s.N, 0);
  PaintEventRows();
  ScrollBar1Change();
  QApplication::restoreOverrideCursor();
}

void TSigAnalyse::SpeedButton7Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  if (PrepareSimilaritySearch(s, Review) > 0) PaintEventRow(kRowFound);
  SpeedButton7->setEnabled(false);
  for (QAction* a : {SearchRobust1, Search1, Searchprecise1}) a->setEnabled(false);
}
