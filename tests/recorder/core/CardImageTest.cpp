/*
 * Tests the card-image code on files written by CardFile. readCardDirectory finds and checks a
 * record directory in layout A or B, and copyCardRecord copies the blocks that directory names
 * into a buffer. cardBytesNeeded, cardImageSeconds, recordBlocksForHours and detectCardLayout give
 * the sizes, the durations and the layout. Each copy test reads the directory from the file first
 * and then hands that same directory to the copy, so a directory changed in between, as for a
 * typed length, steers the copy. Card files are closed, by close() or at the end of a scope,
 * before they are read back.
 */
#include "recorder/core/CardFixtures.h"
#include "recorder/formats/CardImage.h"
#include "support/core/ProgramFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace zeph::recorder;
using zeph::test::CardFile;

namespace {

// Held as qint64 so that offset arithmetic such as k * kBlock is done in 64 bits.
constexpr qint64 kBlock = kCardBlockSize;

// Block 0 of a layout-A card: the counting bytes 0..15 at its start are what detectCardLayout
// takes as layout A, and the rest keeps the block's uniform fill.
QByteArray blockZero() {
  QByteArray bytes = CardFile::blockBytes(0);
  bytes.replace(0, 16, CardFile::countingBytes());
  return bytes;
}

// A layout-A card with record blocks 0..last filled and its directory at candidate `candidate`.
void writeLayoutA(CardFile& card, int last, int candidate, int blockCount, int emptyLimit) {
  card.put(0, blockZero());
  for (int b = 1; b <= last; ++b) card.fillBlock(b);
  // Candidates lie one block apart, going down from kLayoutADirectoryTop, and an erased candidate
  // is passed over; candidate 2, for example, erases the sectors at the top and one block below
  // it, then puts the directory two blocks below the top.
  for (int k = 0; k < candidate; ++k) card.erase(kLayoutADirectoryTop - k * kBlock, kCardSectorSize);
  const qint64 directory = kLayoutADirectoryTop - candidate * kBlock;
  // The directory sector is zeroed so that its other bytes are known; the block count goes to its
  // first two bytes and the empty-block limit to bytes 4 and 5, both little-endian.
  card.put(directory, QByteArray(kCardSectorSize, 0));
  card.putLe16(directory, blockCount);
  card.putLe16(directory + 4, emptyLimit);
}

// A failed open is only an EXPECT failure, so the test goes on and checks whatever
// readCardDirectory returns for the unopened file.
CardDirectory directoryOf(const QString& path, CardLayout layout) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return readCardDirectory(file, layout);
}

// Copies into an in-memory QBuffer, so the test can compare the written image byte for byte, and
// hands the counts back through result.
QByteArray copyOf(const QString& path, CardLayout layout, const CardDirectory& directory, CardCopyResult* result) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QBuffer image;
  image.open(QIODevice::WriteOnly);
  *result = copyCardRecord(file, image, layout, directory);
  return image.data();
}

}  // namespace

TEST(CardDirectory, LayoutAFoundOnTheThirdCandidate) {
  zeph::test::ProgramFolder folder;
  CardFile card(folder.file("ECG1.DAT"));
  // Record blocks 0..3, candidates 0 and 1 erased, and a directory at candidate 2 naming 3 blocks
  // with an empty-block limit of 7.
  writeLayoutA(card, 3, 2, 3, 7);
  card.close();
  const CardDirectory directory = directoryOf(folder.file("ECG1.DAT"), CardLayout::A);
  EXPECT_EQ(directory.state, CardDirectoryState::Found);
  EXPECT_EQ(directory.blockCount, 3);
  EXPECT_EQ(directory.emptyBlockLimit, 7);
}

TEST(CardDirectory, LayoutAMissingOrEmpty) {
  zeph::test::ProgramFolder folder;
  {
    // missing.dat has every candidate erased, empty.dat has a directory naming 0 blocks, and
    // short.dat ends after block 0, before any candidate position, which also reads as Missing.
    CardFile card(folder.file("missing.dat"));
    card.put(0, blockZero());
    for (int k = 0; k < kLayoutADirectoryCandidates; ++k) card.erase(kLayoutADirectoryTop - k * kBlock, kCardSectorSize);
    CardFile empty(folder.file("empty.dat"));
    writeLayoutA(empty, 1, 0, 0, 0);
    CardFile shortCard(folder.file("short.dat"));
    shortCard.put(0, blockZero());
  }
  EXPECT_EQ(directoryOf(folder.file("missing.dat"), CardLayout::A).state, CardDirectoryState::Missing);
  EXPECT_EQ(directoryOf(folder.file("empty.dat"), CardLayout::A).state, CardDirectoryState::Empty);
  EXPECT_EQ(directoryOf(folder.file("short.dat"), CardLayout::A).state, CardDirectoryState::Missing);
}

