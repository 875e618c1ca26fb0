// The analysis window's ECG strip: the redraw from the scroll bar's position with the annotations over
// it, the picks made by clicking on it, its editing menu and the jump to a typed sample.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/review/PrintMarkMenu.h"
#include "ecganalysis/review/PaperGrid.h"
#include "ecganalysis/review/StripAnnotations.h"
#include "ecganalysis/review/StripRender.h"
#include "ecganalysis/review/StripSelection.h"

#include <QApplication>
#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

using namespace zeph::ecganalysis;

void TSigAnalyse::BuildStrip() {
  Chart2 = new EcgStripChart(this);
  Chart2->OnMouseDown = [this](QMouseEvent* event) { Chart2MouseDown(event); };
  Chart2->OnMouseMove = [this](QMouseEvent* event) { StripMouseMove(event); };
  Chart2->OnMouseUp = [this](QMouseEvent* event) { StripMouseUp(event); };
  // With DragState 2 the overlay draws the caliper's four sides, the 0-1 and 2-3 sides each
  // reaching 30 pixels past their end corner in the drag's direction: p0.x 10, p1.x 50 gives a
  // line to x 80.
  Chart2->OnOverlay = [this](QPainter& painter) {
    // The caliper being dragged: from the press point past the current corner and back.
    if (Caliper.DragState != 2) return;
    const auto& p = Review.CaliperPoints;
    painter.setPen(QColor(0xA7, 0x70, 0xF0));
    painter.drawLine(p[0], QPoint(p[1].x() + (p[1].x() >= p[0].x() ? 30 : -30), p[1].y()));
    painter.drawLine(p[1], p[2]);
    painter.drawLine(p[2], QPoint(p[3].x() + (p[3].x() >= p[2].x() ? 30 : -30), p[3].y()));
    painter.drawLine(p[3], p[0]);
  };
  Chart2->OnResize = [this] {
    if (!recordShown_) return;
    // A resize recomputes the strip width and the scroll maximum from N, then redraws at the
    // current position.
    Review.Strip.Width = static_cast<std::uint16_t>(Chart2->PlotRect().width());
    Review.UpdateScrollMax(analysis_.Analysis.N);
    ScrollBar1->setRange(kStripScrollMin, Review.ScrollMax);
    ScrollBar1Change();
  };
  ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
  ScrollBar1->setObjectName("ScrollBar1");
  // An empty range until a record sets the real one.
  ScrollBar1->setRange(kStripScrollMin, kStripScrollMin);
  ScrollBar1->setSingleStep(10);
  // Every value change redraws the strip; SetStripPosition relies on this.
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int position) {
    Review.Strip.Position = position;
    ScrollBar1Change();
  });
  // Dragged by the user: the page view starts from the new place, its next page change keeps it.
  connect(ScrollBar1, &QScrollBar::actionTriggered, this, [this] {
    Pages.StripScrolled = true;
    Review.PageAnchor = ScrollBar1->sliderPosition();
    Pages.PageCursor.reset();
  });
  CheckBox4 = new QCheckBox(QStringLiteral("Print mark"), this);
  CheckBox4->setObjectName("CheckBox4");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  // The field accepts only non-negative 32-bit sample numbers.
  Edit1->setValidator(new QIntValidator(0, INT32_MAX, Edit1));
  Edit1->hide();
  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setObjectName("SpeedButton4");
  SpeedButton4->hide();
  connect(SpeedButton4, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton4Click);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // Adds one editing-menu item with its name, shortcut and handler.
  auto item = [this](QAction*& action, const char* name, const char* text, QKeySequence key, void (TSigAnalyse::*handler)()) {
    action = PopupMenu1->addAction(QString::fromUtf8(text));
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);  // the window's key handler carries out the keys
    connect(action, &QAction::triggered, this, handler);
  };
  item(NN1, "NN1", "&NN", Qt::Key_N, &TSigAnalyse::NN1Click);
  item(VES1, "VES1", "&VES", Qt::Key_V, &TSigAnalyse::VES1Click);
  item(SVES1, "SVES1", "SVES", {}, &TSigAnalyse::SVES1Click);
  item(PM1, "PM1", "&PM", Qt::Key_P, &TSigAnalyse::PM1Click);
  item(Delete1, "Delete1", "Изтрий", Qt::Key_Delete, &TSigAnalyse::Delete1Click);
  PopupMenu1->addSeparator();
  // All three search items start on SpeedButton7Click; BuildSearchTools later disconnects them and
  // reconnects each with its mode, so it must run after this.
  item(SearchRobust1, "SearchRobust1", "Търсене Грубо", {}, &TSigAnalyse::SpeedButton7Click);
  item(Search1, "Search1", "Търсене Нормално", {}, &TSigAnalyse::SpeedButton7Click);
  item(Searchprecise1, "Searchprecise1", "Търсене Прецизно", {}, &TSigAnalyse::SpeedButton7Click);
  ARTEFACT2 = PopupMenu1->addAction(QString::fromUtf8("Артефакт"));
  ARTEFACT2->setObjectName("ARTEFACT2");
  // These stay disabled until a click on the strip enables the search items.
  for (QAction* a : {SearchRobust1, Search1, Searchprecise1, ARTEFACT2}) a->setEnabled(false);
}

