// The extraction on a disk that fills up: neither the channel files nor the converted study may be
// left short or empty while the extraction reports success.
#include "recorder/core/CardFixtures.h"
#include "recorder/core/StudyExtraction.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zeph::recorder;
using zeph::test::CardFile;
using zeph::test::SmallDisk;

namespace {

// A layout-B study in card form with 6000 sample pairs (about 12 KiB).
QByteArray layoutBStudy() {
  StudyPatient patient;
  patient.name = "Smith";
  patient.idNumber = "7";
  const StudyHeaderBytes header = encodeStudyHeader(patient, 26);
  CardPatient card;
  card.startTimeSet = true;
  card.startHour = 8;
  card.startMinute = 5;
  QByteArray image(512, '\0');
  image.replace(0, 128, CardFile::patientHeader(card));
  image[120] = 1;
  for (int i = 0; i < 12000; ++i) image.append(static_cast<char>(1 + i % 250));
  return QByteArray(reinterpret_cast<const char*>(header.data()), header.size()) + image;
}

}  // namespace

TEST(ExtractionOnAFullDisk, TheConversionKeepsTheStudyAndSaysItFailed) {
  zeph::test::ProgramFolder folder;
  QDir().mkpath(folder.file("watch"));
  SmallDisk data(64);
  if (!data.mounted()) GTEST_SKIP() << data.skipReason().toStdString();
  const QByteArray study = layoutBStudy();
  folder.write("source.dat", study);
  ASSERT_TRUE(QFile::copy(folder.file("source.dat"), data.file("study.dat")));
  ASSERT_TRUE(data.fillLeaving(0));

  const SplitResult result = splitEcgStudy({data.file("study.dat"), folder.file("watch"), QDate(2026, 12, 14)});
  EXPECT_EQ(result.status, SplitStatus::Done) << "the channel files themselves were written";
  EXPECT_EQ(result.samplesPerChannel, 6000);
  EXPECT_FALSE(result.convertedNow);
  EXPECT_TRUE(result.conversionFailed);
  QFile kept(data.file("study.dat"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), study) << "the study stays in card form, whole";
  EXPECT_EQ(data.entries(), QStringList{"study.dat"});
}

TEST(ExtractionOnAFullDisk, ChannelFilesThatDoNotFitAreNotLeftBehind) {
  zeph::test::ProgramFolder folder;
  const QByteArray study = layoutBStudy();
  folder.write("data/study.dat", study);
  SmallDisk watch(64);
  if (!watch.mounted()) GTEST_SKIP() << watch.skipReason().toStdString();
  ASSERT_TRUE(watch.fillLeaving(8192));

  const SplitResult result = splitEcgStudy({folder.file("data/study.dat"), watch.path(), QDate(2026, 12, 14)});
  EXPECT_EQ(result.status, SplitStatus::Failed);
  EXPECT_EQ(watch.entries(), QStringList{});
  EXPECT_EQ(folder.read("data/study.dat"), study);
}
