#include "recorder/core/DownloadSector.h"
#include "recorder/core/SerialDownload.h"

#include "LinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace zeph::recorder;
using zeph::recorder::sim::SimConfig;
using zeph::recorder::sim::SimRecord;

namespace {

std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
  return bytes;
}

// Records of 3, 0 (an empty slot in the middle) and 1 KiB.
SimConfig threeSlots() {
  SimConfig config;
  config.records = {{{1, 2, 3, 4}, 'E', pattern(3 * 1020, 1)}, {{0, 0, 0, 0}, 'E', {}}, {{9, 8, 7, 6}, 'C', pattern(700, 5)}};
  return config;
}

struct SerialDownloadFixture : zeph::test::LinkFixture {
  SerialDownloadFixture() : LinkFixture(threeSlots()) {}
  SerialDownloadResult run() {
    SerialDownloadIo io;
    io.command = [this](char letter, std::uint8_t* reply) {
      sent += letter;
      command(letter, reply);
    };
    io.stopped = [this] { return stopAfter && sent.find(*stopAfter) != std::string::npos; };
    io.applyPortSettings = [this] { ++applied; };
    io.shortReadCount = [this] { return state.LinkErrorCount; };
    io.directoryReplyCount = [this] { return state.DirectoryReplyCount; };
    io.progress = [this](const SerialDownloadProgress& p) { progress.push_back(p); };
    return downloadOverSerial(io);
  }
  // The command letters the simulator received, once it has logged the closing 'q'.
  std::string letters() {
    for (int i = 0; i < 6000 && (sim.received().empty() || sim.received().back() != 'q'); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string sent;
    for (std::uint8_t byte : sim.received())
      if (std::string("iqnrz12345").find(static_cast<char>(byte)) != std::string::npos) sent += static_cast<char>(byte);
    return sent;
  }
  int applied = 0;
  std::vector<SerialDownloadProgress> progress;
  std::string sent;                // every command given, in order
  std::optional<char> stopAfter;   // `stopped` holds once this command was given ('\0': from the start)
};

// The image bytes of one sector, checked against the record data the simulator cut it from.
void expectSector(const std::vector<std::uint8_t>& image, std::size_t at, const std::vector<std::uint8_t>& data,
                  std::size_t from) {
  std::array<std::uint8_t, kSectorSize> sector{};
  std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), kSectorSize, sector.begin());
  const DownloadSector decoded = decodeDownloadSector(sector);
  EXPECT_TRUE(decoded.checksumOk) << at;
  const std::size_t length = std::min<std::size_t>(1020, data.size() - from);
  EXPECT_TRUE(std::equal(decoded.data.begin(), decoded.data.end(), data.begin() + static_cast<std::ptrdiff_t>(from),
                         data.begin() + static_cast<std::ptrdiff_t>(from + length)))
      << at;
  EXPECT_EQ(decoded.data.size(), length);
}

}  // namespace

TEST(SerialDownload, RecordsByteExactAndEmptySlotSkipped) {
  SerialDownloadFixture f;
  const SerialDownloadResult result = f.run();
  ASSERT_EQ(result.outcome, SerialDownloadOutcome::Done);
  EXPECT_EQ(result.dataSize, 4 * 1024);
  ASSERT_EQ(result.image.size(), 150u + 4 * 1024);
  EXPECT_EQ(result.header[0], 3);
  EXPECT_EQ(std::vector<std::uint8_t>(result.header.begin() + 1, result.header.begin() + 7),
            (std::vector<std::uint8_t>{0, 3, 1, 2, 3, 4}));
  EXPECT_EQ(result.header[7], 0);  // empty slot: nothing stored
  EXPECT_EQ(std::vector<std::uint8_t>(result.header.begin() + 13, result.header.begin() + 19),
            (std::vector<std::uint8_t>{0, 1, 9, 8, 7, 6}));
  EXPECT_EQ(result.header[33], 14);
  EXPECT_EQ(result.header[34], 'E');
  const auto config = threeSlots();
  for (int s = 0; s < 3; ++s) expectSector(result.image, 150 + s * 1024, config.records[0].data, s * 1020u);
  expectSector(result.image, 150 + 3 * 1024, config.records[2].data, 0);
  EXPECT_EQ(f.letters(), "i1nn3zq");  // record 2 is never asked for, the 1-KiB record needs no 'n'
  EXPECT_EQ(result.repeats, 0);
  EXPECT_EQ(f.progress.back().kibTotal, 4);
}

