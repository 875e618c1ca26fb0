// The analysis window as a reviewer uses it, on record 100 of the MIT-BIH database: the first view,
// the rows and their steps, the jump from a density strip, the strip's decimation, a pick and a class
// command kept through closing and reopening.
#include "AnalysisWindowFixture.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/OverviewRows.h"
#include "recorder/formats/ChannelHeader.h"
#include "shell/PVNMain.h"
#include "support/core/LanguageGuard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QTest>
#include <QToolButton>

using namespace zeph::ecganalysis;
using zeph::test::AnalysisWindow;


// The status panel reports the load, the Pause row is selected and the strip starts at its scroll
// minimum, one plot width wide. The scroll bar's range ends one strip width before the last
// sample, so the last position still fills the strip: with an N of 650000 and a width of 1200 the
// maximum would be 648800.
TEST_F(AnalysisWindow, TheFirstViewShowsTheRecordWithThePauseRowSelected) {
  Open();
  EXPECT_EQ(SigAnalyse->StatusPanel0->text(), QString::fromUtf8("Файлът е зареден! "));
  EXPECT_EQ(R().SelectedRow, kRowPause);
  EXPECT_EQ(SigAnalyse->Panel5Caption->text(), "Pause");
  EXPECT_EQ(R().Strip.Position, kStripScrollMin);
  EXPECT_EQ(R().Strip.Width, SigAnalyse->Chart2->PlotRect().width());
  EXPECT_EQ(SigAnalyse->ScrollBar1->maximum(), S().N - R().Strip.Width);
  EXPECT_TRUE(SigAnalyse->SpeedButton8->isEnabled());
  // PM1 stays disabled because the study carries no pacemaker flag.
  EXPECT_FALSE(SigAnalyse->PM1->isEnabled()) << "not a pacemaker patient";
  // Label72 shows the VES row's event count from the engine state.
  EXPECT_EQ(Label("Label72")->text(), QString::number(S().EventRowCount[kRowVes]));
  EXPECT_EQ(SigAnalyse->Label1->text(), "0:30");
  // The strip shows the NN beats in blue.
  const QImage& strip = SigAnalyse->Chart2->Picture();
  // The scan stops at the first pure blue pixel, so any one NN beat drawn is enough.
  bool blue = false;
  for (int x = 0; x < strip.width() && !blue; ++x)
    for (int y = 0; y < strip.height() && !blue; ++y) blue = strip.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(blue);
}

// A channel file longer than the longest study is refused before it is read, in the interface
// language, in a box and on the status bar.
TEST_F(AnalysisWindow, ARecordLongerThanTheLongestStudyIsRefusedInTheInterfaceLanguage) {
  // The rate code read from the copied channel header fixes the largest size a channel file may
  // have.
  const QString channel = folder.file("data/watch/ECG11.dat");
  const QByteArray header = folder.read("data/watch/ECG11.dat").left(zeph::recorder::kEcgChannelHeaderSize);
  const auto rateCode = static_cast<std::uint8_t>(header[zeph::recorder::channel_header::kRateCode]);
  const qint64 largest = zeph::recorder::largestChannelFileSize(rateCode, zeph::recorder::kEcgChannelHeaderSize);
  // Growing the file one byte past that limit is enough for the refusal, which is decided from the
  // file size before any sample is read.
  ASSERT_TRUE(QFile::resize(channel, largest + 1));  // sparse: nothing of it is read
  const struct {
    int language;
    const char* text;
  } cases[] = {
      {1, "The file ECG11.dat is %1 bytes: longer than the longest study (48 hours, up to %2 bytes). The record is "
          "not analysed."},
      {0, "Файлът ECG11.dat е %1 байта: по-дълъг от най-дългото изследване (48 часа, до %2 байта). Анализът не се "
          "изпълнява."},
  };
  // Each case sets the interface language for its scope and clears earlier messages, so exactly
  // one message is expected per case. The window is closed at the end so that the next case opens
  // it again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const zeph::test::LanguageGuard language(c.language);
    dialogs.messages.clear();
    SigAnalyse->show();
    SigAnalyse->Timer1Timer();
    EXPECT_FALSE(S().RecordLoaded);
    // The first argument is the file's actual size and the second the largest allowed, in that
    // order in both languages.
    const QString told = QString::fromUtf8(c.text).arg(largest + 1).arg(largest);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, told);
    EXPECT_EQ(SigAnalyse->StatusPanel0->text(), told);
    SigAnalyse->close();
  }
}