// One rule for the card download and the extraction: a directory naming more blocks than a card of the
// longest study holds (2700) is damaged, as is one beyond the signed 16-bit field.
TEST(CardDirectory, ABlockCountBeyondTheLongestRecordIsDamaged) {
  zeph::test::ProgramFolder folder;
  struct Case {
    int count;
    CardDirectoryState state;
  };
  // Layout A keeps the count at the directory's start, layout B at byte 120 of block 0. As signed
  // 16-bit values 0x8000 and 0xFFFE are negative, and 0x7FFE is positive but above 2700.
  for (const Case c : {Case{1, CardDirectoryState::Found}, Case{2700, CardDirectoryState::Found},
                       Case{2701, CardDirectoryState::Damaged}, Case{0x7FFE, CardDirectoryState::Damaged},
                       Case{0x8000, CardDirectoryState::Damaged}, Case{0xFFFE, CardDirectoryState::Damaged}}) {
    {
      CardFile a(folder.file("a.dat"));
      writeLayoutA(a, 1, 0, c.count, 0);
      CardFile b(folder.file("b.dat"));
      b.fillBlock(0, 7);
      b.putLe16(120, c.count);
    }
    EXPECT_EQ(directoryOf(folder.file("a.dat"), CardLayout::A).state, c.state) << c.count;
    EXPECT_EQ(directoryOf(folder.file("b.dat"), CardLayout::B).state, c.state) << c.count;
  }
}

TEST(CardCopy, LayoutASkipsEmptyBlocksAndCountsAllButTheLast) {
  zeph::test::ProgramFolder folder;
  CardFile card(folder.file("ECG1.DAT"));
  // Blocks 5 and 10 get an erased first sector. Block 5 is skipped as empty. Block 10 is the last
  // block, so it ends at its first sector and adds nothing, and it is not counted as empty. The
  // copy holds blocks 0..4 and 6..9, nine blocks.
  writeLayoutA(card, 10, 0, 10, 0);
  card.erase(5 * kBlock, kCardSectorSize);
  card.erase(10 * kBlock, kCardSectorSize);
  card.close();
  const CardDirectory directory = directoryOf(folder.file("ECG1.DAT"), CardLayout::A);
  CardCopyResult result;
  const QByteArray image = copyOf(folder.file("ECG1.DAT"), CardLayout::A, directory, &result);

  QByteArray expected = blockZero();
  for (int b : {1, 2, 3, 4, 6, 7, 8, 9}) expected += CardFile::blockBytes(b);
  EXPECT_EQ(image, expected);
  EXPECT_EQ(result.emptyBlocks, 1);
  EXPECT_EQ(result.copiedBlocks, 9);
}

TEST(CardCopy, LayoutALastBlockEndsAtItsFirstErasedSector) {
  zeph::test::ProgramFolder folder;
  CardFile card(folder.file("ECG1.DAT"));
  writeLayoutA(card, 3, 0, 3, 0);
  // The copy stops at the first erased sector of the last block, keeping its sectors 0..4; since a
  // block's bytes are uniform, the image's last sector equals any sector of block 3.
  card.erase(3 * kBlock + 5 * kCardSectorSize, kCardSectorSize);
  card.erase(3 * kBlock + 9 * kCardSectorSize, kCardSectorSize);
  card.close();
  CardCopyResult result;
  const QByteArray image =
      copyOf(folder.file("ECG1.DAT"), CardLayout::A, directoryOf(folder.file("ECG1.DAT"), CardLayout::A), &result);
  EXPECT_EQ(image.size(), 3 * kBlock + 5 * kCardSectorSize);
  EXPECT_EQ(image.right(kCardSectorSize), CardFile::blockBytes(3).left(kCardSectorSize));
}

