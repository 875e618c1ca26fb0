// GR1's event strip handlers (a click jumps GR1 to its place in the record, two double clicks choose a
// range) and the search-settings panel with the level template of the beat under the cursor.
#include "eventreview/EventReviewMainForm.h"
#include "eventreview/core/BeatEditing.h"
#include "eventreview/core/EventStrip.h"
#include "eventreview/core/SearchSettings.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

// DrawTemplateChart spans centre - 60 to centre + 59, 120 samples in all.
constexpr int kChartSpan = 60;  // samples shown on either side of the template's centre

// The position is set after the range, so it is kept within the bar's own minimum and maximum.
QScrollBar* ScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int minimum, int maximum,
                      int position, QRect at) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(name);
  bar->setRange(minimum, maximum);
  bar->setValue(position);
  bar->setGeometry(at);
  return bar;
}

// Display fields for the two template limits; only code writes them.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name, QRect at) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setGeometry(at);
  return edit;
}

// Any button other than right or middle maps to Left.
zeph::eventreview::StripButton StripButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return zeph::eventreview::StripButton::Right;
  if (button == Qt::MiddleButton) return zeph::eventreview::StripButton::Middle;
  return zeph::eventreview::StripButton::Left;
}

}  // namespace

// Builds the search-settings panel once, at fixed geometry. LabeledEdit1 shows the similarity
// value and is rewritten from ScrollBar2 on each change and when the navigator opens.
void EventReviewMainForm::BuildSearchSettings() {
  QFrame* panel = Gr1.Panel3;
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  panel->resize(332, 236);
  Gr1.Label1->setGeometry(8, 4, 290, 18);
  Gr1.LabeledEdit1Label->setGeometry(8, 26, 200, 16);
  Gr1.Label2->setGeometry(8, 80, 250, 16);
  SearchPanel.SpeedButton2 = new QToolButton(panel);
  SearchPanel.SpeedButton2->setObjectName("SpeedButton2");
  SearchPanel.SpeedButton2->setText(QString::fromUtf8("×"));
  SearchPanel.SpeedButton2->setGeometry(306, 3, 22, 20);
  SearchPanel.LabeledEdit1 = new QLineEdit("100", panel);
  SearchPanel.LabeledEdit1->setObjectName("LabeledEdit1");
  SearchPanel.LabeledEdit1->setMaxLength(3);
  SearchPanel.LabeledEdit1->setReadOnly(true);
  QFont large = SearchPanel.LabeledEdit1->font();
  large.setPointSize(16);
  large.setBold(true);
  large.setCapitalization(QFont::AllUppercase);
  SearchPanel.LabeledEdit1->setFont(large);
  SearchPanel.LabeledEdit1->setGeometry(8, 44, 64, 32);
  // Similarity runs 70 to 100 and starts at 95; every value fits the uint8 SimilarityFactor.
  SearchPanel.ScrollBar2 = ScrollBar(panel, "ScrollBar2", Qt::Horizontal, 70, 100, 95, QRect(80, 52, 170, 18));
  SearchPanel.Chart1 = new zeph::platform::PaintBox(panel, "Chart1");
  SearchPanel.Chart1->OnPaint = [this] { DrawTemplateChart(); };
  SearchPanel.Chart1->setGeometry(8, 100, 262, 128);
  // Both limits run 0 to 30 and start at 15. The up limit goes through UpLimitOf before use, while
  // the down limit is used as the bar gives it.
  SearchPanel.SBUpLimit = ScrollBar(panel, "SBUpLimit", Qt::Vertical, 0, 30, 15, QRect(278, 100, 18, 128));
  SearchPanel.SBDnLimit = ScrollBar(panel, "SBDnLimit", Qt::Vertical, 0, 30, 15, QRect(304, 100, 18, 128));
  SearchPanel.Edit2 = ReadOnlyEdit(panel, "Edit2", QRect(274, 74, 26, 22));
  SearchPanel.Edit3 = ReadOnlyEdit(panel, "Edit3", QRect(302, 74, 26, 22));
  QObject::connect(SearchPanel.SpeedButton2, &QToolButton::clicked, panel, [this] { SettingsSpeedButton2Click(); });
  QObject::connect(SearchPanel.ScrollBar2, &QScrollBar::valueChanged, panel, [this] { ScrollBar2Change(); });
  QObject::connect(SearchPanel.SBUpLimit, &QScrollBar::valueChanged, panel, [this] { SBUpLimitChange(); });
  QObject::connect(SearchPanel.SBDnLimit, &QScrollBar::valueChanged, panel, [this] { SBDnLimitChange(); });
}

