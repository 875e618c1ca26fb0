// The extraction on a disk that fills up: a conversion the disk cannot hold is refused before anything
// is written, and neither the channel files nor the converted study may be left short or empty while
// the extraction reports success.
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

// A conversion writes the study as it was beside it, and the converted study until it takes the
// study's place, each in whole pages of the disk (12,662 and 12,216 bytes: 4 and 3 pages of 4 KiB). A
// disk that cannot hold both refuses the extraction before anything is written, data/watch with the
// channels of the study before among it; with room for both, the study is converted and its image kept.
TEST(ExtractionOnAFullDisk, AConversionTheDiskCannotHoldIsRefusedBeforeAnythingIsWritten) {
  zeph::test::ProgramFolder folder;
  folder.write("watch/ECG11.dat", "previous study");
  SmallDisk data(128);
  if (!data.mounted()) GTEST_SKIP() << data.skipReason().toStdString();
  const QByteArray study = layoutBStudy();
  folder.write("source.dat", study);
  ASSERT_TRUE(QFile::copy(folder.file("source.dat"), data.file("study.dat")));
  const SplitRequest request{data.file("study.dat"), folder.file("watch"), QDate(2026, 12, 14)};
  constexpr qint64 kNeeded = (4 + 3) * 4096;

  ASSERT_TRUE(data.fillLeaving(kNeeded - 4096));
  for (const SplitResult& result : {checkEcgStudy(request.studyPath, request.watchFolder), splitEcgStudy(request)}) {
    EXPECT_EQ(result.status, SplitStatus::NoRoom);
    EXPECT_EQ(result.roomNeeded, kNeeded);
    EXPECT_EQ(result.roomFree, kNeeded - 4096);
  }
  EXPECT_EQ(data.read("study.dat"), study);
  EXPECT_EQ(data.entries(), QStringList{"study.dat"});
  EXPECT_EQ(folder.read("watch/ECG11.dat"), "previous study") << "the channels of the study before stay";

  ASSERT_TRUE(data.fillLeaving(kNeeded));
  const SplitResult result = splitEcgStudy(request);
  ASSERT_EQ(result.status, SplitStatus::Done);
  EXPECT_TRUE(result.convertedNow);
  EXPECT_EQ(data.read("study.dat.card"), study);
  EXPECT_EQ(data.read("study.dat").size(), 200 + 2 * (8 + 6000));
  EXPECT_EQ(data.entries(), QStringList({"study.dat", "study.dat.card"}));
}

// On the same disk as data/watch the channel files count too; a study on a disk the program cannot
// write to is split and left in card form, and the failed conversion is told.
TEST(ExtractionOnAFullDisk, TheChannelsCountOnTheirDiskAndAReadOnlyDiskIsOnlyRead) {
  zeph::test::ProgramFolder folder;
  SmallDisk data(128);
  if (!data.mounted()) GTEST_SKIP() << data.skipReason().toStdString();
  QDir().mkpath(data.file("watch"));
  const QByteArray study = layoutBStudy();
  folder.write("source.dat", study);
  ASSERT_TRUE(QFile::copy(folder.file("source.dat"), data.file("study.dat")));
  ASSERT_TRUE(data.fillLeaving(0));
  const SplitResult onOneDisk = checkEcgStudy(data.file("study.dat"), data.file("watch"));
  EXPECT_EQ(onOneDisk.status, SplitStatus::NoRoom);
  EXPECT_EQ(onOneDisk.roomNeeded, (4 + 3 + 2 * 2) * 4096) << "two channel files of 6,008 bytes: 2 pages each";

  ASSERT_TRUE(data.makeReadOnly());
  QDir().mkpath(folder.file("watch"));
  const SplitResult result = splitEcgStudy({data.file("study.dat"), folder.file("watch"), QDate(2026, 12, 14)});
  EXPECT_EQ(result.status, SplitStatus::Done) << "the channel files themselves were written";
  EXPECT_EQ(result.samplesPerChannel, 6000);
  EXPECT_FALSE(result.convertedNow);
  EXPECT_TRUE(result.conversionFailed);
  EXPECT_TRUE(result.failure.startsWith(data.file("study.dat.card") + ": ")) << result.failure.toStdString();
  EXPECT_EQ(data.read("study.dat"), study) << "the study stays in card form, whole";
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