TEST(CardCopy, LayoutBLeavesOutTheBadBlocks) {
  zeph::test::ProgramFolder folder;
  CardFile card(folder.file("ECG1.DAT"));
  for (int b = 0; b < 8; ++b) card.fillBlock(b);
  // A zeroed first sector holds block count 4 at byte 120 and two bad blocks at byte 122; the bad
  // entries stand for blocks 1 and 3, so the four record blocks are 0, 2, 4 and 5.
  card.put(0, QByteArray(kCardSectorSize, 0));
  card.putLe16(120, 4);
  card.putLe16(122, 2);
  card.putLe16(128, 0x1234);  // the first two entries are always taken as 0x4000 and 0xC000
  card.putLe16(130, 0x5678);
  card.close();
  const CardDirectory directory = directoryOf(folder.file("ECG1.DAT"), CardLayout::B);
  ASSERT_EQ(directory.state, CardDirectoryState::Found);
  CardCopyResult result;
  const QByteArray image = copyOf(folder.file("ECG1.DAT"), CardLayout::B, directory, &result);

  // Block 0 is copied with its header as written, so the expected bytes rebuild the same zeroed
  // sector and fields over the block's fill.
  QByteArray blockNull = CardFile::blockBytes(0);
  blockNull.replace(0, kCardSectorSize, QByteArray(kCardSectorSize, 0));
  blockNull[120] = 4;
  blockNull[122] = 2;
  blockNull[128] = 0x34, blockNull[129] = 0x12, blockNull[130] = 0x78, blockNull[131] = 0x56;
  EXPECT_EQ(image, blockNull + CardFile::blockBytes(2) + CardFile::blockBytes(4) + CardFile::blockBytes(5));
  EXPECT_EQ(result.copiedBlocks, 4);
}

TEST(CardCopy, LayoutBShortCardEndsTheCopyAndClampsTheBadBlockCount) {
  zeph::test::ProgramFolder folder;
  CardFile card(folder.file("ECG1.DAT"));
  card.put(0, QByteArray(kCardSectorSize, 0));
  // A bad-block count of 60000 is clamped to 400 entries; the file holds only the header sector
  // and the first 1000 bytes of block 1.
  card.putLe16(120, 50);
  card.putLe16(122, 60000);
  card.put(kBlock, CardFile::blockBytes(1).left(1000));
  card.close();
  const CardDirectory directory = directoryOf(folder.file("ECG1.DAT"), CardLayout::B);
  EXPECT_EQ(directory.badBlocks.size(), 400u);
  CardCopyResult result;
  const QByteArray image = copyOf(folder.file("ECG1.DAT"), CardLayout::B, directory, &result);
  // Block 1 (0x4000) is a bad block and the card ends inside it, so only block 0 is copied.
  EXPECT_EQ(image.size(), kBlock);
  EXPECT_EQ(result.copiedBlocks, 1);
}

// The size a card file must have for the record its directory names, as the copy walks it, and the
// ECG a copy of a given size holds.
TEST(CardLength, TheCardFileHoldsTheBlocksTheCopyReadsAndTheCopyItsSeconds) {
  CardDirectory b;
  b.state = CardDirectoryState::Found;
  b.blockCount = 4;
  b.badBlocks = {0x4000, 0xC000};  // skipped: the record lies in blocks 0, 2, 4 and 5
  EXPECT_EQ(cardBytesNeeded(CardLayout::B, b), 6 * kBlock);
  b.badBlocks.clear();
  EXPECT_EQ(cardBytesNeeded(CardLayout::B, b), 4 * kBlock);
  CardDirectory a;
  a.blockCount = 3;  // blocks 0..3, the last cut at its first erased sector
  // For layout A the last block counts only by its first sector: blockCount 3 gives blocks 0..2
  // whole plus one sector of block 3, and a count of 0 needs no bytes.
  EXPECT_EQ(cardBytesNeeded(CardLayout::A, a), 3 * kBlock + kCardSectorSize);
  a.blockCount = 0;
  EXPECT_EQ(cardBytesNeeded(CardLayout::A, a), 0);

  EXPECT_EQ(cardImageSeconds(CardLayout::B, 512 + 256 * 10 + 255), 10);  // two channels at 128 a second
  // Layout A's header is 16510 bytes, so 2560 more bytes are ten seconds at the same 256 bytes a
  // second.
  EXPECT_EQ(cardImageSeconds(CardLayout::A, 16510 + 256 * 10), 10);
  // Only whole seconds count: 1000 bytes leave 488 past the 512-byte header, one full second; 300
  // bytes, shorter than the header, give 0 rather than a negative count.
  EXPECT_EQ(cardImageSeconds(CardLayout::B, 1000), 1);
  EXPECT_EQ(cardImageSeconds(CardLayout::B, 300), 0);
}

TEST(CardCopy, TypedRecordLengthGivesSixtyBlocksAnHour) {
  // Sixty blocks an hour, capped at 1500 blocks (25 hours), so 26 hours and a huge count both give
  // 1500.
  struct Case { int hours, blocks; } cases[] = {{1, 60}, {2, 120}, {24, 1440}, {26, 1500}, {100000000, 1500}};
  for (const Case& c : cases) EXPECT_EQ(recordBlocksForHours(c.hours), c.blocks) << c.hours;
}

