// The main window's "Arrow" button and "Express anlyse" open the analysis window on the extracted
// study; record 100's card walks the whole way from the card to a corrected beat kept in the analysis
// file.
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/OverviewRows.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zeph::ecganalysis;

namespace {

// The window's start timer fires once after it was shown.
void StartTimerFires() {
  ASSERT_TRUE(SigAnalyse->Timer1->isActive());
  SigAnalyse->Timer1Timer();
}

std::int64_t FirstAfter(const std::vector<std::uint8_t>& marks, std::uint8_t code, std::int64_t from) {
  for (auto s = static_cast<std::size_t>(from); s < marks.size(); ++s)
    if (marks[s] == code) return static_cast<std::int64_t>(s);
  return -1;
}

}  // namespace

TEST(ExpressEntry, TheDemoStudyIsAnalysedSteppedCorrectedAndKeepsTheCorrection) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  ASSERT_TRUE(f.SpeedButton8->isEnabled());
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->isVisible());
  StartTimerFires();
  ASSERT_TRUE(f.Analysis.RecordLoaded);
  EXPECT_EQ(SigAnalyse->AnalysisFilePath(), window.folder.file("Archive/MIT-BIH 100ID 1.spl"));

  // The VES row, and one step to its first VES.
  QTest::mouseClick(SigAnalyse->findChild<QLabel*>("Label77"), Qt::LeftButton);
  QTest::keyClick(SigAnalyse, Qt::Key_Right);
  const std::int64_t ves = FirstAfter(f.MarkStream, kCodeVes, 0);
  ASSERT_GT(ves, 0);
  EXPECT_EQ(SigAnalyse->Review.Strip.Position, std::max<std::int64_t>(ves - SigAnalyse->Review.Strip.Width / 2, 10));

  // A normal beat in view picked on the strip and made a VES with its key.
  const std::int64_t beat = FirstAfter(f.MarkStream, kCodeNn, SigAnalyse->Review.Strip.Position + 100);
  const QRect plot = SigAnalyse->Chart2->PlotRect();
  QTest::mouseClick(SigAnalyse->Chart2, Qt::LeftButton, {},
                    QPoint(plot.left() + static_cast<int>(beat - SigAnalyse->Review.Strip.Position), plot.top() + 20));
  ASSERT_EQ(f.MarkStream[beat], kCodePicked);
  QTest::keyClick(SigAnalyse, Qt::Key_V);
  EXPECT_EQ(f.MarkStream[beat], kCodeVes);

  SigAnalyse->close();
  EXPECT_TRUE(window.folder.exists("Archive/MIT-BIH 100ID 1.spl"));
  f.MenuItem("Expressanlyse1")->trigger();
  StartTimerFires();
  EXPECT_EQ(f.MarkStream[beat], kCodeVes) << "the correction came back from the analysis file";
}

TEST(ExpressEntry, WithoutTheSecondChannelFileTheWindowStaysClosed) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  QFile::remove(window.folder.file("data/watch/ECG21.dat"));
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  EXPECT_FALSE(SigAnalyse->isVisible());
}

// The analysis file of the study replaced by random bytes: "Arrow" tells it, keeps it beside as
// ".damaged" and analyses the record again, instead of showing an empty analysis as loaded; the
// close saves the new analysis, and the next "Arrow" loads it without a word.
TEST(ExpressEntry, ADamagedAnalysisFileIsKeptAsideAndTheRecordAnalysedAgain) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  QByteArray random(14042, '\0');
  QRandomGenerator generator(48);
  for (char& byte : random) byte = static_cast<char>(generator.bounded(256));
  window.folder.write("Archive/MIT-BIH 100ID 1.spl", random);
  const QString file = window.folder.file("Archive/MIT-BIH 100ID 1.spl");

  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  StartTimerFires();
  const QStringList told = window.messageTexts();
  ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
  EXPECT_TRUE(told[0].startsWith("The analysis file " + file + " is damaged: ")) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(" of its 2006 entries cannot be read; the record is analysed again.\n"
                               "The damaged file is kept as " + file + ".damaged.")) << told[0].toStdString();
  EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.spl.damaged"), random);
  const auto& marks = f.Analysis.MarkStream;
  EXPECT_GT(std::count(marks.begin(), marks.end(), kCodeNn), 1000) << "the beats are there";
  EXPECT_GT(f.Analysis.EventRowCount[kRowVes], 0);

  SigAnalyse->close();
  const QByteArray saved = window.folder.read("Archive/MIT-BIH 100ID 1.spl");
  EXPECT_GT(saved.size(), 1000 * kAnalysisRecordSize) << "a whole analysis, not an empty one";
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  StartTimerFires();
  EXPECT_EQ(window.messageTexts().size(), 1) << "the saved analysis loads without a word";
  EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.spl.damaged"), random);
}

// The patient's panels of the status bar keep their values while the study is open: through "Arrow"
// (which reads the settings and so re-captions the forms), the analysis window and its closing, the
// register and its "Open File", and a switch of the language.
TEST(ExpressEntry, ThePatientStaysInTheStatusBarWhileTheStudyIsOpen) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  ASSERT_EQ(f.StatusPanelText(4), "Weight:80");
  const auto patientShown = [&](const char* after) {
    EXPECT_EQ(f.StatusPanelText(3), "Date of Birth: 01/01/60") << after;
    EXPECT_EQ(f.StatusPanelText(4), "Weight:80") << after;
    EXPECT_EQ(f.StatusPanelText(5), "Height:175") << after;
  };
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  patientShown("Arrow");
  StartTimerFires();
  SigAnalyse->close();
  patientShown("closing the analysis window");
  f.MenuItem("PatientDB1")->trigger();
  patientShown("Patient DB");
  DBForm->DBGrid1->setCurrentIndex(DBForm->DBGrid1->model()->index(0, 1));
  DBForm->OpenFile1->trigger();
  patientShown("Open File");
  f.MenuItem("BulgarianLg")->trigger();
  EXPECT_EQ(f.StatusPanelText(4), QString::fromUtf8("Тегло: 80"));
  f.MenuItem("EnglishLg")->trigger();
  patientShown("the language switched back");
}

// The analysis window's "Patient:" names the study's patient in both languages, opened by "Arrow" and
// resized, whatever a search or the event navigator left in the main window's message panel.
TEST(ExpressEntry, TheAnalysisWindowNamesTheStudysPatientNotTheMessagePanel) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractRecord100Study();
  const QString name = f.patientTexts().name;
  ASSERT_FALSE(name.isEmpty());
  struct Case {
    const char* menuItem;
    const char* label;
  };
  for (const Case& c : {Case{"BulgarianLg", "Пациент: "}, Case{"EnglishLg", "Patient: "}}) {
    SCOPED_TRACE(c.menuItem);
    f.MenuItem(c.menuItem)->trigger();
    f.Panel1->setText("Found  0  patterns");
    QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
    StartTimerFires();
    ASSERT_TRUE(f.Analysis.RecordLoaded);
    EXPECT_EQ(SigAnalyse->StatusPanel1->text(), QString::fromUtf8(c.label) + name);
    EXPECT_EQ(f.Panel1->text(), "Found  0  patterns") << "the message panel keeps its own message";
    SigAnalyse->resize(SigAnalyse->width() - 50, SigAnalyse->height() - 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(SigAnalyse->StatusPanel1->text(), QString::fromUtf8(c.label) + name) << "after a resize";
    SigAnalyse->close();
  }
}