// Label77 selects the VES row. Each Right key steps to the next VES and centres it, placing the
// strip half a width before the event but never below kStripScrollMin: a VES at 5000 with a width
// of 1400 gives a position of 4300. The cap of 200 steps ends the loop if the closing message
// never comes.
TEST_F(AnalysisWindow, SelectingTheVesRowAndSteppingVisitsEveryVesThenSaysThereAreNoMore) {
  Open();
  QTest::mouseClick(Label("Label77"), Qt::LeftButton);
  EXPECT_EQ(R().SelectedRowKey, kCodeVes);
  EXPECT_EQ(SigAnalyse->Panel5Caption->text(), "VES");
  EXPECT_FALSE(SigAnalyse->Chart1->Bars().empty()) << "the VES row shows its histogram";
  std::int64_t expected = First(kCodeVes);
  ASSERT_GT(expected, 0);
  int steps = 0;
  while (dialogs.messages.empty() && steps < 200) {
    QTest::keyClick(SigAnalyse, Qt::Key_Right);
    if (!dialogs.messages.empty()) break;
    EXPECT_EQ(R().Strip.Position, std::max<std::int64_t>(expected - R().Strip.Width / 2, kStripScrollMin));
    expected = First(kCodeVes, expected + 1);
    ++steps;
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Няма повече събития..."));
  EXPECT_EQ(dialogs.messages[0].caption, QString::fromUtf8("Внимание!"));
  EXPECT_GT(steps, 0);
  // Running off the end reverses the step direction, so SpeedButton5 steps back and finds the last
  // VES instead of raising a second message.
  EXPECT_FALSE(R().EventPlayForward);
  QTest::mouseClick(SigAnalyse->SpeedButton5, Qt::LeftButton);
  EXPECT_EQ(dialogs.messages.size(), 1u) << "the way back finds the VES again";
}

// A click at column 100 of a density strip moves the scroll bar to 100 times SamplesPerRowPixel;
// at 360 samples per pixel that is 36000. The page anchor follows the scroll bar.
TEST_F(AnalysisWindow, AClickOnADensityStripJumpsTheStripThere) {
  Open();
  auto* row = SigAnalyse->EventRows[kRowVes].PaintBox;
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(100, 5));
  EXPECT_EQ(SigAnalyse->ScrollBar1->value(), static_cast<int>(100 * S().SamplesPerRowPixel));
  EXPECT_EQ(R().PageAnchor, SigAnalyse->ScrollBar1->value());
  EXPECT_EQ(row->CursorX(), 100) << "the cursor on the rows follows the strip";
  // The last column would lie past the scroll bar's range, so the jump is held at its maximum.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 1, 5));
  EXPECT_EQ(SigAnalyse->ScrollBar1->value(), SigAnalyse->ScrollBar1->maximum());
}

// Four presses raise the decimation from 1 to 5, where the button disables itself. Each column
// then covers five samples, so the scroll range shrinks to N minus five strip widths.
TEST_F(AnalysisWindow, DecimationButtonsRunFromOneToFiveSamplesPerColumn) {
  Open();
  for (int press = 0; press < 4; ++press) QTest::mouseClick(SigAnalyse->SpeedButton19, Qt::LeftButton);
  EXPECT_EQ(R().Strip.Decimation, 5);
  EXPECT_FALSE(SigAnalyse->SpeedButton19->isEnabled());
  EXPECT_EQ(SigAnalyse->ScrollBar1->maximum(), S().N - 5 * R().Strip.Width);
  // Stepping back down from the scroll maximum is checked to leave the strip at decimation 4, with
  // the raise button enabled again.
  SigAnalyse->ScrollBar1->setValue(SigAnalyse->ScrollBar1->maximum());
  QTest::mouseClick(SigAnalyse->SpeedButton20, Qt::LeftButton);
  EXPECT_EQ(R().Strip.Decimation, 4);
  EXPECT_TRUE(SigAnalyse->SpeedButton19->isEnabled());
}

TEST_F(AnalysisWindow, APickedBeatReclassifiedByItsKeyIsKeptThroughCloseAndReopen) {
  Open();
  // The beat is searched from 200 samples past the strip's left edge, so that at decimation 1 it
  // lies inside the visible strip.
  const std::int64_t beat = First(kCodeNn, R().Strip.Position + 200);
  ASSERT_GT(beat, 0);
  ClickStrip(beat);
  EXPECT_EQ(S().MarkStream[beat], kCodePicked);
  EXPECT_TRUE(SigAnalyse->SpeedButton7->isEnabled()) << "one pick can start the search";
  // The V key gives every picked beat the VES class and clears the pick count. The reopen then
  // shows that the class survives closing and reopening the window.
  QTest::keyClick(SigAnalyse, Qt::Key_V);
  EXPECT_EQ(S().MarkStream[beat], kCodeVes);
  EXPECT_EQ(R().SelectionCount, 0);
  SigAnalyse->close();
  Open();
  EXPECT_EQ(S().MarkStream[beat], kCodeVes);
}

