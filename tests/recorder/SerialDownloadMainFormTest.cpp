#include "online/ShowProgress.h"

#include "recorder/core/LinkFixture.h"
#include "ServiceFixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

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

TEST(SerialDownloadMainForm, BrokenLinkNotice) {
  zeph::test::ServiceFixture x(zeph::test::simConfigWithRecords(0, 2));
  zeph::recorder::sim::SimFaults faults;
  faults.shortSectors = -1;
  x.sim.setFaults(faults);
  x.form().New1Click();
  EXPECT_TRUE(x.noticed("Connection between TR-6 and PC is broken!", 0));
  EXPECT_FALSE(ProgressForm->isVisible());
}
