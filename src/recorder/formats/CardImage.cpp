#include "recorder/formats/CardImage.h"

#include "recorder/formats/CardPatientHeader.h"

#include <QByteArray>

#include <algorithm>

namespace zeph::recorder {
namespace {

QByteArray readAt(QIODevice& device, qint64 offset, qint64 length) {
  if (!device.seek(offset)) return {};
  return device.read(length);
}

bool allErased(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<std::uint8_t>(c) == 0xFF; });
}

CardDirectoryState stateOfBlockCount(int blockCount) {
  if (blockCount == 0) return CardDirectoryState::Empty;
  return cardBlockCountHolds(blockCount) ? CardDirectoryState::Found : CardDirectoryState::Damaged;
}

int le16(const QByteArray& bytes, int offset) {
  return static_cast<std::uint8_t>(bytes[offset]) | (static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

// Length of the last block to copy: up to its first erased sector.
qint64 lengthBeforeErasedSector(const QByteArray& block) {
  for (qint64 at = 0; at < block.size(); at += kCardSectorSize) {
    if (allErased(block.mid(at, kCardSectorSize))) return at;
  }
  return block.size();
}

struct Copier {
  QIODevice& image;
  CardCopyResult result;
  bool write(const QByteArray& bytes) {
    if (image.write(bytes) != bytes.size()) {
      result.writeFailed = true;
      return false;
    }
    return true;
  }
};

// The card patient header as the copy keeps it, at the front of `block`: a start time that is no time
// of day cleared; in layout B, a header that names no block (a length typed in hours) naming
// `blocksCopied`, so that the copy reads as the card record it is (the extraction takes a layout-B
// image whose header names no block for no card).
void settleCopiedHeader(QByteArray& block, int blocksCopied) {
  if (block.size() < kCardPatientHeaderSize) return;
  unsetStartTimeUnlessValid(reinterpret_cast<std::uint8_t*>(block.data()));
  constexpr int at = card_patient_header::kBlockCount;
  if (blocksCopied <= 0 || le16(block, at) != 0) return;
  block[at] = static_cast<char>(blocksCopied & 0xFF);
  block[at + 1] = static_cast<char>((blocksCopied >> 8) & 0xFF);
}

// The card block that begins with the card patient header in layout A.
constexpr int kLayoutAHeaderBlock = static_cast<int>(cardPatientHeaderOffset(CardLayout::A) / kCardBlockSize);

void copyLayoutA(QIODevice& card, Copier& copier, int blockCount, const std::function<void()>& step) {
  for (int block = 0; block <= blockCount; ++block) {
    if (step) step();
    const qint64 offset = block * kCardBlockSize;
    const QByteArray firstSector = readAt(card, offset, kCardSectorSize);
    if (firstSector.size() < kCardSectorSize) return;
    const bool last = block == blockCount;
    if (allErased(firstSector)) {
      if (!last) ++copier.result.emptyBlocks;
      continue;
    }
    QByteArray bytes = readAt(card, offset, kCardBlockSize);
    if (block == kLayoutAHeaderBlock) settleCopiedHeader(bytes, 0);
    if (last) bytes.truncate(lengthBeforeErasedSector(bytes));
    if (!copier.write(bytes)) return;
    ++copier.result.copiedBlocks;
    if (bytes.size() < kCardBlockSize) return;
  }
}

// The card offsets of a layout-B record's N blocks: from block 0 on, the bad blocks of the table left out.
std::vector<qint64> layoutBBlockOffsets(const CardDirectory& directory) {
  std::vector<qint64> offsets;
  qint64 offset = 0;
  std::size_t nextBad = 0;
  for (int i = 0; i < directory.blockCount; ++i) {
    while (nextBad < directory.badBlocks.size() && directory.badBlocks[nextBad] == offset) {
      offset += kCardBlockSize;
      ++nextBad;
    }
    offsets.push_back(offset);
    offset += kCardBlockSize;
  }
  return offsets;
}

void copyLayoutB(QIODevice& card, Copier& copier, const CardDirectory& directory, const std::function<void()>& step) {
  const std::vector<qint64> offsets = layoutBBlockOffsets(directory);
  // The blocks the copy will hold: those that begin inside the card file.
  const auto held = static_cast<int>(
      std::count_if(offsets.begin(), offsets.end(), [&card](qint64 offset) { return offset < card.size(); }));
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (step) step();
    QByteArray bytes = readAt(card, offsets[i], kCardBlockSize);
    if (i == 0) settleCopiedHeader(bytes, held);
    if (!bytes.isEmpty() && !copier.write(bytes)) return;
    if (!bytes.isEmpty()) ++copier.result.copiedBlocks;
    if (bytes.size() < kCardBlockSize) return;
  }
}

}  // namespace

