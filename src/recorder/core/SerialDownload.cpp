/*
 * Downloads the records in a fixed order. The '0' handshake comes first, with 'q' between failed
 * tries. The 'i' directory then fills the header summary and dataSize. Next each used slot's
 * sectors are fetched, '1'+slot for the first, 'n' for the rest and 'r' to repeat a bad one. Last,
 * the 'z' channel table is copied into the header. Every path leaves through finish, which sends
 * 'q' and moves the result out, so a Download object is used once. stopped is checked before every
 * sector read and between stages.
 */
#include "recorder/core/SerialDownload.h"

#include "recorder/core/DownloadSector.h"
#include "recorder/core/RecordDirectory.h"

#include <algorithm>
#include <optional>

namespace zeph::recorder {

namespace {

constexpr int kHeaderSize = 150;
constexpr int kChannelTableCountAt = 33;

class Download {
 public:
  explicit Download(const SerialDownloadIo& io) : io_(io) {}

  SerialDownloadResult run() {
    if (!connect()) return finish(stopped() ? SerialDownloadOutcome::Stopped : SerialDownloadOutcome::NoHandshake);
    if (stopped()) return finish(SerialDownloadOutcome::Stopped);
    const auto directory = readDirectory();
    if (!directory) return finish(stopped() ? SerialDownloadOutcome::Stopped : SerialDownloadOutcome::DirectoryError);
    // The image is the header area plus every used slot's size. Its first 150 bytes stay zero
    // here, since the header is kept in r_.header.
    r_.image.assign(static_cast<std::size_t>(kHeaderSize + r_.dataSize), 0);
    progress_.kibTotal = r_.dataSize / 1024;
    report();
    int offset = 0;
    // header[0] is one past the highest used slot, so empty slots below it are visited and
    // skipped.
    for (int slot = 0; slot < r_.header[0]; ++slot) {
      const int kib = static_cast<int>((*directory)[static_cast<std::size_t>(slot)].sizeKiB());
      if (kib == 0) continue;  // an empty slot below the last used one: nothing to fetch, no room kept
      progress_.record = slot + 1;
      // offset keeps running across records, so the records lie back to back. A 2 KiB record in
      // slot 1 takes offsets 0 and 1024, and the next record starts at 2048.
      for (int sector = 0; sector < kib; ++sector, offset += kSectorSize) {
        progress_.sector = sector;
        // Reports are sent only after a record's later sectors, so at offset 1024 with sector 1
        // the panel shows 2 KB.
        progress_.kibDone = offset / 1024 + (sector > 0 ? 1 : 0);
        if (!fetchSector(sector == 0 ? static_cast<char>('1' + slot) : 'n', offset))
          return finish(stopped() ? SerialDownloadOutcome::Stopped : SerialDownloadOutcome::LinkBroken);
        if (sector > 0) report();
      }
    }
    if (stopped()) return finish(SerialDownloadOutcome::Stopped);
    std::array<std::uint8_t, 15> table{};
    io_.command('z', table.data());
    std::copy(table.begin(), table.end(), r_.header.begin() + kChannelTableCountAt);
    return finish(SerialDownloadOutcome::Done);
  }

 private:
  bool connect() {
    for (int attempt = 0; attempt < kSerialHandshakeTries && !stopped(); ++attempt) {
      if (io_.applyPortSettings) io_.applyPortSettings();
      std::uint8_t linked = 0;
      io_.command('0', &linked);
      if (linked == 1) return true;
      // No 'q' follows the last failed try, because finish sends one anyway.
      if (attempt + 1 < kSerialHandshakeTries) io_.command('q', nullptr);
    }
    return false;
  }

  std::optional<RecordDirectory> readDirectory() {
    std::array<std::uint8_t, kRecordDirectorySize> bytes{};
    io_.command('i', bytes.data());
    // A short reply is refused, because zero-filled entries would pass their checksum as empty
    // slots.
    if (io_.directoryReplyCount() != kRecordDirectorySize) return std::nullopt;
    const RecordDirectory directory = decodeRecordDirectory(bytes);
    for (int slot = 0; slot < kRecordSlotCount; ++slot) {
      const RecordDirectoryEntry& entry = directory[static_cast<std::size_t>(slot)];
      if (!entry.checksumOk) return std::nullopt;
      if (entry.empty()) continue;
      r_.header[0] = static_cast<std::uint8_t>(slot + 1);
      // Six bytes per slot from byte 1: the size in KiB, high byte first, then the entry's start
      // bytes. Slot 2 puts its size at bytes 13 and 14.
      const std::size_t at = 1 + 6 * static_cast<std::size_t>(slot);
      const std::uint32_t kib = entry.sizeKiB();
      r_.header[at] = static_cast<std::uint8_t>(kib >> 8);
      r_.header[at + 1] = static_cast<std::uint8_t>(kib);
      std::copy(entry.start.begin(), entry.start.end(), r_.header.begin() + static_cast<std::ptrdiff_t>(at + 2));
      r_.dataSize += static_cast<std::int32_t>(kib * 1024);
    }
    return directory;
  }

  // Reads one sector into a scratch buffer, repeats it while its checksum fails (up to the limit),
  // and copies it into the image only where it fits. False when the link is broken.
  bool fetchSector(char letter, int offset) {
    std::array<std::uint8_t, kSectorSize> sector{};
    if (!read(letter, sector)) return false;
    int repeats = 0;
    // r_.repeats counts 'r' requests over the whole download; `repeats` limits them per sector.
    while (!checksumOk(sector) && repeats < kSectorRepeatLimit) {
      ++repeats;
      progress_.repeats = ++r_.repeats;
      report();
      if (!read('r', sector)) return false;
    }
    // A sector still failing after the repeats is kept in the image and counted.
    if (!checksumOk(sector)) ++r_.badSectors;
    const std::size_t at = static_cast<std::size_t>(kHeaderSize + offset);
    if (at + kSectorSize <= r_.image.size()) std::copy(sector.begin(), sector.end(), r_.image.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }

  bool read(char letter, std::array<std::uint8_t, kSectorSize>& sector) {
    if (stopped()) return false;
    // Zeroing first means a short reply leaves zeros, not the bytes of the previous sector.
    sector.fill(0);
    io_.command(letter, sector.data());
    // The command layer's count of short reads decides; more than kShortReadLimit means the link
    // is broken.
    return io_.shortReadCount() <= kShortReadLimit;
  }

  static bool checksumOk(const std::array<std::uint8_t, kSectorSize>& sector) {
    // The sector carries its own checksum at byte 3.
    return sectorChecksum(sector) == sector[3];
  }

  // An empty stopped function means the download is never stopped.
  bool stopped() const { return io_.stopped && io_.stopped(); }

  void report() {
    if (io_.progress) io_.progress(progress_);
  }

  // Every exit ends the exchange with 'q', so the recorder never stays in command mode.
  SerialDownloadResult finish(SerialDownloadOutcome outcome) {
    io_.command('q', nullptr);
    r_.outcome = outcome;
    return std::move(r_);
  }

  const SerialDownloadIo& io_;
  SerialDownloadResult r_;
  SerialDownloadProgress progress_;
};

}  // namespace

SerialDownloadResult downloadOverSerial(const SerialDownloadIo& io) { return Download(io).run(); }

}  // namespace zeph::recorder
