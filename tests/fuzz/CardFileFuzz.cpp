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
    for (qint64 i = 0; i < count; ++i) data[i] = static_cast<char>(byteAt(at + i));
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::uint8_t byteAt(qint64 offset) const {
    if (offset < qint64(start_.size())) return start_[std::size_t(offset)];
    for (int k = 0; k < kLayoutADirectoryCandidates; ++k) {
      const qint64 inSector = offset - (kLayoutADirectoryTop - k * kCardBlockSize);
      const qint64 field = kDirectoryFieldAt + inSector;
      if (inSector >= 0 && inSector < kDirectoryFieldBytes && field < qint64(start_.size())) return start_[std::size_t(field)];
    }
    return 0xFF;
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
