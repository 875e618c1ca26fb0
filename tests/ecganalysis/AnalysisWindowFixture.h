#pragma once
// The analysis window opened on record 100 of the MIT-BIH database (30 minutes), for the window's tests.
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/SignalAnalyse.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/ScriptedDialogs.h"
#include "support/core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTest>

namespace zeph::test {

// The analysis window on record 100 of the MIT-BIH database, in a program folder of its own.
struct AnalysisWindow : ::testing::Test {
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
  void SetUp() override {
    CreateForms();
    for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
      QFile in(zeph::test::testDataPath(QString("mitdb100/") + name));
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      folder.write(QString("data/watch/") + name, in.readAll());
    }
    Form1->StudyFileName = "Petrov ID 7.dat";
  }
  void TearDown() override { DestroyForms(); }
  void Open() {
    SigAnalyse->show();
    SigAnalyse->resize(1400, 900);
    SigAnalyse->Timer1Timer();
    ASSERT_TRUE(Form1->Analysis.RecordLoaded);
  }
  const zeph::ecganalysis::AnalysisEngineState& S() const { return Form1->Analysis; }
  zeph::ecganalysis::ReviewState& R() const { return SigAnalyse->Review; }
  QLabel* Label(const char* name) const { return SigAnalyse->findChild<QLabel*>(name); }
  // The first sample at or after `from` that holds `code`.
  std::int64_t First(std::uint8_t code, std::int64_t from = 0) const {
    for (std::int64_t s = from; s < S().N; ++s)
      if (S().MarkStream[s] == code) return s;
    return -1;
  }
  // A left click on the strip's upper trace at the column that shows `sample`.
  void ClickStrip(std::int64_t sample) {
    const QRect plot = SigAnalyse->Chart2->PlotRect();
    const int x = plot.left() + static_cast<int>((sample - R().Strip.Position) / R().Strip.Decimation);
    QTest::mouseClick(SigAnalyse->Chart2, Qt::LeftButton, {}, QPoint(x, plot.top() + plot.height() / 4));
  }
};

}  // namespace zeph::test