TEST(SerialDownload, BadSectorsRepeatedRecheckedAndCounted) {
  struct Case {
    int badChecksums;
    int repeats;
    int stillBad;
  };
  for (const Case c : {Case{2, 2, 0}, Case{4, 3, 1}}) {
    SerialDownloadFixture f;
    f.fault([&](auto& x) { x.badChecksums = c.badChecksums; });
    const SerialDownloadResult result = f.run();
    ASSERT_EQ(result.outcome, SerialDownloadOutcome::Done);
    EXPECT_EQ(result.repeats, c.repeats) << c.badChecksums;
    EXPECT_EQ(result.badSectors, c.stillBad) << c.badChecksums;
    EXPECT_EQ(f.progress.back().repeats, c.repeats);
    if (c.stillBad == 0) expectSector(result.image, 150, threeSlots().records[0].data, 0);
  }
}

TEST(SerialDownload, ShortReadsBreakTheLinkAfterFour) {
  for (int shortReads : {3, 4}) {
    SerialDownloadFixture f;
    f.fault([&](auto& x) { x.shortSectors = shortReads; });
    const SerialDownloadResult result = f.run();
    EXPECT_EQ(result.outcome, shortReads == 4 ? SerialDownloadOutcome::LinkBroken : SerialDownloadOutcome::Done)
        << shortReads;
    EXPECT_EQ(f.letters().back(), 'q');
  }
}

TEST(SerialDownload, DirectoryChecksumAndSilenceStop) {
  {
    SerialDownloadFixture f;
    f.fault([](auto& x) { x.badDirectoryChecksums = 1; });
    const SerialDownloadResult result = f.run();
    EXPECT_EQ(result.outcome, SerialDownloadOutcome::DirectoryError);
    EXPECT_TRUE(result.image.empty());
    EXPECT_EQ(f.letters(), "iq");
  }
  {
    SerialDownloadFixture f;
    f.state.PortName = "/nonexistent/zeph-port";
    const SerialDownloadResult result = f.run();
    EXPECT_EQ(result.outcome, SerialDownloadOutcome::NoHandshake);
    EXPECT_EQ(f.applied, 6);
    EXPECT_EQ(f.messages.size(), 6);
  }
}

// Zero-filled directory entries pass their checksum as empty slots: only the count of bytes received
// tells a silent or cut-off reply from a recorder without records.
TEST(SerialDownload, ASilentOrCutDirectoryReplyFailsTheDownload) {
  struct Case {
    const char* name;
    int silentTimes;
    int cutTo;
  };
  for (const Case c : {Case{"silent", -1, -1}, Case{"cut after 9", 0, 9}, Case{"cut after 18", 0, 18},
                       Case{"cut after 44", 0, 44}}) {
    SerialDownloadFixture f;
    f.fault([&](auto& x) { x.letters['i'] = {c.silentTimes, c.cutTo, 0}; });
    const SerialDownloadResult result = f.run();
    EXPECT_EQ(result.outcome, SerialDownloadOutcome::DirectoryError) << c.name;
    EXPECT_TRUE(result.image.empty()) << c.name;
    EXPECT_EQ(result.dataSize, 0) << c.name;
    EXPECT_EQ(f.letters(), "iq") << c.name << ": no record is asked for";
  }
}

// On a slow line (a loaded machine, a USB adapter) the link check needs a second '?', and the echo of
// the first arrives after the link is up: it must not become the first byte of the directory.
TEST(SerialDownload, LateEchoesOfTheLinkCheckDoNotSpoilTheDirectory) {
  SerialDownloadFixture f;
  f.fault([](auto& x) { x.lineLatencyMs = 150; });  // longer than a one-byte read waits
  const SerialDownloadResult result = f.run();
  ASSERT_EQ(result.outcome, SerialDownloadOutcome::Done);
  EXPECT_EQ(result.dataSize, 4 * 1024);
  EXPECT_EQ(result.repeats, 0);
  const auto config = threeSlots();
  for (int s = 0; s < 3; ++s) expectSector(result.image, 150 + s * 1024, config.records[0].data, s * 1020u);
  expectSector(result.image, 150 + 3 * 1024, config.records[2].data, 0);
  EXPECT_GE(f.sim.commandCount('?'), 2) << "the first '?' was answered too late for its try";
}

// The program ends during a download: nothing is asked of the recorder after that but the closing 'q'.
TEST(SerialDownload, AStopEndsItWithOnlyTheClosingRequest) {
  struct Case {
    char stopAfter;
    const char* sent;
  };
  const Case cases[] = {{'\0', "q"}, {'0', "0q"}, {'i', "0iq"}, {'1', "0i1q"}, {'n', "0i1nq"}};
  for (const Case& c : cases) {
    SerialDownloadFixture f;
    f.sent = std::string(1, '\0');
    f.stopAfter = c.stopAfter;
    const SerialDownloadResult result = f.run();
    EXPECT_EQ(result.outcome, SerialDownloadOutcome::Stopped) << c.sent;
    EXPECT_EQ(f.sent.substr(1), c.sent);
  }
}
