#pragma once
// Download of a recorder's records over the serial line: handshake, directory, every 1024-byte
// sector checked by its checksum and placed behind the 150-byte header area, then the channel table.
// The exchanges go through the command layer given as functions, so the loop needs no window.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zeph::recorder {

inline constexpr int kSerialHandshakeTries = 6;
inline constexpr int kSectorRepeatLimit = 3;    // 'r' requests for one bad sector
inline constexpr int kShortReadLimit = 3;       // more consecutive short reads than this: link broken

struct SerialDownloadProgress {
  int kibDone = 0;     // the position shown as "<n> KB of <total> KB"
  int kibTotal = 0;
  int record = 0;      // 1..5
  int sector = 0;      // 0 for a record's first sector
  int repeats = 0;     // 'r' requests so far
};

struct SerialDownloadIo {
  std::function<void(char letter, std::uint8_t* reply)> command;  // RecorderCommand
  std::function<void()> applyPortSettings;                         // before every '0'
  std::function<int()> shortReadCount;                             // the command layer's LinkErrorCount
  std::function<int()> directoryReplyCount;                        // bytes the last 'i' delivered
  std::function<void(const SerialDownloadProgress&)> progress;     // may be empty
  std::function<bool()> stopped;                                   // may be empty; true: end now
};

// DirectoryError: a directory entry failed its checksum, or the directory reply was short (a silent
// recorder, or a reply cut off): zero-filled entries would pass their checksum as empty slots.
// Stopped: `stopped` said so (the program is ending); no further command but the closing 'q' went out.
enum class SerialDownloadOutcome { Done, NoHandshake, DirectoryError, LinkBroken, Stopped };

struct SerialDownloadResult {
  SerialDownloadOutcome outcome = SerialDownloadOutcome::Done;
  std::array<std::uint8_t, 150> header{};
  std::int32_t dataSize = 0;
  std::vector<std::uint8_t> image;  // 150 header bytes, then the records' sectors
  int repeats = 0;
  int badSectors = 0;               // sectors still failing their checksum after the repeats
};

SerialDownloadResult downloadOverSerial(const SerialDownloadIo& io);

}  // namespace zeph::recorder
