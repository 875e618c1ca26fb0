// The analysis window's bottom charts and dominant beats: the heart-rate trend in Chart1 with its
// cursor and click, the RR histogram and scatter in Chart5, and the dominant VES panel.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/review/DominantPanel.h"
#include "ecganalysis/review/HeartRateCharts.h"
#include "ecganalysis/review/OverviewRows.h"
#include "platform/PaintBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::ecganalysis;

namespace {
const QColor kChartBackground{223, 239, 253};
constexpr int kBoxMargin = 2;  // the margin round the line boxes beside the heart-rate trend

// Clears a chart's picture to the charts' background and frames its plot, which it returns.
QRect ClearChart(zeph::platform::PaintBox& chart) {
  zeph::platform::Canvas& canvas = chart.Canvas;
  canvas.resize(chart.size());
  canvas.Clear(kChartBackground);
  const QRect plot = QRect(QPoint(0, 0), chart.size()).adjusted(4, 4, -4, -4);
  canvas.pen = zeph::platform::Pen{Qt::gray};
  canvas.brush.style = zeph::platform::BrushStyle::Clear;
  canvas.Rectangle(plot.left(), plot.top(), plot.left() + plot.width(), plot.top() + plot.height());
  return plot;
}
}  // namespace

void TSigAnalyse::BuildCharts(QVBoxLayout* layout) {
  auto* bottom = new QHBoxLayout();
  bottom->setSpacing(2);
  bottomRow_ = bottom;
  Panel6 = new QFrame(this);
  Panel6->setObjectName("Panel6");
  auto* boxes = new QVBoxLayout(Panel6);
  auto box = [&](QCheckBox*& b, const char* name, const char* text) {
    b = new QCheckBox(QString::fromLatin1(text), Panel6);
    b->setObjectName(name);
    b->setChecked(true);
    boxes->addWidget(b);
    connect(b, &QCheckBox::clicked, this, &TSigAnalyse::SpeedButton11Click);
  };
  box(CheckBox1, "CheckBox1", "Max");
  box(CheckBox3, "CheckBox3", "Avr");
  box(CheckBox2, "CheckBox2", "Min");
  boxes->addStretch();
  Chart1 = new BarChart(this);
  Chart1->OnMouseDown = [this](QPoint at) { Chart1Click(at); };
  Panel7 = new QFrame(this);
  Panel7->setObjectName("Panel7");
  auto* rr = new QVBoxLayout(Panel7);
  rr->setContentsMargins(0, 0, 0, 0);
  Chart5 = new zeph::platform::PaintBox(Panel7, "Chart5");
  Chart5->OnPaint = [this] { PaintRrChart(); };
  rr->addWidget(Chart5);
  Panel7->hide();
  bottom->addWidget(Panel6);
  bottom->addWidget(Chart1, 1);
  bottom->addWidget(Panel7);
  layout->addLayout(bottom);
  SizeBottomCharts(LowerPanelSizes{});

  SpeedButton11 = AddToolButton("SpeedButton11", "СЧ", "Трендове на СЧ");
  connect(SpeedButton11, &QToolButton::clicked, this, [this] {
    Panel7->hide();
    Panel6->show();
    SpeedButton11Click();
  });
  SpeedButton17 = AddToolButton("SpeedButton17", "RR", "Хистограма на RR интервали");
  connect(SpeedButton17, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton17Click);
  SpeedButton18 = AddToolButton("SpeedButton18", "RR/RR", "Анализ на последователните интервли");
  connect(SpeedButton18, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton18Click);
  SpeedButton30 = AddToolButton("SpeedButton30", "VES", "Доминантен VES");
  connect(SpeedButton30, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton30Click);
}

void TSigAnalyse::SizeBottomCharts(const LowerPanelSizes& sizes) {
  Chart1->setFixedHeight(sizes.chartHeight);
  Chart5->setFixedSize(sizes.rrChartWidth, sizes.chartHeight);
  // Beside a chart lower than they stand apart, the line boxes close up.
  QLayout* boxes = Panel6->layout();
  boxes->setSpacing(-1);
  boxes->setContentsMargins(kBoxMargin, kBoxMargin, kBoxMargin, kBoxMargin);
  if (boxes->minimumSize().height() <= sizes.chartHeight) return;
  boxes->setSpacing(0);
  boxes->setContentsMargins(kBoxMargin, 0, kBoxMargin, 0);
}