bool holdsCountingBytes(const std::uint8_t* bytes16) {
  for (int i = 0; i < 16; ++i) {
    if (bytes16[i] != i) return false;
  }
  return true;
}

CardLayout detectCardLayout(const std::uint8_t* first16) {
  return holdsCountingBytes(first16) ? CardLayout::A : CardLayout::B;
}

CardDirectory readCardDirectory(QIODevice& card, CardLayout layout) {
  CardDirectory directory;
  if (layout == CardLayout::A) {
    for (int k = 0; k < kLayoutADirectoryCandidates; ++k) {
      const QByteArray sector = readAt(card, kLayoutADirectoryTop - k * kCardBlockSize, kCardSectorSize);
      if (sector.size() < kCardSectorSize || static_cast<std::uint8_t>(sector[0]) == 0xFF) continue;
      directory.blockCount = le16(sector, 0);
      directory.emptyBlockLimit = le16(sector, 4);
      directory.state = stateOfBlockCount(directory.blockCount);
      break;
    }
    return directory;
  }
  const QByteArray sector = readAt(card, 0, kLayoutBBadBlockTableOffset + 2 * kLayoutBBadBlockTableEntries);
  if (sector.size() < kLayoutBBadBlockTableOffset) return directory;
  directory.blockCount = le16(sector, 120);
  directory.state = stateOfBlockCount(directory.blockCount);
  const int entriesRead = static_cast<int>((sector.size() - kLayoutBBadBlockTableOffset) / 2);
  const int badCount = std::min(le16(sector, 122), entriesRead);
  for (int i = 0; i < badCount; ++i) {
    directory.badBlocks.push_back(static_cast<std::uint16_t>(le16(sector, kLayoutBBadBlockTableOffset + 2 * i)));
  }
  // The recorder always marks the blocks at 0x4000 and 0xC000 as bad.
  if (!directory.badBlocks.empty()) directory.badBlocks[0] = 0x4000;
  if (directory.badBlocks.size() > 1) directory.badBlocks[1] = 0xC000;
  return directory;
}

qint64 cardBytesNeeded(CardLayout layout, const CardDirectory& directory) {
  if (directory.blockCount <= 0) return 0;
  if (layout == CardLayout::A) return directory.blockCount * kCardBlockSize + kCardSectorSize;
  return layoutBBlockOffsets(directory).back() + kCardBlockSize;
}

qint64 cardImageSeconds(CardLayout layout, qint64 imageSize) {
  return std::max<qint64>(0, imageSize - cardSampleOffset(layout)) / kCardBytesPerSecond;
}

int recordBlocksForHours(int hours) { return std::min(std::min(hours, 25) * 60, kMaxTypedRecordBlocks); }

CardCopyResult copyCardRecord(QIODevice& card, QIODevice& image, CardLayout layout, const CardDirectory& directory,
                              const std::function<void()>& step) {
  Copier copier{image, {}};
  if (layout == CardLayout::A) {
    copyLayoutA(card, copier, directory.blockCount, step);
  } else {
    copyLayoutB(card, copier, directory, step);
  }
  return copier.result;
}

}  // namespace zeph::recorder
