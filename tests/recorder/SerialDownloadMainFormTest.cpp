#include "online/ShowProgress.h"

#include "recorder/core/LinkFixture.h"
#include "recorder/formats/StudyHeader.h"
#include "ServiceFixture.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// What the widget shows each time it gets an event of one type, in order: the captions a window
// takes, or the texts a label is painted with.
struct EventLog : QObject {
  EventLog(QWidget* widget, QEvent::Type type, std::function<QString()> shown)
      : widget_(widget), type_(type), shown_(std::move(shown)) {
    widget->installEventFilter(this);
  }
  ~EventLog() override { widget_->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) seen << shown_();
    return false;
  }
  QWidget* widget_;
  QEvent::Type type_;
  std::function<QString()> shown_;
  QStringList seen;
};

}  // namespace

TEST(SerialDownloadMainForm, DownloadOpensThePatientPage) {
  zeph::test::ServiceFixture x(zeph::test::simConfigWithRecords(0, 2));
  TForm1& f = x.form();
  f.New1Click();
  EXPECT_EQ(f.StudyHeader[0], 2);
  EXPECT_EQ(f.StudyDataSize, 6 * 1024);
  EXPECT_EQ(f.StudyImage.size(), 150u + 6 * 1024);
  EXPECT_EQ(f.StudyImageKind, 0);
  EXPECT_TRUE(ProgressForm->isVisible());
  EXPECT_FALSE(ProgressForm->Edit5->isEnabled());
}

// The download end to end: its progress on the progress page, the patient page, and the page's OK
// writing the study in serial form (header, then the records as downloaded); a card copy left from
// an earlier card download is neither used nor kept.
TEST(SerialDownloadMainForm, ThePatientPageSavesTheDownloadedRecords) {
  zeph::test::ServiceFixture x(zeph::test::simConfigWithRecords(0, 2));
  TForm1& f = x.form();
  x.window.folder.write("data/VK17.dat", QByteArray(40000, '\x33'));
  EventLog log(ProgressForm, QEvent::WindowTitleChange, [] { return ProgressForm->windowTitle(); });
  f.New1Click();
  EXPECT_EQ(log.seen, QStringList({"Progress...", "PATIENT DATA..."}));
  EXPECT_TRUE(ProgressForm->ProgressText->text().contains("Downloading data through RS232\n6 KB  of  6 KB"));
  EXPECT_FALSE(ProgressForm->ProgressText->isVisible());
  ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());

  ProgressForm->Edit1->setText("Ivan Petrov");
  ProgressForm->Edit2->setText("05/11/49");
  ProgressForm->Edit3->setText("82");
  ProgressForm->Edit4->setText("178");
  ProgressForm->Edit5->setText("17");
  const QString study = x.window.folder.file("data/Ivan Petrov ID 17.dat");
  x.window.dialogs.saveAnswers.push_back(study);
  ProgressForm->BitBtn1->click();

  ASSERT_EQ(x.window.dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(x.window.dialogs.saveRequests[0].fileName, "Ivan PetrovID 17.dat");
  const QByteArray saved = x.window.folder.read("data/Ivan Petrov ID 17.dat");
  ASSERT_EQ(saved.size(), 150 + 6 * 1024);
  const QByteArray records(reinterpret_cast<const char*>(f.StudyImage.data()) + 150, 6 * 1024);
  EXPECT_EQ(saved.mid(150), records);
  EXPECT_EQ(saved.mid(50, 11), "Ivan Petrov");
  EXPECT_EQ(saved[zeph::recorder::study_header::kConverted], 0);
  EXPECT_FALSE(x.window.folder.exists("data/VK17.dat"));
  EXPECT_TRUE(x.window.messageTexts().isEmpty());
}

TEST(SerialDownloadMainForm, BrokenLinkClosesTheProgressPageWithANotice) {
  zeph::test::ServiceFixture x(zeph::test::simConfigWithRecords(0, 2));
  zeph::recorder::sim::SimFaults faults;
  faults.shortSectors = -1;
  x.sim.setFaults(faults);
  EventLog log(ProgressForm, QEvent::WindowTitleChange, [] { return ProgressForm->windowTitle(); });
  x.form().New1Click();
  EXPECT_TRUE(x.noticed("Connection between TR-6 and PC is broken!", 0));
  EXPECT_EQ(log.seen, QStringList{"Progress..."});
  EXPECT_FALSE(ProgressForm->isVisible());
}

namespace {

// The download as the user starts it: the File menu's "&Download file from RS232" (which the
// designed menu keeps disabled) pressed.
void PressDownload(TForm1& f) {
  QAction* item = f.MenuItem("New1");
  ASSERT_NE(item, nullptr);
  item->setEnabled(true);
  item->trigger();
}

}  // namespace

// A slow recorder keeps the link waiting for every sector: meanwhile the progress page is painted
// with the sectors as they come, and the download ends as it would have.
TEST(SerialDownloadMainForm, TheProgressIsPaintedWhileTheLinkWaits) {
  zeph::test::ServiceFixture x(zeph::test::simConfigWithRecords(0, 2));
  zeph::recorder::sim::SimFaults faults;
  faults.letters['n'].delayMs = 200;
  x.sim.setFaults(faults);
  QLabel* progress = ProgressForm->ProgressText;
  EventLog painted(progress, QEvent::Paint, [progress] { return progress->text(); });
  PressDownload(x.form());
  QStringList sectors = painted.seen.filter("Sector");
  sectors.removeDuplicates();
  EXPECT_GE(sectors.size(), 2) << painted.seen.join(" | ").toStdString();
  EXPECT_TRUE(ProgressForm->PatDataPanel->isVisible()) << "the patient page follows the download";
  EXPECT_EQ(x.form().StudyDataSize, 6 * 1024);
}

// The program is closed while a silent recorder keeps the link waiting: the download ends at once,
// with no further request to the recorder but the closing 'q', and no patient page.
TEST(SerialDownloadMainForm, ClosingTheProgramEndsADownloadThatWaits) {
  zeph::test::ServiceFixture x(zeph::test::simConfigWithRecords(0, 2));
  zeph::recorder::sim::SimFaults faults;
  faults.letters['n'].silentTimes = -1;
  x.sim.setFaults(faults);
  int sectorRequests = -1;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (sectorRequests >= 0 || x.sim.commandCount('n') == 0) return;
    sectorRequests = x.sim.commandCount('n') + x.sim.commandCount('r');
    x.form().close();
  });
  closer.start(0);
  PressDownload(x.form());
  closer.stop();
  ASSERT_EQ(sectorRequests, 1) << "closed while the first 'n' waited";
  EXPECT_EQ(x.sim.commandCount('n') + x.sim.commandCount('r'), sectorRequests);
  ASSERT_TRUE(x.pumpUntil([&] { return x.sim.commandCount('q') > 0; }));
  EXPECT_EQ(x.sim.received().back(), 'q');
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_TRUE(x.notices.empty());
}
