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
  const QByteArray records = Record(kCodeNn, 100, 0) + Record(kArtefactZone, 109, 3) + Record(kCodeVes, 200, 0) +
                             Record(kPrintMark, 213, 4097) + Record(kChosenStrip, 200, 6) + Record(kCodeSves, 300, 0);
  // The head: its code, the six records after it and the CRC-16 (X.25) of their 42 bytes.
  EXPECT_EQ(EncodeAnalysisFile(b.span(), {}, lookup), Record(0xFA, 6, 0x22CD) + records);
}

TEST(AnalysisFile, AStreamWithoutABeatGivesNoFile) {
  MarkStreamBuilder b(1000);
  EXPECT_EQ(EncodeAnalysisFile(b.span(), {}, NoStrips()), QByteArray());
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
  EXPECT_EQ(bytes, WithAnalysisFileHead(Record(kCodeNn, 100, 0) + Record(kCodeVes, 200, 0) + Record(kCodeSves, 300, 0)));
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
  EXPECT_EQ(decoded.file.frame, AnalysisFileFrame::Whole);
}

// The head record is no mark: a file written before it (the same records without it) loads to the same
// mark stream, and a head code anywhere but first is an unknown record.
TEST(AnalysisFile, TheHeadIsNoMarkAndAFileWithoutItLoadsTheSame) {
  MarkStreamBuilder b(3000);
  b.pattern("NNVVNSNNPN", 100, 150);
  WriteMarkRecord(b.span(), 400 + kBradycardiaOffset, kArtefactZone, 2);
  const QByteArray bytes = EncodeAnalysisFile(b.span(), {}, NoStrips());
  const QByteArray withoutHead = bytes.mid(kAnalysisRecordSize);

  MarkStreamBuilder loaded(3000), earlier(3000), headInside(3000);
  DecodeAnalysisFile(bytes, loaded.state);
  const DecodedAnalysis decoded = DecodeAnalysisFile(withoutHead, earlier.state);
  EXPECT_EQ(loaded.marks, b.marks);
  EXPECT_EQ(earlier.marks, b.marks);
  EXPECT_EQ(earlier.counts(), loaded.counts());
  EXPECT_EQ(decoded.file.frame, AnalysisFileFrame::NoHead);
  EXPECT_EQ(decoded.skippedRecords, 0);
  EXPECT_EQ(DecodeAnalysisFile(withoutHead + bytes.left(kAnalysisRecordSize), headInside.state).skippedRecords, 1);
  EXPECT_EQ(headInside.marks, b.marks);
}

// Whatever is cut from the end of a file with a head, at a record's border or inside a record, or
// added after it, or changed in it, the head tells; only the file as written is whole.
TEST(AnalysisFile, TheHeadTellsEveryCutAdditionAndChange) {
  MarkStreamBuilder b(3000);
  b.pattern("NNVNS", 100, 150);
  WriteMarkRecord(b.span(), 250 + kPrintMarkOffset, kPrintMark, kReasonBeat);
  const QByteArray bytes = EncodeAnalysisFile(b.span(), {}, NoStrips());
  ASSERT_EQ(bytes.size(), 7 * kAnalysisRecordSize);
  EXPECT_EQ(CheckAnalysisFileRecords(bytes).frame, AnalysisFileFrame::Whole);
  EXPECT_EQ(CheckAnalysisFileRecords(bytes).written, 6);
  for (qsizetype size = kAnalysisRecordSize; size < bytes.size(); ++size) {
    const AnalysisFileRecords cut = CheckAnalysisFileRecords(bytes.left(size));
    EXPECT_EQ(cut.frame, AnalysisFileFrame::Cut) << size;
    EXPECT_EQ(cut.wholeRecords, size / kAnalysisRecordSize - 1) << size;
  }
  EXPECT_EQ(CheckAnalysisFileRecords(bytes.left(3)).frame, AnalysisFileFrame::NoHead) << "a cut head is a cut record";

  const struct {
    const char* name;
    QByteArray bytes;
    AnalysisFileFrame frame;
  } cases[] = {
      {"a record after its end", bytes + Record(kCodeNn, 900, 0), AnalysisFileFrame::Overlong},
      {"a byte after its end", bytes + '\0', AnalysisFileFrame::Overlong},
      {"the file twice", bytes + bytes, AnalysisFileFrame::Overlong},
      {"a beat moved", QByteArray(bytes).replace(8, 1, "\x65"), AnalysisFileFrame::Altered},
      {"a class changed", QByteArray(bytes).replace(14, 1, "\x43"), AnalysisFileFrame::Altered},
      {"two records swapped", bytes.left(7) + bytes.mid(21, 7) + bytes.mid(14, 7) + bytes.mid(7, 7) + bytes.mid(28),
       AnalysisFileFrame::Altered},
      {"a head counting none", Record(0xFA, 0, 0), AnalysisFileFrame::Altered},
      {"a head counting less than nothing", Record(0xFA, -1, 0) + bytes.mid(7), AnalysisFileFrame::Altered},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckAnalysisFileRecords(c.bytes).frame, c.frame) << c.name;
}

