// The analysis window's similar-beat search: the three tolerances of the editing menu (F1, F2, F3),
// the result in the last overview row, and the detail panel with the search that goes on from where
// it stopped and the pattern chart.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/SimilarSearch.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::ecganalysis;

namespace {
constexpr int kPatternChartWidth = 220;
constexpr int kPatternChartHeight = 124;
}  // namespace

void TSigAnalyse::BuildSearchTools() {
  const std::pair<QAction*, SearchMode> items[] = {
      {SearchRobust1, SearchMode::Robust}, {Search1, SearchMode::Normal}, {Searchprecise1, SearchMode::Precise}};
  int key = Qt::Key_F1;
  for (auto [item, mode] : items) {
    disconnect(item, &QAction::triggered, this, nullptr);
    connect(item, &QAction::triggered, this, [this, mode = mode] { Search1Click(mode); });
    item->setShortcut(key++);
  }

  // The search's detail beside the bottom charts: the search going on from where it stopped, where
  // that is, and the pattern beside the event each forward step goes to.
  Panel8 = new QFrame(this);
  Panel8->setObjectName("Panel8");
  auto* detail = new QVBoxLayout(Panel8);
  detail->setContentsMargins(0, 0, 0, 0);
  detail->setSpacing(1);
  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  SpeedButton28 = new QToolButton(Panel8);
  SpeedButton28->setObjectName("SpeedButton28");
  SpeedButton28->setText(QStringLiteral(">>"));
  SpeedButton28->setToolTip(QString::fromUtf8("Търсене напред"));
  SpeedButton28->setAutoRaise(true);
  connect(SpeedButton28, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton28Click);
  Edit4 = new QLineEdit(Panel8);
  Edit4->setObjectName("Edit4");
  Edit4->setReadOnly(true);
  Edit4->setFixedWidth(70);
  row->addWidget(SpeedButton28);
  row->addWidget(Edit4);
  row->addStretch(1);
  Chart6 = new zeph::platform::PaintBox(Panel8, "Chart6");
  Chart6->setFixedSize(kPatternChartWidth, kPatternChartHeight);
  Chart6->OnPaint = [this] { PaintPatternChart(); };
  detail->addLayout(row);
  detail->addWidget(Chart6);
  bottomRow_->addWidget(Panel8);
  Panel8->hide();
}

// "Търсене Грубо", "Търсене Нормално", "Търсене Прецизно" (F1, F2, F3): the search with the tolerance
// of the item, while a pick offers a pattern.
void TSigAnalyse::Search1Click(SearchMode mode) {
  if (!SearchRobust1->isEnabled()) return;
  Search.Mode = mode;
  SpeedButton7Click();
}

// The search goes on from where the last one stopped, on channel 1.
void TSigAnalyse::SpeedButton28Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  Review.SelectedChannel = 1;
  ShowSearchResult(SearchSimilarBeats(s, Review, Search, 1));
}

void TSigAnalyse::ShowSearchResult(const SearchOutcome& outcome) {
  Panel8->show();
  // The pattern of this search waits for the next forward step to an event.
  PatternChart = SearchPatternChart{};
  PaintPatternChart();
  Edit4->setText(outcome.endOfFile ? QString::fromLatin1(kSearchEndOfFile)
                                   : QString::number(analysis_.Analysis.Channel1CandidateCount));
  if (Review.VesGroupStepping) Panel5Caption->setText(QStringLiteral("Founded ") + QString::number(outcome.found));
  StatusPanel0->setText(FoundStatusText(outcome.found));
  Review.PrintMarkMode = false;
  Review.SelectedRowKey = kCodeFound;
  PaintEventRow(kRowFound);
  ScrollBar1Change();
}

// The search had no pattern to look for: the status bar says so beside the count, and why.
void TSigAnalyse::ShowNothingToSearch(bool picked, int patternLength) {
  QString why;
  if (!picked)
    why = byLanguage("няма избран удар: изберете удар върху лентата", "no beat is picked: pick one on the strip");
  else if (patternLength == 0)
    why = byLanguage("избраният удар не е на лентата: върнете се до него или изберете отново",
                     "the picked beat is not on the strip: scroll back to it or pick again");
  else
    why = byLanguage("на лентата е видима твърде малка част от избрания удар",
                     "too little of the picked beat is on the strip");
  StatusPanel0->setText(FoundStatusText(0) + QStringLiteral(" - ") + why);
  PaintEventRow(kRowFound);
}
