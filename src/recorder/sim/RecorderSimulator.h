#pragma once
// A recorder on a pseudo-terminal, for tests and for trying the link without hardware.
//
//   zeph::recorder::sim::SimConfig config;                  // model 0, no records; add SimRecords
//   zeph::recorder::sim::RecorderSimulator sim(config);
//   qputenv("ZEPH_COM1", sim.devicePath().toLocal8Bit());   // the program's "COM1:" is now the simulator
//   ... RecorderCommand('0', reply) ...
//   sim.received();                                          // every byte the program sent, in order
//
// The simulator answers the one-letter protocol of models 0, 1, 5 and 7 on its own thread: link
// check '?', model 'h', channel table 'z', clock 't', configuration echo 'x', speed 's' (set by four
// bytes right behind the letter, else only asked for), probe 'p', patient block 'P'/'R', directory
// 'i', sectors '1'..'5'/'n'/'r', start 'U', live frames 'e' (until any byte arrives), 'k' (a
// blood-pressure measurement: the frames' pressures change), card check 'v', card format 'c' with
// its 530-byte 'f' blocks, 'q'. A recorder left running (SimConfig::streamsUnasked) sends its live
// frames without an 'e': from the start, and again after every exchange that ends with 'q'.
// Faults are set through faults(); they apply from the next byte received.
// The slave side is made raw at once and stays open for the simulator's lifetime, so the program may
// close and reopen the device freely. Bytes the program is slow to read wait in the line: none is lost.
#include <QString>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace zeph::recorder::sim {

struct SimRecord {
  std::array<std::uint8_t, 4> start{0x12, 0x30, 0x07, 0x05};  // the recorder's own coding, passed through
  char channel = 'E';
  std::vector<std::uint8_t> data;  // cut into sectors of 1020 data bytes
};

struct SimConfig {
  std::uint8_t model = 0;
  std::uint16_t number = 1234;
  // 'z': six (letter, rate mask) pairs, the configuration byte and the blood-pressure period.
  std::array<std::uint8_t, 14> channelTable{'E', 1, 'C', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0};
  std::vector<SimRecord> records;   // up to five
  std::uint8_t startReply = 'U';    // 'U' accepted, 'N' no card, 'F' card not formatted
  std::uint8_t cardCheckReply = 'v';
  std::array<std::uint8_t, 3> probeReply{'p', 'p', 'p'};
  std::uint32_t rsSpeed = 115200;
  std::uint8_t echoMask = 0;        // 'x' echoes each record byte XOR this mask
  double framesPerSecond = 128.0;
  long frameLimit = -1;             // the stream falls silent after this many frames (-1 never)
  int firstFrameDelayMs = 200;      // the recorder's pause between its 'e' (or 'q') and the first frame
  // A recorder left running: its live frames flow unasked from the start and after each 'q'; any byte
  // received pauses them, as it ends a stream asked for with 'e'.
  bool streamsUnasked = false;
  int formatBlocks = 3;             // 530-byte blocks the card format asks for (model 0)
  int formatBusyReplies = 2;        // 'b' replies before the final 'f'
};

struct LetterFault {
  int silentTimes = 0;   // the next n commands of this letter get no reply; -1 always
  int cutTo = -1;        // replies are cut to this many bytes (-1 whole)
  int delayMs = 0;       // the reply waits this long
};

struct SimFaults {
  std::map<char, LetterFault> letters;
  int badChecksums = 0;          // next n sectors carry a wrong checksum; -1 always
  int badDirectoryChecksums = 0; // next n directories carry a wrong checksum in slot 1; -1 always
  int shortSectors = 0;          // next n sectors are cut to shortSectorBytes; -1 always
  int shortSectorBytes = 500;
  int echoLimit = -1;            // 'x' echoes only this many record bytes (-1 all 54)
  int patientBlockNaks = 0;      // 'R': the next n blocks are answered with 0x55 instead of 0xAA
  long breakTrailerAtFrame = -1; // this live frame goes out with a broken trailer
  long silenceAfterFrames = -1;  // after this many frames the stream falls silent ...
  int silenceMs = 0;             // ... for this long (then goes on)
  int lineLatencyMs = 0;         // every byte sent reaches the program this much later, in order (a USB
                                 // adapter, a loaded machine); the recorder goes on meanwhile
};

