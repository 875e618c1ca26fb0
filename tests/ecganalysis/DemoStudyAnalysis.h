#pragma once
// The demo study analysed in the running program: "Arrow" opens the analysis window, whose start
// timer analyses the study, either over GR1 and GR2 or without any graphic window open.
#include "ecganalysis/SignalAnalyse.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "viewer/GraphicSelect.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

namespace zeph::test {

// "Arrow", then the analysis window's start timer fires once; the window then takes the size the
// window system gives it.
inline void AnalyseWithArrow(TForm1& f) {
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->isVisible());
  ASSERT_TRUE(SigAnalyse->Timer1->isActive());
  SigAnalyse->Timer1Timer();
  ASSERT_TRUE(f.Analysis.RecordLoaded);
  QCoreApplication::processEvents();
}

// The demo study extracted, shown in GR1 (one graphic, ECG11.dat) and GR2 (ECG21.dat), then analysed.
inline void AnalyseTheDemoStudyOverGr1AndGr2(ImportWindow& window) {
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  window.dialogs.openAnswers = {window.folder.file("data/watch/ECG11.dat"), window.folder.file("data/watch/ECG21.dat")};
  f.BitBtn1->click();
  GSelect->SpeedButton1->click();
  f.BitBtn2->click();
  ASSERT_TRUE(f.GrOpen[1] && f.GrOpen[2]);
  AnalyseWithArrow(f);
}

}  // namespace zeph::test
