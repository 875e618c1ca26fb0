#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/PrintMarks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <sys/stat.h>

using namespace zeph::ecganalysis;
using zeph::test::MarkStreamBuilder;

namespace {

QByteArray Record(std::uint8_t code, std::int32_t position, std::uint16_t value) {
  QByteArray r(7, '\0');
  r[0] = static_cast<char>(code);
  qToLittleEndian<std::int32_t>(position, r.data() + 1);
  qToLittleEndian<std::uint16_t>(value, r.data() + 5);
  return r;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

StripSecondsLookup NoStrips() {
  return [](std::int32_t) { return std::optional<std::int32_t>(); };
}

}  // namespace

TEST(AnalysisFile, NameReplacesTheExtension) {
  EXPECT_EQ(AnalysisFileName("/home/x/data/Smith.dat"), "Smith.spl");
  EXPECT_EQ(AnalysisFileName("Smith"), "Smith.spl");
  EXPECT_EQ(AnalysisFileName("Ivan ID 123.dat"), "Ivan ID 123.spl");
}

TEST(AnalysisFile, ExactBytesOfAThreeBeatFile) {
  MarkStreamBuilder b(1000);
  b.beat(100, kCodeNn).beat(200, kCodeVes).beat(300, kCodeSves);
  WriteMarkRecord(b.span(), 100 + kBradycardiaOffset, kArtefactZone, 3);
  WriteMarkRecord(b.span(), 200 + kPrintMarkOffset, kPrintMark, kReasonBeat | kReasonChosenStrip);
  b.marks[200 + kChosenStripOffset] = kChosenStrip;
  const auto lookup = [](std::int32_t start) { return start == 200 ? std::optional<std::int32_t>(6) : std::nullopt; };
  const QByteArray expected = Record(kCodeNn, 100, 0) + Record(kArtefactZone, 109, 3) + Record(kCodeVes, 200, 0) +
                              Record(kPrintMark, 213, 4097) + Record(kChosenStrip, 200, 6) + Record(kCodeSves, 300, 0);
  EXPECT_EQ(EncodeAnalysisFile(b.span(), {}, lookup), expected);
}

TEST(AnalysisFile, PickedAndFoundBeatsAreSavedUnderTheirClass) {
  MarkStreamBuilder b(1000);
  b.beat(100, kCodeNn).beat(200, kCodeVes).beat(300, kCodeSves);
  const auto backup = b.marks;
  b.marks[100] = kCodePicked;  // picked: class from the backup copy
  b.marks[200] = kCodeFound;   // found by the similarity search
  b.marks[300] = kCodePicked;  // and one the backup does not know: class from its fill
  auto backupWithoutLast = backup;
  backupWithoutLast[300] = 0x60;
  const QByteArray bytes = EncodeAnalysisFile(b.span(), backupWithoutLast, NoStrips());
  EXPECT_EQ(bytes, Record(kCodeNn, 100, 0) + Record(kCodeVes, 200, 0) + Record(kCodeSves, 300, 0));
}

TEST(AnalysisFile, SaveThenLoadRestoresBeatsZonesMarksAndStrips) {
  MarkStreamBuilder b(3000);
  b.pattern("NNVVNSNNPN", 100, 150);
  WriteMarkRecord(b.span(), 400 + kBradycardiaOffset, kArtefactZone, 2);
  WriteMarkRecord(b.span(), 700 + kPrintMarkOffset, kPrintMark, kReasonBeat | kReasonChosenStrip);
  b.marks[700 + kChosenStripOffset] = kChosenStrip;
  const auto lookup = [](std::int32_t start) { return start == 700 ? std::optional<std::int32_t>(9) : std::nullopt; };
  const QByteArray bytes = EncodeAnalysisFile(b.span(), {}, lookup);

  MarkStreamBuilder loaded(static_cast<std::int64_t>(b.marks.size()));
  const DecodedAnalysis decoded = DecodeAnalysisFile(bytes, loaded.state);
  EXPECT_EQ(loaded.marks, b.marks);
  EXPECT_EQ(loaded.counts()[kRowArtefact], 1);
  ASSERT_EQ(decoded.strips.size(), 1u);
  EXPECT_EQ(decoded.strips[0].start, 700);
  EXPECT_EQ(decoded.strips[0].seconds, 9);
  EXPECT_EQ(decoded.skippedRecords, 0);
}

// Two beats 25 samples apart: the second one's fill covers the first one's zone, print mark and
// strip marker, which the window wrote after both beats; a reload keeps them all.
TEST(AnalysisFile, ACloseBeatKeepsTheRecordsOfTheBeatBeforeIt) {
  MarkStreamBuilder b(3000);
  b.beat(1000, kCodeNn).beat(1025, kCodeVes).beat(1200, kCodeNn);
  WriteMarkRecord(b.span(), 1000 + kBradycardiaOffset, kArtefactZone, 4);
  WriteMarkRecord(b.span(), 1000 + kPrintMarkOffset, kPrintMark, kReasonBeat | kReasonChosenStrip);
  b.marks[1000 + kChosenStripOffset] = kChosenStrip;
  const auto lookup = [](std::int32_t start) { return start == 1000 ? std::optional<std::int32_t>(12) : std::nullopt; };
  const QByteArray bytes = EncodeAnalysisFile(b.span(), {}, lookup);

  MarkStreamBuilder loaded(static_cast<std::int64_t>(b.marks.size()));
  const DecodedAnalysis decoded = DecodeAnalysisFile(bytes, loaded.state);
  EXPECT_EQ(loaded.marks, b.marks);
  EXPECT_EQ(EncodeAnalysisFile(loaded.span(), {}, lookup), bytes);
  ASSERT_EQ(decoded.strips.size(), 1u);
  EXPECT_EQ(decoded.strips[0].seconds, 12);
}

TEST(AnalysisFile, MalformedRecordsAreSkipped) {
  const int w = 17;
  QByteArray bytes = Record(kCodeNn, 100, 0);
  bytes += Record(kCodeVes, 5, 0);           // window before the record's start
  bytes += Record(kCodeVes, 995, 0);         // window past its end
  bytes += Record(kPrintMark, 998, 1);   // record bytes past its end
  bytes += Record(200, 300, 0);          // unknown code
  bytes += Record(kCodeVes, -40, 0);         // negative position
  bytes += QByteArray("\x21\x01\x00", 3);  // a trailing fragment
  MarkStreamBuilder loaded(1000, w);
  const DecodedAnalysis decoded = DecodeAnalysisFile(bytes, loaded.state);
  EXPECT_EQ(decoded.skippedRecords, 6);
  std::vector<std::uint8_t> expected(1000, 0);
  for (int v = 100 - w; v < 100 + w; ++v) expected[v] = 0x20;
  expected[100] = kCodeNn;
  EXPECT_EQ(loaded.marks, expected);
}

TEST(AnalysisFile, WriteReplacesTheFileWhole) {
  const QString path = QDir::temp().filePath("zeph-analysis-file-test.spl");
  ASSERT_TRUE(WriteAnalysisFile(path, QByteArray(70, 'a')));
  ASSERT_TRUE(WriteAnalysisFile(path, Record(kCodeNn, 100, 0)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), Record(kCodeNn, 100, 0));
  file.remove();
  EXPECT_FALSE(WriteAnalysisFile("/nonexistent-folder/x.spl", Record(kCodeNn, 100, 0)));
}

// Reading a study's analysis file: only a regular file that decodes whole is the record's analysis;
// everything else under its name says what is wrong with it, and a pipe is never opened.
TEST(AnalysisFile, ReadingTellsAFileThatDoesNotDecodeWhole) {
  QTemporaryDir folder;
  const QString path = folder.filePath("a.spl");
  const QByteArray whole = Record(kCodeNn, 100, 0) + Record(kCodeVes, 200, 0) + Record(kCodeNn, 300, 0);
  const struct Case {
    const char* name;
    std::function<void()> make;
    bool present;
    AnalysisFileDamage damage;
    int records;
  } cases[] = {
      {"no file", [] {}, false, AnalysisFileDamage::None, 0},
      {"a whole file", [&] { writeFile(path, whole); }, true, AnalysisFileDamage::None, 3},
      {"an empty file", [&] { writeFile(path, {}); }, true, AnalysisFileDamage::Empty, 0},
      {"a cut last record", [&] { writeFile(path, whole.chopped(2)); }, true, AnalysisFileDamage::SkippedRecords, 3},
      {"a record outside", [&] { writeFile(path, whole + Record(kCodeNn, 990, 0)); }, true,
       AnalysisFileDamage::SkippedRecords, 4},
      {"more records than samples", [&] { writeFile(path, Record(kCodeNn, 100, 0).repeated(1001)); }, true,
       AnalysisFileDamage::TooLarge, 1001},
      {"a folder", [&] { QDir().mkpath(path); }, true, AnalysisFileDamage::NotAFile, 0},
      {"a link to nothing", [&] { QFile::link(folder.filePath("nothing"), path); }, true, AnalysisFileDamage::NotAFile, 0},
      {"a pipe", [&] { ::mkfifo(QFile::encodeName(path).constData(), 0644); }, true, AnalysisFileDamage::NotAFile, 0},
  };
  for (const Case& c : cases) {
    QFile::remove(path);
    QDir().rmdir(path);
    c.make();
    MarkStreamBuilder loaded(1000);
    const AnalysisFileRead read = ReadAnalysisFile(path, loaded.state);
    EXPECT_EQ(read.present, c.present) << c.name;
    EXPECT_EQ(read.damage, c.damage) << c.name;
    EXPECT_EQ(read.records, c.records) << c.name;
  }
}