void TSigAnalyse::SetStripPosition(std::int32_t position) {
  // setValue redraws through valueChanged, but only when the value differs, so the direct call
  // makes every position change redraw exactly once.
  Review.Strip.Position = ClampStripPosition(Review, position);
  if (ScrollBar1->value() != Review.Strip.Position) ScrollBar1->setValue(Review.Strip.Position);  // redraws
  else ScrollBar1Change();
}

AnnotationContext TSigAnalyse::StripContext() const {
  const AnalysisEngineState& s = analysis_.Analysis;
  return {Chart2->PlotRect(), recordShown_ && s.RecordLoaded, {s.RecordStartHour, s.RecordStartMinute},
          ScreenTextMetrics(Chart2->TextScale())};
}

void TSigAnalyse::ScrollBar1Change() {
  AnalysisEngineState& s = analysis_.Analysis;
  const AnnotationContext context = StripContext();
  const bool shown = context.recordShown;
  // The paper grid is scaled by the screen's logical DPI.
  const double ppi = logicalDpiX();
  Chart2->Render([&](QImage& picture) {
    QPainter painter(&picture);
    DrawPaperGrid(painter, context.plot, ppi);
    // The grid is always drawn; the traces only while a record is shown.
    if (shown)
      DrawStripTraces(painter, context.plot, LayOutStripBands(context.plot, context.metrics),
                      {s.Channel1, s.Channel2, s.MarkStream}, Review);
    const StripAnnotations annotations = AnnotateStrip(s, Review, context);
    DrawStripAnnotations(painter, annotations, context.metrics.scale);
    const PrintStrips strips = ChosenStrips();
    for (const auto& [x, beat] : annotations.printMarks)
      DrawPrintMarkLabels(painter, x, context.plot.top(), s.MarkStream, beat, strips);
    if (showStripCursor_) {
      // The sample clicked on the page stands in the strip's middle.
      const int x = context.plot.left() + context.plot.width() / 2;
      painter.setPen(QPen(QColor(255, 128, 0), 1, Qt::DashLine));
      painter.drawLine(x, context.plot.top() + 5, x, context.plot.bottom() - 5);
      // The flag is cleared in the draw, so the dashed cursor appears on one redraw only.
      showStripCursor_ = false;
    }
  });
  // The rows' cursor follows the strip's position on every redraw.
  if (Review.Strip.Position != Review.RowCursorPos) Review.RowCursorPos = Review.Strip.Position;
  DrawRowCursor();
  if (Pages.PageViewActive) DrawPageView();
}

