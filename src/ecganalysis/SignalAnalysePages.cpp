// The analysis window's page view: ten rows of the record under the strip (or over the whole window),
// its compression and page scroll bars, the click that moves the strip, the zone dragged with the
// right button, and the playback through the pages.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/review/PageView.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::ecganalysis;

namespace {
constexpr int kPageLeftMargin = 60;   // room for the rows' clock labels
constexpr int kPagePanelWidth = 64;   // Panel3 at the right edge
// The gap above and below the plot and between the plot and Panel3; with the left margin, for
// example, an 800 by 400 Chart3 gets a plot at (60, 4) that is 800 - 60 - 64 - 4 = 672 wide and
// 400 - 8 = 392 high.
constexpr int kPageMargin = 4;
}  // namespace

// Chart3 is created hidden and only SpeedButton12Click shows it; its mouse handlers and Panel3,
// with the compression and page scroll bars, are wired here once.
void TSigAnalyse::BuildPageView() {
  SpeedButton12 = AddToolButton("SpeedButton12", "Стр.", "Преглед по страници");
  connect(SpeedButton12, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton12Click);

  Chart3 = new zeph::platform::PaintBox(this, "Chart3");
  Chart3->hide();
  Chart3->OnPaint = [this] { DrawPageView(); };
  Chart3->OnMouseDown = [this](QMouseEvent* event) {
    // While an override cursor is set, such as the wait cursor of a search or recount, clicks on
    // the page are ignored.
    if (!Pages.PageViewActive || QApplication::overrideCursor()) return;
    const QPoint at = event->position().toPoint();
    const PageGeometry g = PageGeometryNow();
    // The right button starts a zone; OnMouseMove follows its drag and OnMouseUp ends it.
    if (event->button() == Qt::RightButton) {
      ZonePress(Pages, g, at);
      return;
    }
    // A click moves the strip to the clicked sample; not while the page covers the strip.
    if (event->button() != Qt::LeftButton || SpeedButton31->isChecked() || !g.plot.contains(at)) return;
    // PageClick turns the clicked point into a sample from the page anchor, the geometry and the
    // strip's decimation; the strip cursor is switched on before the strip is moved there.
    const std::int64_t position = PageClick(Pages, g, Review.PageAnchor, at, Review.Strip.Decimation);
    showStripCursor_ = true;
    SetStripPosition(static_cast<std::int32_t>(position));
  };
  Chart3->OnMouseMove = [this](QMouseEvent* event) {
    if (ZoneMove(Pages, PageGeometryNow(), event->position().toPoint())) DrawPageView();
  };
  Chart3->OnMouseUp = [this](QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    // ZoneRelease yields nothing when no zone was dragged; otherwise the zone goes into
    // Review.ZoneStart and Review.ZoneEnd, where ClassCommand looks first, and the page is redrawn
    // before PopupMenu2 opens.
    const auto zone = ZoneRelease(Pages, PageGeometryNow(), Review.PageAnchor, analysis_.Analysis.N);
    if (!zone) return;
    Review.ZoneStart = zone->start;
    Review.ZoneEnd = zone->end;
    DrawPageView();
    PopupMenu2->popup(event->globalPosition().toPoint());
  };

  // Panel3 is a child of Chart3, so it is shown and hidden with the page view; PlaceViews keeps it
  // at Chart3's right edge.
  Panel3 = new QFrame(Chart3);
  Panel3->setObjectName("Panel3");
  Panel3->setFrameShape(QFrame::Panel);
  Panel3->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(Panel3);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  SpeedButton31 = new QToolButton(Panel3);
  SpeedButton31->setObjectName("SpeedButton31");
  SpeedButton31->setCheckable(true);
  SpeedButton31->setText(QStringLiteral("▲"));
  SpeedButton31->setToolTip(QString::fromUtf8("Цял екран"));
  connect(SpeedButton31, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton31Click);
  auto label = [&](QLabel*& l, const char* name, const QString& text) {
    l = new QLabel(text, Panel3);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
  };
  label(Label3, "Label3", QStringLiteral("View"));
  label(Label4, "Label4", QString());
  label(Label5, "Label5", QStringLiteral("[min]"));
  label(Label6, "Label6", QStringLiteral("Page"));
  label(Label11, "Label11", QStringLiteral("1"));
  label(Label12, "Label12", QStringLiteral("from"));
  label(Label13, "Label13", QStringLiteral("1"));
  ScrollBar2 = new QScrollBar(Qt::Vertical, Panel3);
  ScrollBar2->setObjectName("ScrollBar2");
  // ScrollBar3 starts with a single page; ScrollBar2Change and GoToPageOf set its range from the
  // page count.
  ScrollBar2->setRange(1, kPageCompressionMax);
  ScrollBar2->setValue(kPageCompressionStart);
  ScrollBar3 = new QScrollBar(Qt::Vertical, Panel3);
  ScrollBar3->setObjectName("ScrollBar3");
  ScrollBar3->setRange(1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton31, Label3, Label4, Label5})
    column->addWidget(w, 0, Qt::AlignHCenter);
  column->addWidget(ScrollBar2, 1, Qt::AlignHCenter);
  for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label11, Label12, Label13}) column->addWidget(w, 0, Qt::AlignHCenter);
  column->addWidget(ScrollBar3, 1, Qt::AlignHCenter);
  connect(ScrollBar2, &QScrollBar::valueChanged, this, &TSigAnalyse::ScrollBar2Change);
  connect(ScrollBar3, &QScrollBar::valueChanged, this, &TSigAnalyse::ScrollBar3Change);
}