// The strip's handlers in the order its user sees them (zeph::eventreview::StripHandlersFor): a Qt
// double click runs the mouse-down of its second press before the double-click handler.
void EventReviewMainForm::ConnectStrip() {
  // The press is kept in stripPress_ because the double-click handler has no position of its own;
  // it replays that press first. A release counts as a click only inside the strip's rectangle.
  zeph::platform::PaintBox* strip = Gr1.PaintBox2;
  strip->OnPaint = [this] { PaintBox2Paint(); };
  strip->OnMouseDown = [this](QMouseEvent* e) {
    stripPress_ = {e->button(), static_cast<int>(e->position().x())};
    PaintBox2MouseDown(stripPress_.first, stripPress_.second);
  };
  strip->OnMouseUp = [this](QMouseEvent* e) {
    if (Gr1.PaintBox2->rect().contains(e->position().toPoint())) PaintBox2Click();
  };
  strip->OnDblClick = [this] {
    PaintBox2MouseDown(stripPress_.first, stripPress_.second);
    PaintBox2DblClick();
  };
}

// Draws the strip from GR1's size, the report's night span and the chosen range. Then it draws the
// ticks of the navigator's class and hides Panel4 on every repaint.
void EventReviewMainForm::PaintBox2Paint() {
  zeph::eventreview::StripView strip;
  strip.gr1Size = viewer().graphView().GrBufferSize[1];
  const std::array<std::int32_t, 2> night = report().nightSpan();
  strip.nightStart = night[0];
  strip.nightEnd = night[1];
  strip.selStart = StripSelStart;
  strip.selEnd = StripSelEnd;
  zeph::eventreview::RepaintStrip(Gr1.PaintBox2->Canvas, strip, StripScale, StripPenColor);
  // The chosen class's ticks stay on the strip through its repaints (a range chosen, a resize).
  const std::optional<zeph::eventreview::EventClass> c =
      navigatorShown() ? zeph::eventreview::StripClass(ComboBox1->currentText(), LanguageIndex) : std::nullopt;
  // Ticks are drawn only while the navigator is shown and its class is not of the Extreme kind.
  // The pen goes back to StripPenColor afterwards.
  if (c && c->kind != zeph::eventreview::EventClass::Kind::Extreme) {
    strip.marks = EventMarks;
    Gr1.PaintBox2->Canvas.pen.color = c->color;
    zeph::eventreview::DrawStripTicks(&Gr1.PaintBox2->Canvas, strip, *c);
    Gr1.PaintBox2->Canvas.pen.color = StripPenColor;
  }
  Gr1.PaintBox2->update();
  Gr1.Panel4->hide();
}

// Each cursor position is drawn, then GR1 scrolls to the matching scrollTo entry when there is
// one. A refresh repaints once, right after the first cursor, or on its own when there is no
// cursor. For example, two cursors, one scroll and a refresh give cursor 0, scroll, repaint,
// cursor 1.
void EventReviewMainForm::ApplyStripEffects(const zeph::eventreview::StripEffects& e) {
  for (std::size_t i = 0; i < e.cursorAt.size(); ++i) {
    DrawStripCursor(e.cursorAt[i]);
    if (i < e.scrollTo.size()) viewer().setScrollPosition(1, e.scrollTo[i]);
    if (i == 0 && e.refresh) PaintBox2Paint();
  }
  if (e.cursorAt.empty() && e.refresh) PaintBox2Paint();
  if (e.armSpeedStep) viewer().SpeedButton3Click();
  if (e.clearPicks) viewer().DropPickedBeats();
}

// The width passed is Gr1.Panel1's, while the double click passes the strip's own width.
void EventReviewMainForm::PaintBox2MouseDown(Qt::MouseButton button, int x) {
  ApplyStripEffects(zeph::eventreview::StripMouseDown(*this, StripButtonOf(button), x, viewer().graphView().GrBufferSize[1],
                                                      Gr1.Panel1->width()));
}

