// The apnoea summary's printed event page, as the print of its ticked events draws it through the
// viewer's strips: GR1's four bands from the event's lead-in, then the ECG alone from the event's start.
#include "DiagramsFixture.h"

#include "diagrams/core/PrintJobs.h"
#include "support/core/PageMeasures.h"

#include <QListWidget>

namespace zeph::test {
namespace {

// The study's ECG a square wave of 54 units (1 mV is 53.5) on 100, each level held for half a second.
class EventStripPage : public DiagramsFixture {
 protected:
  EventStripPage() {
    for (std::size_t i = synthetic::HeaderSize; i < study.ecg.size(); ++i)
      study.ecg[i] = ((i - synthetic::HeaderSize) / 64) % 2 == 1 ? 154 : 100;
    writeStudy();
    press("APNOEAReportSummary1");
    f().CheckListBox1->item(1)->setCheckState(Qt::Checked);
  }
};

// Each of the page's two strips holds one 1 mV step, and its ECG band draws 1 mV as high as the step;
// the paper under the strips draws no step of its own (nothing blue stands outside the strips' steps).
TEST_F(EventStripPage, EachStripHoldsOneStepThatIsOneMillivoltOfItsEcg) {
  for (const int dpi : {300, 600}) {
    SCOPED_TRACE(dpi);
    diagrams::RecordingPrintJobs jobs(dpi, int(8.27 * dpi), int(11.69 * dpi));
    diagrams::PrintoutRequest apnoea;
    apnoea.apnoea = true;
    f().PrintAnalysisPages(jobs, apnoea, QString());
    ASSERT_FALSE(jobs.jobs().empty());
    const diagrams::RecordingPrintJobs::Job& job = jobs.jobs().front();
    ASSERT_EQ(job.title, "Printing Graphics...");
    const QImage& page = job.page;
    std::vector<QRect> steps;
    for (const diagrams::DrawnItem& item : job.log.items)
      if (item.text == "1mV") steps.push_back(QRect(item.from, item.to - QPoint(1, 1)));
    ASSERT_EQ(steps.size(), 2u) << "one step in each strip";
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (IsPureBlue(page.pixel(x, y)))
          ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const QRect& s) { return s.contains(x, y); }))
              << "a step of the paper's own at " << x << "," << y;
    for (const QRect& step : steps) {
      const int height = LongestColumnRun(page, step, IsPureBlue) - 1;
      // The ECG band's trace lies under its strip's step: its two levels are the first below it.
      const QRect below(page.width() / 3, step.bottom() + 1, page.width() / 3, page.height() - step.bottom() - 1);
      const std::vector<int> levels = LevelRows(page, below, IsDark);
      ASSERT_GE(levels.size(), 2u);
      EXPECT_NEAR(levels[1] - levels[0], height * 54 / 53.5, 1.5) << "the strip of the step at " << step.y();
    }
  }
}

}  // namespace
}  // namespace zeph::test
