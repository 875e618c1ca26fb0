/*
 * Tests the apnoea summary view that the "APNOEAReportSummary1" menu opens on the fixture's
 * generated study, checking it against the study's scripted truth. Each test presses menu items as
 * the user does, then reads the form's state, the event list, the pie charts and where GR1 (Form2)
 * is placed. The tests drive the summary's delayed recount by calling Timer1Timer directly, so the
 * tick count is exact. They also cover list clicks that scroll GR1, the notices for missing
 * channel files, and the breath-rate and event trend diagrams.
 */
#include "DiagramsFixture.h"

#include "diagrams/core/ApnoeaView.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

namespace zeph::test {
namespace {

using ApnoeaSummaryForm = DiagramsFixture;

TEST_F(ApnoeaSummaryForm, TheSummaryListsTheScriptedEventsAndShowsItsPanels) {
  press("APNOEAReportSummary1");
  EXPECT_EQ(f().ViewMode, 7);
  EXPECT_EQ(f().ApnoeaSummaryShown, 1);
  // ASSERT rather than EXPECT, so that item(0) below exists when the list is compared.
  ASSERT_EQ(f().CheckListBox1->count(), int(study.truth.events.size()));
  EXPECT_EQ(f().ApnoeaSummary.EventCount, int(study.truth.events.size()));
  EXPECT_TRUE(f().CheckListBox1->item(0)->text().endsWith(" s"));
  EXPECT_EQ(f().CheckListBox1->item(0)->checkState(), Qt::Unchecked);
  for (QWidget* w : std::initializer_list<QWidget*>{f().ListBox1, f().CheckListBox1, f().Chart1, f().Chart2, f().Panel2,
                                                    f().Label1, f().Label7})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(Form2->isVisible());  // GR1 under the list, every channel in its bands
  EXPECT_FALSE(Form5->isVisible());
  // bottom() is inclusive, hence the +1: GR1 starts Bevel1's height plus ten pixels below the list
  // box's last row.
  EXPECT_EQ(Form2->y(), f().ListBox1->geometry().bottom() + 1 + f().Bevel1->height() + 10);
  EXPECT_EQ(f().MixedMode, 1);
  EXPECT_EQ(f().Chart1->slices().size(), 2u);
  EXPECT_EQ(f().Chart2->slices().size(), 4u);
  EXPECT_EQ(f().ApnoeaCounts[zeph::diagrams::TotalsRow][zeph::diagrams::TotalColumn], int(study.truth.events.size()));
  EXPECT_EQ(f().SaturationMax, study.truth.so2Max);
  EXPECT_EQ(f().ApnoeaMarks.size(), study.effort.size());
  // The count table is painted on its box.
  f().FormPaint();
  // Counts strongly blue pixels (blue above 150, red below 100); more than 100 of them show that
  // the table was drawn onto the box's canvas.
  int ink = 0;
  const QImage& table = f().ListBox1->Canvas.image();
  for (int y = 0; y < table.height(); ++y)
    for (int x = 0; x < table.width(); ++x) ink += qBlue(table.pixel(x, y)) > 150 && qRed(table.pixel(x, y)) < 100;
  EXPECT_GT(ink, 100);
  // The threshold button uncovers the threshold panel.
  f().SpeedButton17->setEnabled(true);
  f().SpeedButton17->click();
  EXPECT_FALSE(f().Chart1->isVisible());
  EXPECT_TRUE(f().Panel2->isVisible());
  EXPECT_EQ(f().ApnoeaSummaryShown, 0);
}

TEST_F(ApnoeaSummaryForm, AThresholdMoveRecountsThirtyNineTicksLater) {
  press("APNOEAReportSummary1");
  const int before = f().CheckListBox1->count();
  // A threshold above every breath's amplitude: no breath is found, the whole record is one gap.
  f().ScrollBar1->setValue(f().ScrollBar1->maximum() - 59);
  EXPECT_EQ(f().ApnoeaSummary.AirflowThreshold, 60);
  EXPECT_EQ(f().Edit2->text(), "60");
  // Ticks 1 to 38 leave the list unchanged; only the 39th tick, below, recounts.
  for (int tick = 1; tick < 39; ++tick) f().Timer1Timer();
  EXPECT_EQ(f().CheckListBox1->count(), before);
  f().Timer1Timer();
  EXPECT_EQ(f().ViewMode, 7);
  EXPECT_NE(f().CheckListBox1->count(), before);
}

TEST_F(ApnoeaSummaryForm, AListClickMovesGr1ToTheEventAndEmptyListsDoNothing) {
  press("APNOEAReportSummary1");
  f().CheckListBox1->setCurrentRow(2);
  f().CheckListBox1Click();
  const std::int32_t start = f().EventListStarts[2];
  // The channels were not resampled: GR1 takes the event's sample less the lead-in of 320.
  EXPECT_EQ(Form2->ScrollBar1->value(), std::min(start - 320, Form2->ScrollBar1->maximum()));
  EXPECT_EQ(f().JumpSettleTicks, 0);
  // Row -1 selects nothing, and the click must then leave GR1 where it was.
  f().CheckListBox1->setCurrentRow(-1);
  const int at = Form2->ScrollBar1->value();
  f().CheckListBox1Click();
  EXPECT_EQ(Form2->ScrollBar1->value(), at);
}

TEST_F(ApnoeaSummaryForm, MissingChannelsStopTheSummaryWithTheirNotice) {
  QFile::remove(forms.folder.file("data/watch/BRT1.dat"));
  press("APNOEAReportSummary1");
  EXPECT_EQ(notice(), "Extract File which contain RESPIRATION data...!");
  EXPECT_EQ(f().ViewMode, 0);
  // With both files gone, the air-flow notice is the one shown, so the air-flow file is checked
  // before the respiration file.
  QFile::remove(forms.folder.file("data/watch/AFL1.dat"));
  press("APNOEAReportSummary1");
  EXPECT_EQ(notice(), "Extract File which contain AIRFLOW data...!");
}

TEST_F(ApnoeaSummaryForm, TheBreathRateAndEventDiagramsDrawTheirTrends) {
  press("APNOEAReportSummary1");
  // The box is cleared first so that drawnPixels counts only what the next diagram draws.
  f().ClearMainPaintBox(1);
  press("BreathFrequencyDiagram1");
  EXPECT_EQ(f().DiagramKind, 2);
  EXPECT_EQ(f().ApnoeaSummary.EffortThreshold, 9);
  EXPECT_GT(drawnPixels(), 1000);
  EXPECT_NEAR(f().ApnoeaSummary.MaxBreathRate, 16, 2);

  press("APNOEAReportSummary1");
  f().ClearMainPaintBox(1);
  press("ApnoeaEventDiagram1");
  EXPECT_EQ(f().DiagramKind, 2);
  EXPECT_EQ(f().TrendKind, zeph::diagrams::TrendKind::ApnoeaEvents);
  EXPECT_FALSE(f().ListBox1->isVisible());
  EXPECT_GT(drawnPixels(), 1000);
  EXPECT_EQ(f().DiagramTrendSeries.back(), 244.0f);
}

}  // namespace
}  // namespace zeph::test
