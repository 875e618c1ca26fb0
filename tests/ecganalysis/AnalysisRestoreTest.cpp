// The analysis window keeps the reviewer's edits while it is minimised: restored by the window system
// (its task bar button) or brought back by "Arrow", it shows them as they were, and its close saves
// them.
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "support/WindowSystem.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <functional>

using namespace zeph::ecganalysis;

namespace {

// The next VES of the VES row, stepped to, picked on the strip and made a normal beat with its key.
std::int64_t RelabelNextVesAsNormal(TForm1& f) {
  QTest::keyClick(SigAnalyse, Qt::Key_Right);
  const std::int64_t position = SigAnalyse->Review.Strip.Position;
  const auto& marks = f.Analysis.MarkStream;
  const auto ves = std::find(marks.begin() + position, marks.end(), kCodeVes) - marks.begin();
  const QRect plot = SigAnalyse->Chart2->PlotRect();
  const int x = plot.left() + static_cast<int>((ves - position) / SigAnalyse->Review.Strip.Decimation);
  QTest::mouseClick(SigAnalyse->Chart2, Qt::LeftButton, {}, QPoint(x, plot.top() + plot.height() / 4));
  EXPECT_EQ(marks[ves], kCodePicked);
  QTest::keyClick(SigAnalyse, Qt::Key_N);
  EXPECT_EQ(marks[ves], kCodeNn);
  return ves;
}

// The window's start timer, had it been started, fires: a record pending opens now.
void StartTimerFires() { SigAnalyse->Timer1Timer(); }

}  // namespace

TEST(AnalysisRestore, TheEditsStayThroughAMinimiseAndTheCloseSavesThem) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  StartTimerFires();
  ASSERT_TRUE(f.Analysis.RecordLoaded);
  QTest::mouseClick(SigAnalyse->findChild<QLabel*>("Label77"), Qt::LeftButton);  // the VES row
  const std::int64_t first = RelabelNextVesAsNormal(f);
  const std::int64_t second = RelabelNextVesAsNormal(f);
  ASSERT_NE(first, second);
  const auto relabelled = [&](const char* after) {
    EXPECT_EQ(f.Analysis.MarkStream[first], kCodeNn) << after;
    EXPECT_EQ(f.Analysis.MarkStream[second], kCodeNn) << after;
  };

  const struct {
    const char* wayBack;
    std::function<void()> bringBack;
  } waysBack[] = {
      {"the window system's restore",
       [&] { ASSERT_TRUE(zeph::test::RestoreByWindowSystem(*SigAnalyse, Qt::WindowMaximized)); }},
      {"\"Arrow\"", [&] { QTest::mouseClick(f.SpeedButton8, Qt::LeftButton); }},
  };
  for (const auto& way : waysBack) {
    SCOPED_TRACE(way.wayBack);
    ASSERT_TRUE(zeph::test::MinimiseByWindowSystem(*SigAnalyse));
    way.bringBack();
    EXPECT_FALSE(SigAnalyse->isMinimized());
    EXPECT_FALSE(SigAnalyse->Timer1->isActive()) << "no record is opened again";
    StartTimerFires();
    relabelled(way.wayBack);
    EXPECT_TRUE(SigAnalyse->StatusBar1->isVisible()) << "the window as it was left";
  }

  SigAnalyse->close();
  EXPECT_TRUE(window.dialogs.messages.empty());
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  StartTimerFires();
  relabelled("opened again from the analysis file");
}