// Box 2 is recorded before the effects; N1Click reads it to enable the interval items.
void EventReviewMainForm::PaintBox2Click() {
  viewer().setGr1ClickedBox(2);
  ApplyStripEffects(zeph::eventreview::StripClick(*this));
}

void EventReviewMainForm::PaintBox2DblClick() {
  ApplyStripEffects(zeph::eventreview::StripDblClick(*this, viewer().graphView().GrBufferSize[1], Gr1.PaintBox2->Width()));
}

// Clears the selection and builds the level template at the clicked sample, at twice the base
// scale as in PopupMenu1Popup. It shows both limits, and centres the panel horizontally, at 0 when
// the form is narrower than the panel.
void EventReviewMainForm::N5Click() {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  viewer().ClearBeatSelection();
  LevelDiff = levelDiffOfBand(viewer().gr1ClickBand());
  const std::int64_t w = zeph::eventreview::PixelToSample(viewer().gr1ClickX(), view.GrSpeedCode[1],
                                                          view.GrBasePixPerSample[1] * 2.0, zeph::eventreview::kSimilarOffset);
  LevelTemplate = zeph::eventreview::FindLevelTemplate(LevelDiff, static_cast<std::int64_t>(view.GrScrollPos[1]) + w);
  TemplateDnLimit = static_cast<std::uint8_t>(SearchPanel.SBDnLimit->value());
  TemplateUpLimit = static_cast<std::uint8_t>(zeph::eventreview::UpLimitOf(SearchPanel.SBUpLimit->value()));
  SearchPanel.Edit2->setText(QString::number(TemplateUpLimit));
  SearchPanel.Edit3->setText(QString::number(SearchPanel.SBDnLimit->value()));
  Gr1.Panel3->move(std::max((Gr1.form->width() - Gr1.Panel3->width()) / 2, 0), 4);
  Gr1.Panel3->show();
  Gr1.Panel3->raise();
  DrawTemplateChart();
  Gr1.Panel3->repaint();
}

// Three series come from the template and its limits, plotted around the template's centre.
void EventReviewMainForm::DrawTemplateChart() {
  const zeph::eventreview::TemplateChart chart =
      zeph::eventreview::TemplateChartPoints(LevelDiff, LevelTemplate, TemplateUpLimit, TemplateDnLimit);
  const std::int64_t c = LevelTemplate.centre;
  zeph::eventreview::DrawLineChart(SearchPanel.Chart1->Canvas, {chart.series1, chart.series2, chart.series3}, c - kChartSpan,
                                   c + kChartSpan - 1);
  SearchPanel.Chart1->update();
}

// The up limit is always shown after UpLimitOf, never as the raw bar value.
void EventReviewMainForm::SBUpLimitChange() {
  TemplateUpLimit = static_cast<std::uint8_t>(zeph::eventreview::UpLimitOf(SearchPanel.SBUpLimit->value()));
  SearchPanel.Edit2->setText(QString::number(TemplateUpLimit));
  DrawTemplateChart();
  Gr1.Panel3->repaint();
}

// The down limit is stored and shown as the bar gives it.
void EventReviewMainForm::SBDnLimitChange() {
  SearchPanel.Edit3->setText(QString::number(SearchPanel.SBDnLimit->value()));
  TemplateDnLimit = static_cast<std::uint8_t>(SearchPanel.SBDnLimit->value());
  DrawTemplateChart();
  Gr1.Panel3->repaint();
}

// Keeps the text, the stored factor and the bar in step.
void EventReviewMainForm::ScrollBar2Change() {
  SearchPanel.LabeledEdit1->setText(QString::number(SearchPanel.ScrollBar2->value()));
  SimilarityFactor = static_cast<std::uint8_t>(SearchPanel.ScrollBar2->value());
}

// Frees LevelDiff's storage; N5Click builds it again on the next opening.
void EventReviewMainForm::SettingsSpeedButton2Click() {
  Gr1.Panel3->hide();
  LevelDiff.clear();
  LevelDiff.shrink_to_fit();
}