// Closing the window switches its page view off, puts its template panel away and gives the main
// window back its GR1 and GR2 buttons; the window opens again without the page view.
TEST_F(AnalysisWindow, ClosingSwitchesThePageViewOffPutsThePanelAwayAndGivesBackGr1AndGr2) {
  // GR1 and GR2 are hidden first, so the close is what must show them again.
  Open();
  Form1->BitBtn1->hide();
  Form1->BitBtn2->hide();
  QTest::mouseClick(SigAnalyse->SpeedButton12, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->Pages.PageViewActive);
  QTest::mouseClick(SigAnalyse->SpeedButton30, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->Panel9->isVisible());
  SigAnalyse->close();
  EXPECT_FALSE(SigAnalyse->Pages.PageViewActive);
  EXPECT_TRUE(SigAnalyse->Panel9->isHidden());
  EXPECT_FALSE(Form1->BitBtn1->isHidden());
  EXPECT_FALSE(Form1->BitBtn2->isHidden());
  Open();
  EXPECT_FALSE(SigAnalyse->Chart3->isVisible()) << "the page view stays off at the next opening";
}

// For a patient without a pacemaker the P key leaves the pick untouched, while the SVES menu
// action reclassifies it. Delete clears the mark to 0.
TEST_F(AnalysisWindow, TheEditingMenuAppliesToThePicksAndThePmItemIsOnlyForPacemakerPatients) {
  Open();
  const std::int64_t beat = First(kCodeNn, R().Strip.Position + 200);
  ClickStrip(beat);
  QTest::keyClick(SigAnalyse, Qt::Key_P);
  EXPECT_EQ(S().MarkStream[beat], kCodePicked) << "P does nothing for a patient without a pacemaker";
  SigAnalyse->SVES1->trigger();
  EXPECT_EQ(S().MarkStream[beat], kCodeSves);
  ClickStrip(beat);
  QTest::keyClick(SigAnalyse, Qt::Key_Delete);
  EXPECT_EQ(S().MarkStream[beat], 0);
}

// With the second channel removed, the reopen raises one message that names the file and leaves no
// record. Every later key and click must then add no message. Label72 must show 0, and a sampled
// grid of every seventh column and every third row must hold no blue trace.
TEST_F(AnalysisWindow, AReopenWithoutTheSecondChannelLeavesAWindowWithoutARecordThatEveryControlRespects) {
  Open();
  QFile::remove(folder.file("data/watch/ECG21.dat"));
  SigAnalyse->close();
  SigAnalyse->show();
  SigAnalyse->Timer1Timer();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains("ECG21.dat"));
  EXPECT_FALSE(S().RecordLoaded);
  QTest::keyClick(SigAnalyse, Qt::Key_Right);
  QTest::keyClick(SigAnalyse, Qt::Key_V);
  QTest::keyClick(SigAnalyse, Qt::Key_Return);
  QTest::mouseClick(Label("Label77"), Qt::LeftButton);
  QTest::mouseClick(SigAnalyse->EventRows[kRowVes].PaintBox, Qt::LeftButton, {}, QPoint(50, 5));
  QTest::mouseClick(SigAnalyse->Chart2, Qt::LeftButton, {}, SigAnalyse->Chart2->PlotRect().center() - QPoint(0, 40));
  QTest::mouseClick(SigAnalyse->SpeedButton6, Qt::LeftButton);
  EXPECT_EQ(dialogs.messages.size(), 1u) << "no step, edit or pick without a record";
  EXPECT_EQ(Label("Label72")->text(), "0");
  const QImage& strip = SigAnalyse->Chart2->Picture();
  for (int x = 0; x < strip.width(); x += 7)
    for (int y = 0; y < strip.height(); y += 3) ASSERT_NE(strip.pixelColor(x, y), QColor(0, 0, 255)) << "no trace is drawn";
}

// Label78 selects the couplet row and SpeedButton25 starts playback, with Timer2's interval taken
// from UpDown1.
TEST_F(AnalysisWindow, PlaybackStepsThroughTheRowUntilItsEndAndThenStops) {
  Open();
  QTest::mouseClick(Label("Label78"), Qt::LeftButton);  // "V Couplet": a couple of events
  QTest::mouseClick(SigAnalyse->SpeedButton25, Qt::LeftButton);
  EXPECT_TRUE(R().EventPlayOn);
  EXPECT_TRUE(SigAnalyse->Timer2->isActive());
  EXPECT_EQ(SigAnalyse->Timer2->interval(), SigAnalyse->UpDown1->value());
  const int couplets = S().EventRowCount[kRowVCouplet];
  ASSERT_GT(couplets, 0);
  // One tick visits each couplet and one more finds none, so at most couplets + 1 ticks are needed
  // before the end message. That message stops the timer and reverses the direction.
  for (int tick = 0; tick <= couplets && dialogs.messages.empty(); ++tick) SigAnalyse->Timer2Timer();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_FALSE(R().EventPlayOn);
  EXPECT_FALSE(SigAnalyse->Timer2->isActive());
  EXPECT_FALSE(R().EventPlayForward) << "the next playback runs backwards";
}
