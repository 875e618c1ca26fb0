// The recorder card's "ECG1.DAT" as "Download from SMC" takes it: the layout told by the first
// sector, the card directory, the copy of the record's blocks into the card image, and the card's
// patient header on the patient-data page.
//
// A layout-A card keeps its directory 25 MiB into the card. The fuzzed bytes are the card's start;
// the card reads on as erased flash (0xFF) up to its directory area, where the directory sector
// of every candidate begins with the eight input bytes after the counting bytes.
#include "FuzzSupport.h"
#include "recorder/formats/CardImage.h"
#include "recorder/formats/CardPatientHeader.h"

#include <QBuffer>

#include <algorithm>

using namespace zeph::recorder;

namespace {

constexpr qint64 kDirectoryFieldAt = 16, kDirectoryFieldBytes = 8;

class FuzzedCard final : public QIODevice {
 public:
  FuzzedCard(std::span<const std::uint8_t> start, qint64 size) : start_(start), size_(size) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 at = pos();
    const qint64 count = std::max<qint64>(0, std::min(maxSize, size_ - at));
    std::fill_n(data, count, static_cast<char>(0xFF));
    copyFrom(start_, 0, at, data, count);
    for (int k = 0; k < kLayoutADirectoryCandidates; ++k) copyFrom(directory(), kLayoutADirectoryTop - k * kCardBlockSize, at, data, count);
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // The eight bytes after the counting bytes, as far as the input has them.
  std::span<const std::uint8_t> directory() const {
    if (start_.size() <= std::size_t(kDirectoryFieldAt)) return {};
    return start_.subspan(std::size_t(kDirectoryFieldAt)).first(std::min<std::size_t>(start_.size() - kDirectoryFieldAt, kDirectoryFieldBytes));
  }
  // Copies the part of `bytes`, placed at card offset `from`, that falls into [at, at + count).
  static void copyFrom(std::span<const std::uint8_t> bytes, qint64 from, qint64 at, char* data, qint64 count) {
    const qint64 begin = std::max(from, at), end = std::min(from + qint64(bytes.size()), at + count);
    if (begin < end) std::copy(bytes.begin() + (begin - from), bytes.begin() + (end - from), data + (begin - at));
  }

  std::span<const std::uint8_t> start_;
  qint64 size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> start(data, size);
  const CardLayout layout = size >= 16 ? detectCardLayout(data) : CardLayout::B;
  const qint64 cardSize =
      layout == CardLayout::A ? std::max<qint64>(qint64(size), kLayoutADirectoryTop + kCardSectorSize) : qint64(size);
  FuzzedCard card(start, cardSize);
  CardDirectory directory = readCardDirectory(card, layout);
  if (directory.state == CardDirectoryState::Damaged) return 0;
  // Without a directory the user types the record's hours (here the input's last byte).
  if (directory.state != CardDirectoryState::Found) directory.blockCount = recordBlocksForHours(data[size - 1] % 26);

  QByteArray copy;
  QBuffer image(&copy);
  image.open(QIODevice::WriteOnly);
  int steps = 0;
  copyCardRecord(card, image, layout, directory, [&steps] { ++steps; });

  card.seek(cardPatientHeaderOffset(layout));
  const QByteArray header = card.read(kCardPatientHeaderSize);
  if (header.size() < kCardPatientHeaderSize) return 0;
  const CardPatient patient = decodeCardPatientHeader(reinterpret_cast<const std::uint8_t*>(header.constData()));
  cardPatientForPage(patient);
  return 0;
}
