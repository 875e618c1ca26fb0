// GR1's event strip as the main window's class box draws it: ticks of the chosen class over the
// whole record with their count, or the jump to an extreme value; and the strip's cursor.
#include "eventreview/EventReviewMainForm.h"
#include "eventreview/core/EventNavigator.h"
#include "eventreview/core/EventStrip.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

using zeph::services::ReportService;

// The report's counts that the strip's count of a class replaces.
std::optional<ReportService::EventMapCount> ReportCountOf(const zeph::eventreview::EventClass& c) {
  if (c.kind != zeph::eventreview::EventClass::Kind::Code) return std::nullopt;
  switch (c.value) {
    case zeph::eventreview::kPause: return ReportService::EventMapCount::Pause;
    case zeph::eventreview::kSves: return ReportService::EventMapCount::Sves;
    case zeph::eventreview::kPm: return ReportService::EventMapCount::Pm;
    case zeph::eventreview::kArtefact: return ReportService::EventMapCount::Artefact;
    default: return std::nullopt;
  }
}

QString ColorStyle(QColor c) { return QString("color: %1;").arg(c.name()); }

}  // namespace

// The strip and its count panel appear under GR1's trace; GR1 lays itself out again around them.
void EventReviewMainForm::showStripPanels() {
  if (!Gr1.Panel1->isHidden() && !Gr1.Panel2->isHidden()) return;
  Gr1.Panel1->show();
  Gr1.Panel2->show();
  relayoutGr1();
}

// GR1 is drawn again from scratch in its new size: the picked beats' frames with it.
void EventReviewMainForm::relayoutGr1() {
  viewer().DrawPickFrames();
  Gr1.relayout();
  viewer().DrawPickFrames();
}

void EventReviewMainForm::ComboBox1Change() {
  if (!Gr1.PaintBox2 || stripDrawing_) return;
  stripDrawing_ = true;
  showStripPanels();
  Gr1.Panel1->update();
  mainWindow().Panel1->clear();
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  StripScale = static_cast<float>(zeph::eventreview::StripSamplesPerPixel(view.GrBufferSize[1], Gr1.PaintBox2->Width()));
  zeph::eventreview::StripView strip;
  strip.marks = EventMarks;
  strip.gr1Size = view.GrBufferSize[1];
  const std::array<std::int32_t, 2> night = report().nightSpan();
  strip.nightStart = night[0];
  strip.nightEnd = night[1];
  strip.selStart = StripSelStart;
  strip.selEnd = StripSelEnd;
  const QString item = ComboBox1 && ComboBox1->currentIndex() >= 0 ? ComboBox1->itemText(ComboBox1->currentIndex()) : QString();
  const zeph::eventreview::StripResult r =
      zeph::eventreview::DrawEventStrip(Gr1.PaintBox2->Canvas, strip, item, LanguageIndex, StripPenColor);
  StripPenColor = r.penColor;
  if (r.eventClass && r.eventClass->kind == zeph::eventreview::EventClass::Kind::Extreme) {
    if (r.extremeScroll) viewer().setScrollPosition(1, *r.extremeScroll);
    Gr1.Panel1->hide();
    Gr1.Panel2->hide();
    if (r.eventClass->value != zeph::eventreview::kMaxHr + zeph::eventreview::kPrintMark) Gr1.Panel1->show();
    relayoutGr1();
  } else if (r.eventClass) {
    ClassBoxColor = r.countColor;
    // The class box's text takes the colour, its list keeps its own.
    ComboBox1->lineEdit()->setStyleSheet(ColorStyle(r.countColor));
    Gr1.Panel2->setText(QString::number(r.count));
    Gr1.Panel2->setStyleSheet(ColorStyle(r.countColor));
    if (const auto kind = ReportCountOf(*r.eventClass)) TakeMapCountIntoReport(*kind, *r.eventClass);
  }
  Gr1.PaintBox2->update();
  ShowFoundPatterns();
  stripDrawing_ = false;
}

// The report counts the class as the map holds it over the whole record, so that an edit in GR1 reaches
// the report. A map that never held a class says nothing about the record (the pauses come from the
// analysis; the other classes from the viewer's filter or from edits): the report then keeps the
// analysis's count.
void EventReviewMainForm::TakeMapCountIntoReport(ReportService::EventMapCount kind,
                                                 const zeph::eventreview::EventClass& eventClass) {
  const std::int32_t count = zeph::eventreview::CountInMap(EventMarks, eventClass);
  const bool produced = kind == ReportService::EventMapCount::Pause && AnalysisEventsStored;
  bool& taken = ReportCountsFromMap[static_cast<std::size_t>(kind)];
  if (count == 0 && !produced && !taken) return;
  report().SetEventMapCount(kind, count);
  taken = true;
}

void EventReviewMainForm::ShowFoundPatterns() {
  mainWindow().Panel1->setText(zeph::eventreview::FoundPatternsText(FoundPatternCount, LanguageIndex));
}

void EventReviewMainForm::DrawStripCursor(int x) {
  if (!Gr1.PaintBox2) return;
  zeph::eventreview::DrawStripCursor(Gr1.PaintBox2->Canvas, x, ClassBoxColor == QColor(0xFF, 0, 0));
  Gr1.PaintBox2->update();
}
