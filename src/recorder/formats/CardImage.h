#pragma once
// The recorder card's file "ECG1.DAT" and its copy "VK17.dat": 16 KiB blocks in one of two
// layouts, the card directory that tells how many blocks the record has, and the copy of the
// record's blocks from the card into the image.
#include "recorder/formats/ChannelHeader.h"

#include <QIODevice>

#include <cstdint>
#include <functional>
#include <vector>

namespace zeph::recorder {

enum class CardLayout : std::uint8_t { A = 0, B = 1 };

constexpr qint64 kCardBlockSize = 0x4000;
constexpr qint64 kCardSectorSize = 512;
// Layout A keeps its directory in the first of these sectors (highest first) that does not start
// with 0xFF.
constexpr qint64 kLayoutADirectoryTop = 0x18FC000;
constexpr int kLayoutADirectoryCandidates = 5;
constexpr int kLayoutBBadBlockTableOffset = 128;
constexpr int kLayoutBBadBlockTableEntries = 400;
constexpr int kMaxTypedRecordBlocks = 1500;

// Where the card patient header and the first sample byte lie in a card image.
constexpr qint64 cardPatientHeaderOffset(CardLayout layout) { return layout == CardLayout::A ? 0x4000 : 0; }
constexpr qint64 cardSampleOffset(CardLayout layout) { return layout == CardLayout::A ? 16510 : 512; }

// The recorder writes both ECG channels at 128 samples a second, one byte a sample, interleaved.
constexpr int kCardBytesPerSecond = 2 * 128;
// The most record blocks a card's header may name: a layout-B card of the longest study the program
// handles (kLongestStudyHours) holds 2700.
constexpr int kMaxCardRecordBlocks = static_cast<int>(
    (qint64{kLongestStudyHours} * 3600 * kCardBytesPerSecond + cardSampleOffset(CardLayout::B)) / kCardBlockSize);
// The one rule for a record's block count, wherever a card names it (the directory the card download
// reads, the header of a layout-B image the extraction takes): 1 to kMaxCardRecordBlocks. A card that
// names more is damaged.
constexpr bool cardBlockCountHolds(int blocks) { return blocks >= 1 && blocks <= kMaxCardRecordBlocks; }

// True when the 16 bytes hold the values 0, 1, ..., 15: the mark of layout A.
bool holdsCountingBytes(const std::uint8_t* bytes16);
CardLayout detectCardLayout(const std::uint8_t* first16);

enum class CardDirectoryState : std::uint8_t { Found = 0, Missing = 1, Empty = 2, Damaged = 3 };

struct CardDirectory {
  CardDirectoryState state = CardDirectoryState::Missing;
  int blockCount = 0;       // N: record blocks
  int emptyBlockLimit = 0;  // layout A
  std::vector<std::uint16_t> badBlocks;  // layout B: the table as it is used for the copy
};

// Reads the directory of a card (a short read of a candidate sector means "not here"). A block count
// that cardBlockCountHolds refuses, 0 aside (Empty), makes the directory Damaged.
CardDirectory readCardDirectory(QIODevice& card, CardLayout layout);

// The size a card file must have for the record its directory names: layout A up to the first sector
// of block N, layout B up to the end of its N-th block that is not bad.
qint64 cardBytesNeeded(CardLayout layout, const CardDirectory& directory);
// Whole seconds of ECG in a card image (the copy "VK17.dat") of `imageSize` bytes.
qint64 cardImageSeconds(CardLayout layout, qint64 imageSize);

// The block count for a record length typed in hours: 60 blocks an hour, at most 1500.
int recordBlocksForHours(int hours);

struct CardCopyResult {
  int copiedBlocks = 0;
  int emptyBlocks = 0;  // layout A: empty blocks skipped before the last one
  bool writeFailed = false;
};

// Copies the record's blocks from the card into the image. Layout A: blocks 0..N, empty blocks
// left out, the last one cut at its first erased sector. Layout B: N blocks from block 0, bad
// blocks of the table left out; a header that names no block (a length typed in hours) names in the
// copy the blocks the card holds of those N. A start time in the card header that is no time of day is
// cleared in the copy (unsetStartTimeUnlessValid), so that the patient-data page asks for it. A short
// read of the card ends the copy. `step` runs once a block.
CardCopyResult copyCardRecord(QIODevice& card, QIODevice& image, CardLayout layout, const CardDirectory& directory,
                              const std::function<void()>& step = {});

}  // namespace zeph::recorder
