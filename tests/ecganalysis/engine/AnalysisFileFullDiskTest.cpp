// The analysis file on a disk that fills up: the reviewer's previous file stays whole.
#include "ecganalysis/engine/AnalysisFile.h"
#include "support/core/SmallDisk.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(AnalysisFileOnAFullDisk, TheSaveFailsAndThePreviousFileStays) {
  zeph::test::SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString path = disk.file("Study.dat.ana");
  const QByteArray previous(3000, '\x21');
  ASSERT_TRUE(zeph::ecganalysis::WriteAnalysisFile(path, previous));
  ASSERT_TRUE(disk.fillLeaving(0));

  EXPECT_FALSE(zeph::ecganalysis::WriteAnalysisFile(path, QByteArray(5000, '\x42')));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), previous);
  EXPECT_EQ(disk.entries(), QStringList{"Study.dat.ana"});
}