// A head whose code byte was changed still counts and checks the records after it: whatever the byte
// became, the file is told, and its records are those after the head.
TEST(AnalysisFile, AHeadWithAnotherCodeIsTold) {
  MarkStreamBuilder b(3000);
  b.pattern("NNVVNSNNPN", 100, 150);
  const QByteArray bytes = EncodeAnalysisFile(b.span(), {}, NoStrips());
  for (int code = 0; code < 256; ++code) {
    if (code == kAnalysisFileHead) continue;
    const AnalysisFileRecords changed = CheckAnalysisFileRecords(QByteArray(bytes).replace(0, 1, QByteArray(1, char(code))));
    EXPECT_EQ(changed.frame, AnalysisFileFrame::HeadCodeChanged) << code;
    EXPECT_EQ(changed.start, kAnalysisRecordSize) << code;
    EXPECT_EQ(changed.records, 10) << code;
    EXPECT_EQ(changed.written, 10) << code;
  }
  // With a record cut or changed besides, nothing tells the first record from a beat.
  QByteArray cutToo = bytes.chopped(kAnalysisRecordSize);
  cutToo[0] = char(kCodeVes);
  EXPECT_EQ(CheckAnalysisFileRecords(cutToo).frame, AnalysisFileFrame::NoHead);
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

// A beat nearer to one of its class than kMinBeatDistance stands on that beat's records: the series
// code at R + 1 of a VES couplet, the print mark up to R + 16. It is skipped, and what is loaded saves
// back to the same file. At kMinBeatDistance both load. A beat of another class whose window
// (R - W .. R + W - 1) holds a beat loaded before it nearer than W, as a QRS two samples after a
// pacemaker beat or a pacemaker beat 24 samples after a QRS in files of earlier versions, would cover
// that beat's code with its class fill: it is skipped, the beat before it kept. A beat exactly W
// before it (placed on the strip W samples before a beat of another class) keeps its code: both load.
TEST(AnalysisFile, ABeatNearerToOneOfItsClassThanTheProgramWritesIsSkipped) {
  const struct Case {
    std::uint8_t code;
    int distance;
    bool kept;
  } cases[] = {{kCodeVes, 1, false},
               {kCodeVes, 2, false},
               {kCodeNn, kMinBeatDistance - 1, false},
               {kCodeVes, kMinBeatDistance, true},
               {kCodeSves, 25, true}};
  for (const Case& c : cases) {
    const QByteArray first = Record(c.code, 1000, 0) + Record(kPrintMark, 1000 + kPrintMarkOffset, kReasonBeat);
    const QByteArray second = Record(c.code, 1000 + c.distance, 0);
    const QByteArray last = Record(kCodeNn, 1200, 0);
    MarkStreamBuilder loaded(3000);
    const DecodedAnalysis decoded = DecodeAnalysisFile(WithAnalysisFileHead(first + second + last), loaded.state);
    EXPECT_EQ(decoded.skippedRecords, c.kept ? 0 : 1) << c.distance;
    EXPECT_EQ(loaded.marks[1000], c.code) << c.distance;
    EXPECT_EQ(loaded.marks[1000 + c.distance] == c.code, c.kept) << c.distance;
    EXPECT_EQ(EncodeAnalysisFile(loaded.span(), {}, NoStrips()),
              WithAnalysisFileHead(c.kept ? first + second + last : first + last))
        << c.distance;
  }
  const struct Paced {
    std::uint8_t first, second;
    int distance;
    bool kept;
  } pacedCases[] = {{kCodePm, kCodeNn, 2, false},
                    {kCodeNn, kCodePm, 24, false},
                    {kCodeNn, kCodePm, 25, true},
                    {kCodeVes, kCodePm, 25, true},
                    {kCodeNn, kCodePm, 26, true},
                    {kCodePm, kCodeVes, 26, true}};
  for (const Paced& c : pacedCases) {
    SCOPED_TRACE(c.distance);
    MarkStreamBuilder paced(3000, 25);
    const QByteArray first = Record(c.first, 1000, 0);
    const QByteArray second = Record(c.second, 1000 + c.distance, 0);
    const DecodedAnalysis decoded = DecodeAnalysisFile(WithAnalysisFileHead(first + second), paced.state);
    EXPECT_EQ(decoded.skippedRecords, c.kept ? 0 : 1);
    EXPECT_EQ(paced.marks[1000], c.first);
    EXPECT_EQ(paced.marks[1000 + c.distance] == c.second, c.kept);
    EXPECT_EQ(EncodeAnalysisFile(paced.span(), {}, NoStrips()), WithAnalysisFileHead(c.kept ? first + second : first));
  }
}

// A beat that would cover one of another class is skipped, and so is one that stands on one of its
// class: a VES at 1000, an NN at 1002 over it and a VES at 1003 beside it load as the VES at 1000 and
// are told. What is loaded saves, loads and saves again as it is.
TEST(AnalysisFile, ABeatCoveringOneOfAnotherClassIsToldAndTheRestSavesAsLoaded) {
  const QByteArray file = WithAnalysisFileHead(Record(kCodeNn, 900, 0) + Record(kCodeVes, 1000, 0) +
                                               Record(kCodeNn, 1002, 0) + Record(kCodeVes, 1003, 0) +
                                               Record(kCodeNn, 1100, 0));
  MarkStreamBuilder loaded(3000);
  EXPECT_EQ(DecodeAnalysisFile(file, loaded.state).skippedRecords, 2);
  EXPECT_EQ(loaded.marks[1000], kCodeVes);
  EXPECT_NE(loaded.marks[1002], kCodeNn);
  EXPECT_NE(loaded.marks[1003], kCodeVes);
  const QByteArray saved = EncodeAnalysisFile(loaded.span(), {}, NoStrips());
  EXPECT_EQ(saved, WithAnalysisFileHead(Record(kCodeNn, 900, 0) + Record(kCodeVes, 1000, 0) + Record(kCodeNn, 1100, 0)));
  MarkStreamBuilder again(3000);
  EXPECT_EQ(DecodeAnalysisFile(saved, again.state).skippedRecords, 0);
  EXPECT_EQ(EncodeAnalysisFile(again.span(), {}, NoStrips()), saved);
}

// The program writes the beats in the order of their samples, each with value 0, and after each beat
// its own records at their places: the byte after it (value 0) at R + 1, the zone at R + 9, the print
// mark at R + 13, the strip at R. A record out of that order is skipped; so a head whose code byte
// became a record's and whose count or check changed besides, read as a first record, is told.
TEST(AnalysisFile, ARecordOutOfTheOrderTheProgramWritesIsSkipped) {
  const QByteArray first = Record(kCodeNn, 1000, 0);
  const QByteArray last = Record(kCodeNn, 1200, 0);
  const struct Case {
    const char* what;
    QByteArray records;
    int skipped;
  } cases[] = {
      {"a beat with a value, as a head with a beat's code", Record(kCodeVes, 1100, 0x22CD) + first + last, 1},
      {"a print mark before any beat", Record(kPrintMark, 1100, 0x22CD) + first + last, 1},
      {"a zone before any beat", Record(kArtefactZone, 1100, 3) + first + last, 1},
      {"a strip before any beat", Record(kChosenStrip, 1100, 8) + first + last, 1},
      {"a series code before any beat", Record(kVCouplet, 1100, 0) + first + last, 1},
      {"a beat before the one written before it", first + last + Record(kCodeSves, 1100, 0), 1},
      {"a zone away from its beat", first + Record(kArtefactZone, 1010, 3) + last, 1},
      {"a print mark of another beat", first + last + Record(kPrintMark, 1013, kReasonBeat), 1},
      {"a series code with a value", first + Record(kVBigeminy, 1001, 5) + last, 1},
      {"a beat's records in their places", first + Record(kVBigeminy, 1001, 0) + Record(kArtefactZone, 1009, 3) +
                                               Record(kPrintMark, 1013, kReasonBeat | kReasonChosenStrip) +
                                               Record(kChosenStrip, 1000, 8) + last, 0},
      // As the program would write a VES one sample after a beat: the beat's byte after it, the beat's
      // own records, then the VES as a beat with records of its own. All in their places, yet the VES
      // (both of its records) would cover the beat's code.
      {"a VES one sample after a beat", first + Record(kCodeVes, 1001, 0) + Record(kPrintMark, 1013, kReasonBeat) +
                                            Record(kCodeVes, 1001, 0) + Record(kArtefactZone, 1010, 2) + last, 2},
  };
  for (const Case& c : cases) {
    MarkStreamBuilder loaded(3000);
    EXPECT_EQ(DecodeAnalysisFile(c.records, loaded.state).skippedRecords, c.skipped) << c.what;
  }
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

// What the window saves, written and read back: whole, and the same marks and strips.
TEST(AnalysisFile, WrittenThenReadBackIsWhole) {
  MarkStreamBuilder b(3000);
  b.pattern("NNVVNSNNPN", 100, 150);
  WriteMarkRecord(b.span(), 700 + kPrintMarkOffset, kPrintMark, kReasonBeat | kReasonChosenStrip);
  b.marks[700 + kChosenStripOffset] = kChosenStrip;
  const auto lookup = [](std::int32_t start) { return start == 700 ? std::optional<std::int32_t>(9) : std::nullopt; };
  QTemporaryDir folder;
  const QString path = folder.filePath("a.spl");
  ASSERT_TRUE(WriteAnalysisFile(path, EncodeAnalysisFile(b.span(), {}, lookup)));

  MarkStreamBuilder loaded(3000);
  const AnalysisFileRead read = ReadAnalysisFile(path, loaded.state);
  EXPECT_EQ(read.damage, AnalysisFileDamage::None);
  EXPECT_EQ(read.decoded.file.frame, AnalysisFileFrame::Whole);
  EXPECT_EQ(read.records, 12);
  EXPECT_EQ(loaded.marks, b.marks);
  ASSERT_EQ(read.decoded.strips.size(), 1u);
  EXPECT_EQ(read.decoded.strips[0].seconds, 9);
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
// everything else under its name says what is wrong with it, and a pipe is never opened. A file without
// a head whose first beat happens to count the records after it is no head: the beat's value, 0, is no
// CRC-16 of them.
TEST(AnalysisFile, ReadingTellsAFileThatDoesNotDecodeWhole) {
  QTemporaryDir folder;
  const QString path = folder.filePath("a.spl");
  const QByteArray whole = Record(kCodeNn, 100, 0) + Record(kCodeVes, 200, 0) + Record(kCodeNn, 300, 0);
  QByteArray earlierCounting = Record(kCodeNn, 20, 0);
  for (int i = 0; i < 20; ++i) earlierCounting += Record(kCodeNn, 100 + 40 * i, 0);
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
      {"a beat one sample after another", [&] { writeFile(path, whole + Record(kCodeVes, 201, 0)); }, true,
       AnalysisFileDamage::SkippedRecords, 4},
      {"more records than samples", [&] { writeFile(path, Record(kCodeNn, 100, 0).repeated(1001)); }, true,
       AnalysisFileDamage::TooLarge, 1001},
      {"a folder", [&] { QDir().mkpath(path); }, true, AnalysisFileDamage::NotAFile, 0},
      {"a link to nothing", [&] { QFile::link(folder.filePath("nothing"), path); }, true, AnalysisFileDamage::NotAFile, 0},
      {"a pipe", [&] { ::mkfifo(QFile::encodeName(path).constData(), 0644); }, true, AnalysisFileDamage::NotAFile, 0},
      {"a whole file with its head", [&] { writeFile(path, WithAnalysisFileHead(whole)); }, true,
       AnalysisFileDamage::None, 3},
      {"a head cut from its records", [&] { writeFile(path, WithAnalysisFileHead(whole).chopped(7)); }, true,
       AnalysisFileDamage::Cut, 2},
      {"a head cut inside a record", [&] { writeFile(path, WithAnalysisFileHead(whole).chopped(9)); }, true,
       AnalysisFileDamage::Cut, 2},
      {"a head and nothing after it", [&] { writeFile(path, WithAnalysisFileHead(whole).left(7)); }, true,
       AnalysisFileDamage::Cut, 0},
      {"a record after the head's", [&] { writeFile(path, WithAnalysisFileHead(whole) + Record(kCodeNn, 400, 0)); },
       true, AnalysisFileDamage::Overlong, 4},
      {"a record changed under the head", [&] { writeFile(path, WithAnalysisFileHead(whole).replace(7, 1, "\x43")); },
       true, AnalysisFileDamage::Altered, 3},
      {"a head's code changed to 0x43", [&] { writeFile(path, WithAnalysisFileHead(whole).replace(0, 1, "\x43")); },
       true, AnalysisFileDamage::HeadCodeChanged, 3},
      {"a head's code changed to 0", [&] { writeFile(path, WithAnalysisFileHead(whole).replace(0, 1, QByteArray(1, '\0'))); },
       true, AnalysisFileDamage::HeadCodeChanged, 3},
      {"a file without a head whose first beat counts the rest", [&] { writeFile(path, earlierCounting); }, true,
       AnalysisFileDamage::None, 21},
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
