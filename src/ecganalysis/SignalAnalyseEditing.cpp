// The analysis window's class commands on picked and found beats, the start of the similarity search
// and the recount of the whole record.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/review/BeatEditing.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/review/SearchPattern.h"
#include "ecganalysis/review/SimilarSearch.h"
#include "ecganalysis/review/VesGroups.h"
#include "ecganalysis/review/ZoneEditing.h"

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

// A zone dragged on the page view takes the class first; without one the picked beats do.
void TSigAnalyse::ClassCommand(std::uint8_t code) {
  if (!analysis_.Analysis.RecordLoaded || !recordShown_) return;
  AnalysisEngine engine(analysis_.Analysis, analysis_.viewer().sharedFilter());
  const auto dropChosenStrip = [this](std::int32_t start) { analysis_.viewer().UpdatePrintSelections(start, 0, 2); };
  if (ReclassifyZone(engine, Review.ZoneStart, Review.ZoneEnd, code, dropChosenStrip)) {
    RepaintAfterEdit();
    return;
  }
  ApplyBeatClass(code);
}

void TSigAnalyse::ApplyBeatClass(std::uint8_t code) {
  AnalysisEngineState& s = analysis_.Analysis;
  BeatEditHooks hooks;
  hooks.saveAnalysisFile = [this] { SaveAnalysisFile(); };
  hooks.recountEvents = [this] { RecountEvents(); };
  hooks.dropChosenStrip = [this](std::int32_t start) { analysis_.viewer().UpdatePrintSelections(start, 0, 2); };
  hooks.regroupVes = [this](std::int32_t from) {
    GroupVes(analysis_.Analysis, Groups);
    LayoutVesGroups(GroupView, Groups, GroupView.GroupViewRect, analysis_.Analysis.W());
    DrawVesGroupView();
    return ::zeph::ecganalysis::StepVesGroup(analysis_.Analysis, from, static_cast<std::uint16_t>(Review.SelectedVesGroup), true).value_or(from);
  };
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
  analysis_.events().AnalysisChanged();
}

// "Търсене ": the first pick's samples are searched for over the whole record.
void TSigAnalyse::SpeedButton7Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  const bool picked = Review.SelectionCount > 0;
  const int patternLength = PrepareSimilaritySearch(s, Review);
  SpeedButton7->setEnabled(false);
  for (QAction* a : {SearchRobust1, Search1, Searchprecise1}) a->setEnabled(false);
  if (patternLength < kMinSearchPatternSamples) {
    ShowNothingToSearch(picked, patternLength);
    return;
  }
  Search.SearchPosition = 2 * s.W();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowSearchResult(SearchSimilarBeats(s, Review, Search, Review.SelectedChannel == 2 ? 2 : 1));
  QApplication::restoreOverrideCursor();
}
