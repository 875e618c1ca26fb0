#include "online/ShowProgress.h"

#include "recorder/core/LinkFixture.h"
#include "recorder/formats/StudyHeader.h"
#include "ServiceFixture.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Every caption the window takes, in order.
struct CaptionLog : QObject {
  explicit CaptionLog(QWidget* window) : window_(window) { window->installEventFilter(this); }
  ~CaptionLog() override { window_->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange) captions << window_->windowTitle();
    return false;
  }
  QWidget* window_;
  QStringList captions;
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
  CaptionLog log(ProgressForm);
  f.New1Click();
  EXPECT_EQ(log.captions, QStringList({"Progress...", "PATIENT DATA..."}));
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
  CaptionLog log(ProgressForm);
  x.form().New1Click();
  EXPECT_TRUE(x.noticed("Connection between TR-6 and PC is broken!", 0));
  EXPECT_EQ(log.captions, QStringList{"Progress..."});
  EXPECT_FALSE(ProgressForm->isVisible());
}