void TSigAnalyse::Chart2MouseDown(QMouseEvent* event) {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!recordShown_ || !s.RecordLoaded) return;
  const Qt::MouseButton button = event->button();
  const QPoint at = event->position().toPoint();
  // The middle button deletes the picks when any exist, even while the wait cursor is up.
  if (button == Qt::MiddleButton && Review.SelectionCount > 0) {
    Delete1Click();
    return;
  }
  // Clicks are ignored while a wait cursor is up.
  if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor) return;
  // In measure mode a press starts the caliper instead of a pick, with the right button flagged.
  if (Review.MeasureMode) {
    CaliperPress(Review, Caliper, at, button == Qt::RightButton);
    return;
  }
  SpeedButton7->setEnabled(true);
  for (QAction* a : {SearchRobust1, Search1, Searchprecise1}) a->setEnabled(true);
  Review.SearchEnabled = true;
  // The field shows the sample under the click: x 110 with the plot's left at 10 and position 2000
  // gives 2100.
  if (Edit1->isVisible()) Edit1->setText(QString::number(at.x() + Review.Strip.Position - Chart2->PlotRect().left()));
  if (button == Qt::RightButton) {
    PopupMenu1->popup(event->globalPosition().toPoint());
    return;
  }
  if (Review.MeasureMode) return;
  const QRect plot = Chart2->PlotRect();
  lastClick_ = at;
  // Channel 0 means the click fell outside both channels' bands.
  const std::uint8_t channel = ChannelOfBackgroundClick(at.y(), plot);
  if (channel == 0 || !plot.contains(at)) return;
  const PickOutcome outcome = PickOnStrip(s, Review, at.x(), channel, plot);
  if (outcome == PickOutcome::NoFreeSample)
    StatusPanel0->setText(QString::fromUtf8("Няма свободна точка за маркиране в избраната зона"));
  else if (outcome == PickOutcome::Full)
    StatusPanel0->setText(QString::fromUtf8("Избрани са 50 зони: приложете команда преди следващ избор"));
  // PickOnStrip may change SearchEnabled and ArtefactItemEnabled, so the items follow its result.
  SpeedButton7->setEnabled(Review.SearchEnabled);
  for (QAction* a : {SearchRobust1, Search1, Searchprecise1}) a->setEnabled(Review.SearchEnabled);
  ARTEFACT2->setEnabled(Review.ArtefactItemEnabled);
  ScrollBar1Change();
}

void TSigAnalyse::SpeedButton4Click() {
  bool ok = false;
  // Empty or non-numeric text fails toInt and leaves the strip where it is.
  const int sample = Edit1->text().trimmed().toInt(&ok);
  if (!ok) {
    StatusPanel0->setText(QString::fromUtf8("Невалиден номер на отчет: ") + Edit1->text());
    return;
  }
  Review.GotoMarkPending = true;
  // The sample lands a quarter of the plot from the left: sample 10000 on an 800-pixel plot asks
  // for position 9800, which the clamp may still move near the record's ends.
  SetStripPosition(sample - Chart2->PlotRect().width() / 4);
}

void TSigAnalyse::StripMouseMove(QMouseEvent* event) {
  // The strip repaints only when CaliperMove reports a change.
  if (CaliperMove(Review, Caliper, event->position().toPoint())) Chart2->update();
}

// The release: after a right-button drag the strip shows the caliper; with beats picked the right
// button opens the editing menu.
void TSigAnalyse::StripMouseUp(QMouseEvent* event) {
  if (!Review.MeasureMode) return;
  // DragButton 1 is taken as the right button.
  const bool right = Caliper.DragButton == 1;
  if (right && Review.SelectionCount > 0) PopupMenu1->popup(event->globalPosition().toPoint());
  // The strip redraws when CaliperRelease returns true and the drag was made with the right
  // button.
  if (CaliperRelease(Caliper) && right) ScrollBar1Change();
}