TEST(CardLayoutDetection, CountingBytesMarkLayoutA) {
  // Bytes counting 0..15 mark layout A, and changing only the last byte to 0 already gives layout
  // B.
  const QByteArray counting = CardFile::countingBytes();
  EXPECT_EQ(detectCardLayout(reinterpret_cast<const std::uint8_t*>(counting.constData())), CardLayout::A);
  QByteArray other = counting;
  other[15] = 0;
  EXPECT_EQ(detectCardLayout(reinterpret_cast<const std::uint8_t*>(other.constData())), CardLayout::B);
}

// A card whose header names no block, copied for a typed length, names the blocks the copy holds: all
// of them where the card holds them, else those the card file holds (28 of a typed hour's 60; the last
// one cut short counts).
TEST(CardCopy, ATypedLengthNamesTheBlocksCopied) {
  zeph::test::ProgramFolder folder;
  struct Case {
    qint64 cardSize;
    int named;
  } cases[] = {{62 * kBlock, 60}, {28 * kBlock, 28}, {27 * kBlock + 1000, 28}, {1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardSize);
    {
      CardFile card(folder.file("ECG1.DAT"));
      for (int b = 0; b < 62; ++b) card.fillBlock(b, 7);
      card.put(0, QByteArray(kCardSectorSize, 0));
      card.resize(c.cardSize);
    }
    CardDirectory typed = directoryOf(folder.file("ECG1.DAT"), CardLayout::B);
    ASSERT_EQ(typed.state, CardDirectoryState::Empty);
    typed.blockCount = recordBlocksForHours(1);
    CardCopyResult result;
    const QByteArray image = copyOf(folder.file("ECG1.DAT"), CardLayout::B, typed, &result);
    EXPECT_EQ(result.copiedBlocks, c.named);
    // The copy's header bytes 120 and 121, little-endian, carry the number of blocks copied rather
    // than the 60 typed.
    EXPECT_EQ(static_cast<std::uint8_t>(image[120]) | static_cast<std::uint8_t>(image[121]) << 8, c.named);
  }
}

// A start time in the card header that is no time of day is cleared in the copy, so that the patient
// page asks for it; a time of day stays, in either layout.
TEST(CardCopy, AStartTimeThatIsNoTimeOfDayIsClearedInTheCopy) {
  zeph::test::ProgramFolder folder;
  struct Case {
    std::uint8_t minute, hour;
    bool kept;
  } cases[] = {{0x59, 0x23, true}, {0x00, 0x00, true}, {0xFF, 0x09, false}, {0x30, 0xFF, false},
               {0x60, 0x09, false}, {0x30, 0x24, false}, {0x3A, 0x09, false}, {0x30, 0xA1, false}};
  for (const CardLayout layout : {CardLayout::A, CardLayout::B}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (layout == CardLayout::A ? "A " : "B ") << int(c.minute) << ":" << int(c.hour));
      const qint64 at = cardPatientHeaderOffset(layout);
      // Six known bytes around the start fields; a rejected time clears all six in the copy, not
      // only the minute and hour.
      const QByteArray area("\x01\x02\0\x04\0\x06", 6);
      {
        CardFile card(folder.file("ECG1.DAT"));
        if (layout == CardLayout::A) {
          writeLayoutA(card, 3, 0, 3, 0);
        } else {
          for (int b = 0; b < 4; ++b) card.fillBlock(b, 7);
          card.put(0, QByteArray(kCardSectorSize, 0));
          card.putLe16(120, 3);
        }
        card.put(at, area);
        card.put(at + card_patient_header::kStartMinute, QByteArray(1, static_cast<char>(c.minute)));
        card.put(at + card_patient_header::kStartHour, QByteArray(1, static_cast<char>(c.hour)));
      }
      CardCopyResult result;
      const QByteArray image =
          copyOf(folder.file("ECG1.DAT"), layout, directoryOf(folder.file("ECG1.DAT"), layout), &result);
      QByteArray expected = area;
      expected[card_patient_header::kStartMinute] = static_cast<char>(c.minute);
      expected[card_patient_header::kStartHour] = static_cast<char>(c.hour);
      EXPECT_EQ(image.mid(at, 6), c.kept ? expected : QByteArray(6, '\0'));
      // Layout A copies blocks 0..3, the directory's three blocks plus the last one; layout B
      // copies the three blocks its header names.
      EXPECT_EQ(image.size(), layout == CardLayout::A ? 4 * kBlock : 3 * kBlock) << "the rest is copied as before";
    }
  }
}
