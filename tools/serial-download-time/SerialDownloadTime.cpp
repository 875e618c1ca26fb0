// Times a download of 2 MiB (two records of 1024 sectors; the argument sets another count) from the simulated recorder over a
// pseudo-terminal, through the command layer and the download loop, and prints the time per sector
// next to the time 1024 bytes take on a 115200-baud line.
#include "recorder/core/RecorderLink.h"
#include "recorder/core/SerialDownload.h"
#include "recorder/sim/RecorderSimulator.h"
#include "usage/CommandLine.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

using namespace zeph::recorder;

namespace {

constexpr const char* kUsage =
    "usage: serial-download-time [SECTORS]\n"
    "Times a download of two records of SECTORS sectors each (1024) from the simulated recorder over a\n"
    "pseudo-terminal and compares the time per sector with a 115200-baud line.\n"
    "  SECTORS  1 to 65535 (1024)\n"
    "  --help   this text\n";

}  // namespace

int main(int argc, char** argv) {
  // The program takes at most one argument, SECTORS, which must lie in 1..65535 when given.
  // Otherwise each record has 1024 sectors.
  const zeph::tools::CommandLine line(argc, argv, {"serial-download-time", kUsage}, {}, 0, 1);
  const int sectorsPerRecord =
      line.arguments().empty() ? 1024 : static_cast<int>(line.integerOf(line.arguments()[0], "SECTORS", 1, 65535));
  QCoreApplication app(argc, argv);
  sim::SimConfig config;
  for (int r = 0; r < 2; ++r) {
    // Each record holds sectorsPerRecord × 1020 data bytes: 1024 sectors give 1,044,480 bytes.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(sectorsPerRecord) * 1020);
    // The byte pattern i × 31 + r, truncated to a byte, so the two records differ in every byte.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + r);
    config.records.push_back({{1, 2, 3, static_cast<std::uint8_t>(r)}, 'E', std::move(data)});
  }
  sim::RecorderSimulator recorder(config);
  // The link opens "COM1:", and this variable points it at the simulator's pseudo-terminal.
  qputenv("ZEPH_COM1", recorder.devicePath().toLocal8Bit());
  RecorderLinkState state;
  LinkHooks hooks;
  state.PortName = "COM1:";
  state.DcbText = "115200,n,8,1";
  state.LinkTimeouts = {150, 40, 0};
  RecorderLink link(state, hooks);

  SerialDownloadIo io;
  // Each command letter goes through the link. The two counters read the link state, so the
  // download loop sees the counts as the link updates them.
  io.command = [&](char letter, std::uint8_t* reply) { link.RecorderCommand(letter, reply); };
  io.shortReadCount = [&] { return state.LinkErrorCount; };
  io.directoryReplyCount = [&] { return state.DirectoryReplyCount; };
  const auto start = std::chrono::steady_clock::now();
  const SerialDownloadResult result = downloadOverSerial(io);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Integer division drops any partial sector.
  const int sectors = result.dataSize / 1024;
  // 1024 bytes × 10 bits per byte on an 8N1 line, at 115200 bits/s, gives about 88.889 ms.
  const double lineMsPerSector = 1024 * 10 * 1000.0 / 115200;
  std::printf("outcome %d, %d sectors, %d repeats, %.3f s in all\n", static_cast<int>(result.outcome), sectors,
              result.repeats, seconds);
  // Skipped when nothing arrived, which avoids a division by zero.
  if (sectors > 0)
    std::printf("%.3f ms per sector over the pseudo-terminal; a 115200-baud line needs %.3f ms per sector\n",
                seconds * 1000 / sectors, lineMsPerSector);
  return result.outcome == SerialDownloadOutcome::Done ? 0 : 1;
}