PageGeometry TSigAnalyse::PageGeometryNow() const {
  // Each side is kept at least 1, so a chart smaller than its margins still gives a non-empty plot
  // rectangle.
  const QRect plot(kPageLeftMargin, kPageMargin, std::max(Chart3->width() - kPageLeftMargin - kPagePanelWidth - kPageMargin, 1),
                   std::max(Chart3->height() - 2 * kPageMargin, 1));
  // A strip width of 0 is taken as 1.
  return {plot, std::max<int>(Review.Strip.Width, 1), Pages.PageCompression};
}

// The page view and the VES group view lie over the overview rows, under the strip; the page view
// also over the whole window below the tool bar.
void TSigAnalyse::PlaceViews() {
  // With SpeedButton31 checked, the page view starts under Panel1; otherwise both views start two
  // pixels under ScrollBar1.
  const int belowStrip = ScrollBar1->geometry().bottom() + 2;
  const int top = SpeedButton31 && SpeedButton31->isChecked() ? Panel1->height() : belowStrip;
  if (Chart3) Chart3->setGeometry(0, top, width(), std::max(height() - top, 1));
  if (Chart4) Chart4->setGeometry(0, belowStrip, width(), std::max(height() - belowStrip, 1));
  // Placed after Chart3 is resized, so the panel uses Chart3's new width and height.
  if (Panel3) Panel3->setGeometry(Chart3->width() - kPagePanelWidth, 0, kPagePanelWidth, Chart3->height());
  if (Chart3 && Chart3->isVisible()) DrawPageView();
}

void TSigAnalyse::DrawPageView() {
  const AnalysisEngineState& s = analysis_.Analysis;
  zeph::platform::Canvas& canvas = Chart3->Canvas;
  // The canvas follows the chart's size on every draw; with no record shown, only the cleared
  // background is drawn.
  canvas.resize(Chart3->size());
  canvas.Clear(palette().color(QPalette::Window));
  const PageGeometry g = PageGeometryNow();
  Pages.PageRect = g.plot;
  // Pages.PageRect is updated on every draw, whether or not a page is drawn.
  if (s.RecordLoaded && recordShown_) DrawPage(canvas, s, Pages, g, Review.PageAnchor, logicalDpiX());
  Chart3->update();
}

