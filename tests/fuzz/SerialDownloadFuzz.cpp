// A recording downloaded over the serial line, the recorder's replies taken from the fuzzed bytes in
// the order the download asks for them: the handshake, the record directory, every sector (with its
// repeats) and the channel table; a reply cut short by the end of the input counts as a short read,
// as the command layer counts one.
#include "FuzzSupport.h"
#include "recorder/core/DownloadSector.h"
#include "recorder/core/RecordDirectory.h"
#include "recorder/core/SerialDownload.h"

#include <algorithm>

using namespace zeph::recorder;

namespace {

class FuzzedRecorder {
 public:
  explicit FuzzedRecorder(zeph::fuzz::FuzzInput& input) : input_(input) {}

  void command(char letter, std::uint8_t* reply) {
    switch (letter) {
      case '0': *reply = input_.byte() & 1; break;
      case 'i': directoryCount_ = take(reply, kRecordDirectorySize); break;
      case 'z': reply[0] = static_cast<std::uint8_t>(take(reply + 1, 14)); break;
      case '1': case '2': case '3': case '4': case '5': case 'n': case 'r': sector(reply); break;
      default: break;
    }
  }
  int shortReads() const { return shortReads_; }
  int directoryCount() const { return directoryCount_; }

 private:
  int take(std::uint8_t* reply, int count) {
    const auto bytes = input_.rest();
    const int got = std::min(count, int(bytes.size()));
    std::copy_n(bytes.begin(), got, reply);
    input_ = zeph::fuzz::FuzzInput(bytes.data() + got, bytes.size() - std::size_t(got));
    return got;
  }
  void sector(std::uint8_t* reply) {
    shortReads_ = take(reply, kSectorSize) == kSectorSize ? 0 : shortReads_ + 1;
    normaliseSectorLength(std::span<std::uint8_t, kSectorSize>(reply, kSectorSize));
  }

  zeph::fuzz::FuzzInput& input_;
  int shortReads_ = 0, directoryCount_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  FuzzedRecorder recorder(input);
  SerialDownloadIo io;
  io.command = [&recorder](char letter, std::uint8_t* reply) { recorder.command(letter, reply); };
  io.applyPortSettings = [] {};
  io.shortReadCount = [&recorder] { return recorder.shortReads(); };
  io.directoryReplyCount = [&recorder] { return recorder.directoryCount(); };
  io.progress = [](const SerialDownloadProgress&) {};
  const SerialDownloadResult result = downloadOverSerial(io);
  // Every sector lands behind the header: the image holds the header area and the records' kilobytes.
  if (result.outcome == SerialDownloadOutcome::Done && result.image.size() != std::size_t(150 + result.dataSize)) std::abort();
  for (std::size_t at = 150; at + kSectorSize <= result.image.size(); at += kSectorSize)
    decodeDownloadSector(std::span<const std::uint8_t, kSectorSize>(result.image.data() + at, kSectorSize));
  return 0;
}