class RecorderSimulator {
 public:
  explicit RecorderSimulator(SimConfig config = {});
  ~RecorderSimulator();
  RecorderSimulator(const RecorderSimulator&) = delete;
  RecorderSimulator& operator=(const RecorderSimulator&) = delete;

  // The device the program opens (the pseudo-terminal's slave side).
  QString devicePath() const { return slavePath_; }
  bool ok() const { return masterFd_ >= 0; }

  // Changes apply from the next command.
  void configure(const SimConfig& config);
  SimConfig config() const;
  void setFaults(const SimFaults& faults);

  // Every byte received from the program, in order; clearReceived() starts a new log.
  std::vector<std::uint8_t> received() const;
  void clearReceived();
  // Live frames sent since the last 'e', in order, and whether a stream is running.
  std::vector<std::array<std::uint8_t, 13>> sentFrames() const;
  bool streaming() const;
  // Waits (up to timeoutMs) until the stream has sent at least n frames.
  bool waitForFrames(std::size_t n, int timeoutMs) const;
  // The patient block last received with 'P' or 'R', the card-format blocks and the clock bytes set.
  std::vector<std::uint8_t> patientBlock() const;
  std::vector<std::vector<std::uint8_t>> formatBlocks() const;
  std::vector<std::uint8_t> clockSet() const;
  std::uint32_t rsSpeed() const;
  // Counts of commands answered by letter.
  int commandCount(char letter) const;

  // Bytes the recorder sends on its own (e.g. a card-format reply), sent now (through the slow line
  // while lineLatencyMs is set).
  void sendRaw(const std::vector<std::uint8_t>& bytes);

 private:
  void run();
  // Bytes on their way to the program while the line is slow, written in order when due.
  void runLine();
  // Sends through the slow line while lineLatencyMs is set (or bytes are still on it), else now.
  void send(const std::vector<std::uint8_t>& bytes, bool givesWayToInput);
  // Writes the bytes whole, waiting for room as long as the program takes to read: the pseudo-
  // terminal's buffer stands for the line driver's, and a program slowed by a loaded machine loses
  // nothing. The rest is dropped only when the simulator stops or, where `givesWayToInput` (the live
  // stream), when the program has sent a byte meanwhile: it has turned to a command, which ends the
  // stream.
  void writeNow(const std::vector<std::uint8_t>& bytes, bool givesWayToInput);
  int nextByte(int timeoutMs);  // -1 on time-out or stop
  void reply(char letter, std::vector<std::uint8_t> bytes);
  void handle(std::uint8_t letter);
  void handleSector(char letter);
  void handleCardFormat();
  void stream();
  bool takeCount(int& counter);
  std::vector<std::uint8_t> readBytes(int n, int timeoutMs);
  std::array<std::uint8_t, 13> makeFrame(long index) const;

  int masterFd_ = -1;
  int slaveFd_ = -1;
  int stopFd_ = -1;
  QString slavePath_;
  std::thread thread_;

  struct Delayed {
    std::chrono::steady_clock::time_point due;
    std::vector<std::uint8_t> bytes;
  };
  std::mutex lineMutex_;
  std::condition_variable lineChanged_;
  std::deque<Delayed> line_;  // the front stays until written, so an empty line means nothing in flight
  bool lineStopped_ = false;
  std::thread lineThread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable framesChanged_;
  SimConfig config_;
  SimFaults faults_;
  std::vector<std::uint8_t> log_;
  std::vector<std::array<std::uint8_t, 13>> frames_;
  bool streaming_ = false;
  std::vector<std::uint8_t> patientBlock_, clockSet_;
  std::vector<std::vector<std::uint8_t>> formatBlocks_;
  std::map<char, int> counts_;
  int sectorRecord_ = -1;
  int sectorIndex_ = 0;
  int pendingByte_ = -1;
  bool stopped_ = false;
  bool formatting_ = false;
};

// 8-bit, 128 Hz, two-channel interleaved ECG taken from the sample record kept with the tests
// (falls back to a synthetic beat train when the file cannot be read).
std::vector<std::uint8_t> sampleEcg(const QString& path, std::size_t bytes);

}  // namespace zeph::recorder::sim