void TSigAnalyse::SpeedButton12Click() {
  // A second click only hides the page view; the zone and the page state are left as they are.
  if (Pages.PageViewActive) {
    Pages.PageViewActive = false;
    Chart3->hide();
    return;
  }
  if (!analysis_.Analysis.RecordLoaded || !recordShown_) return;
  // A zone left from before is dropped; the page view is raised over the VES group view, which is
  // hidden and stops stepping; ScrollBar2Change then counts the pages and moves the strip.
  DropZone(Pages);
  PlaceViews();
  Chart3->show();
  Chart3->raise();
  Pages.PageViewActive = true;
  Chart4->hide();
  GroupView.GroupViewHidden = true;
  Review.VesGroupStepping = false;
  ScrollBar2Change();
}

// The page view over the whole window (down) or under the strip (up).
void TSigAnalyse::SpeedButton31Click() {
  // The page cursor is cleared only when the view goes to the whole window, and CheckBox4 is
  // hidden there.
  if (SpeedButton31->isChecked()) Pages.PageCursor.reset();
  CheckBox4->setVisible(!SpeedButton31->isChecked());
  PlaceViews();
  Cancel1Click();
}

// The page compression: P samples a page column; the page count follows and the page is shown again.
void TSigAnalyse::ScrollBar2Change() {
  const AnalysisEngineState& s = analysis_.Analysis;
  // Label4 shows the minutes a page spans at this compression and strip width.
  Label4->setText(QString::number(PageMinutesLabel(ScrollBar2->value(), Review.Strip.Width)));
  Review.PageAnchor = static_cast<std::int32_t>(ChangePageCompression(Pages, ScrollBar2->value(), s.N, Review.Strip.Width));
  // Signals are blocked so that setting the range and the value does not run ScrollBar3Change,
  // which could replace the anchor just computed.
  ScrollBar3->blockSignals(true);
  ScrollBar3->setRange(1, Pages.PageCount);
  ScrollBar3->setValue(Pages.PageNumber);
  ScrollBar3->blockSignals(false);
  Label11->setText(QString::number(Pages.PageNumber));
  Label13->setText(QString::number(Pages.PageCount));
  SetStripPosition(Review.PageAnchor);
}

// The page number: page p starts p - 1 pages into the record (unless the strip was just dragged).
void TSigAnalyse::ScrollBar3Change() {
  const AnalysisEngineState& s = analysis_.Analysis;
  const std::int64_t start = ChangePageNumber(Pages, ScrollBar3->value(), s.N, Review.Strip.Width);
  Label11->setText(QString::number(Pages.PageNumber));
  Label13->setText(QString::number(Pages.PageCount));
  // After the strip has been dragged, one page change keeps the anchor and only clears the flag;
  // the page start becomes the anchor only while the page view is shown.
  if (!Pages.StripScrolled && Pages.PageViewActive) Review.PageAnchor = static_cast<std::int32_t>(start);
  Pages.StripScrolled = false;
  SetStripPosition(Review.PageAnchor);
}

void TSigAnalyse::GoToPageOf(std::int64_t sample) {
  const PageGeometry g = PageGeometryNow();
  // The page count is computed again from the record length and the current geometry before the
  // sample's page is looked up.
  Pages.PageCount = PageCountOf(analysis_.Analysis.N, g);
  ScrollBar3->blockSignals(true);
  ScrollBar3->setRange(1, Pages.PageCount);
  ScrollBar3->blockSignals(false);
  const std::int32_t page = PageOfSample(sample, g, Pages.PageCount);
  // setValue emits no change when the page is already shown, so ScrollBar3Change is called
  // directly to move the strip all the same.
  if (ScrollBar3->value() != page) ScrollBar3->setValue(page);
  else ScrollBar3Change();
}

// The playback reached the last page.
void TSigAnalyse::EndOfPages() {
  // Playback is stopped and Timer2 halted before the modal message, so no further tick runs while
  // it is open.
  Review.EventPlayOn = false;
  Timer2->stop();
  LoadPlayGlyph(false);
  zeph::platform::MessageBoxA(QString::fromLatin1(kEndOfFileText), QString::fromLatin1(kEndOfFileCaption),
                              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
}