// "Трендове на СЧ" and the "Max", "Avr", "Min" boxes: the heart-rate trend over the whole record.
void TSigAnalyse::SpeedButton11Click() {
  const AnalysisEngineState& s = analysis_.Analysis;
  TrendShown = true;
  zeph::platform::Canvas canvas(Chart1->size(), kChartBackground);
  const QRect plot = Chart1->PlotRect();
  canvas.pen.color = Qt::gray;
  canvas.brush.style = zeph::platform::BrushStyle::Clear;
  canvas.Rectangle(plot.left(), plot.top(), plot.left() + plot.width(), plot.top() + plot.height());
  if (s.RecordLoaded && recordShown_) {
    const int columns = std::max(static_cast<int>(s.Rhythm.HrColumnMax.size()) - 10, 1);
    const TrendAxis axis = TrendAxisRange(s.Rhythm, columns);
    DrawTrend(canvas, plot, s.Rhythm, columns, {CheckBox1->isChecked(), CheckBox3->isChecked(), CheckBox2->isChecked()},
              axis, TrendCursorX);
    canvas.fontColor = Qt::black;
    canvas.TextOut(4, plot.top(), QString::number(axis.maximum));
    canvas.TextOut(4, plot.top() + plot.height() - canvas.TextHeight({}), QString::number(axis.minimum));
  }
  Chart1->ShowPicture(canvas.image());
}

// A click on the bottom chart moves the strip, the page and the cursor to the clicked column.
void TSigAnalyse::Chart1Click(QPoint at) {
  const AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  const QRect plot = Chart1->PlotRect();
  TrendCursorX = at.x() - plot.left();
  const int columns = std::max(static_cast<int>(s.Rhythm.HrColumnMax.size()) - 10, 1);
  const std::int64_t position = TrendClickPosition(TrendCursorX, plot.width(), columns, s.SamplesPerRowPixel);
  SetStripPosition(static_cast<std::int32_t>(std::min<std::int64_t>(position, INT32_MAX)));
  Review.PageAnchor = Review.Strip.Position;
  GoToPageOf(position);
  if (TrendShown) SpeedButton11Click();
  else ShowRowHistogram(Review.SelectedRow);
}

void TSigAnalyse::SpeedButton17Click() {
  RrHistogramShown = true;
  Panel6->hide();
  Panel7->show();
  PaintRrChart();
}

void TSigAnalyse::SpeedButton18Click() {
  RrHistogramShown = false;
  Panel6->hide();
  Panel7->show();
  PaintRrChart();
}

// Chart5 from the marks as they are now: the RR histogram of the last rhythm pass, or every beat's RR
// against the one before.
void TSigAnalyse::PaintRrChart() {
  const AnalysisEngineState& s = analysis_.Analysis;
  const QRect plot = ClearChart(*Chart5);
  if (s.RecordLoaded && recordShown_) {
    if (RrHistogramShown) DrawRrHistogram(Chart5->Canvas, plot, s.Rhythm.RrHistogram);
    else DrawRrScatter(Chart5->Canvas, plot, RrScatterPairs(s.MarkStream));
  }
  Chart5->update();
}

// Chart6 from its series as the last step to an event left them.
void TSigAnalyse::PaintPatternChart() {
  const QRect plot = ClearChart(*Chart6);
  DrawPatternChart(Chart6->Canvas, plot, PatternChart);
  Chart6->update();
}

// "Доминантен VES": the dominant shapes of the confirmed VES of both channels.
void TSigAnalyse::SpeedButton30Click() { ShowDominantPanel(kTemplateKindVes); }

// The dominant beat panel of the sinus beats or of the VES, built anew for both channels.
void TSigAnalyse::ShowDominantPanel(int kind) {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  Panel9->adjustSize();
  Panel9->move(DominantPanelPosition(size(), Panel9->size()));
  Panel9->show();
  Panel9->raise();
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  BuildDominantPanel(engine, kind);
  PaintTemplates();
}
