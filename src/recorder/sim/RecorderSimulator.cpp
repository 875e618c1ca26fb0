/*
 * Emulates a recorder on a pseudo-terminal: the program under test opens slavePath_ while the
 * simulator reads and writes the master side. One thread (run) reads command letters and answers
 * them through handle, which may read further data bytes, serve download sectors or stream on-line
 * frames until any byte arrives. A second thread (runLine) writes queued replies once their
 * latency has passed. Configuration, faults and the logs sit under mutex_, the delay queue under
 * lineMutex_, and an eventfd wakes the command thread's waits when the destructor stops both
 * threads.
 */
#include "recorder/sim/RecorderSimulator.h"

#include "recorder/core/DownloadSector.h"
#include "recorder/core/OnLineFrame.h"
#include "recorder/core/RecordDirectory.h"
#include "recorder/core/RecorderClock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace zeph::recorder::sim {

namespace {

using Steady = std::chrono::steady_clock;
// Returned by nextByte once stop is signalled; kept apart from -1, which means a timeout.
constexpr int kStopped = -2;
// How long each data byte that follows a command may take before the command gives up.
constexpr int kDataByteWaitMs = 500;
// The longest pause between 's' and the first byte of a new speed: a few bytes' time on the slowest
// line, and far less than the 40 ms in which the program reads the reply to a request.
constexpr int kSpeedDataGapMs = 5;
constexpr int kFormatBlockSize = 530;
// A write waiting for room looks again this often (it waits on, however long the program takes).
constexpr int kRoomWaitSliceMs = 50;
// Payload bytes per download sector; used both to count a record's sectors for the directory and
// to slice its data in handleSector.
constexpr int kSectorDataSize = kSectorSize - kSectorHeaderSize;

// Keeps frame data bytes within 1..0xFE: 0 becomes 1 and 255 becomes 254.
std::uint8_t dataByte(std::uint8_t value) { return std::clamp<std::uint8_t>(value, 1, 0xFE); }

}  // namespace

RecorderSimulator::RecorderSimulator(SimConfig config) : config_(std::move(config)) {
  // If any step fails, masterFd_ ends at -1 and no threads are started, so the destructor joins
  // nothing.
  masterFd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (masterFd_ < 0) return;
  if (grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0) {
    ::close(masterFd_);
    masterFd_ = -1;
    return;
  }
  slavePath_ = QString::fromLocal8Bit(ptsname(masterFd_));
  // The simulator holds the slave open itself and sets it raw, so bytes pass with no echo or line
  // editing.
  slaveFd_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slaveFd_ >= 0 && tcgetattr(slaveFd_, &tio) == 0) {
    cfmakeraw(&tio);
    tcsetattr(slaveFd_, TCSANOW, &tio);
  }
  // A non-blocking master lets writeNow see EAGAIN on a full line instead of blocking where it
  // could miss the stop signal.
  fcntl(masterFd_, F_SETFL, fcntl(masterFd_, F_GETFL) | O_NONBLOCK);
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this] { run(); });
  lineThread_ = std::thread([this] { runLine(); });
}

// The eventfd wakes the command thread wherever it waits; only after it has joined is the line
// thread stopped, so nothing is queued after runLine exits. Descriptors are closed last, once no
// thread uses them.
RecorderSimulator::~RecorderSimulator() {
  if (stopFd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(stopFd_, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard lock(lineMutex_);
    lineStopped_ = true;
  }
  lineChanged_.notify_all();
  if (lineThread_.joinable()) lineThread_.join();
  for (int fd : {stopFd_, slaveFd_, masterFd_})
    if (fd >= 0) ::close(fd);
}

void RecorderSimulator::configure(const SimConfig& config) {
  std::lock_guard lock(mutex_);
  config_ = config;
}

SimConfig RecorderSimulator::config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

void RecorderSimulator::setFaults(const SimFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

std::vector<std::uint8_t> RecorderSimulator::received() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void RecorderSimulator::clearReceived() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

std::vector<std::array<std::uint8_t, 13>> RecorderSimulator::sentFrames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

bool RecorderSimulator::streaming() const {
  std::lock_guard lock(mutex_);
  return streaming_;
}

bool RecorderSimulator::waitForFrames(std::size_t n, int timeoutMs) const {
  std::unique_lock lock(mutex_);
  // Woken by framesChanged_ after each frame; false if fewer than n frames were sent within
  // timeoutMs.
  return framesChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return frames_.size() >= n; });
}

std::vector<std::uint8_t> RecorderSimulator::patientBlock() const {
  std::lock_guard lock(mutex_);
  return patientBlock_;
}

std::vector<std::vector<std::uint8_t>> RecorderSimulator::formatBlocks() const {
  std::lock_guard lock(mutex_);
  return formatBlocks_;
}

std::vector<std::uint8_t> RecorderSimulator::clockSet() const {
  std::lock_guard lock(mutex_);
  return clockSet_;
}

std::uint32_t RecorderSimulator::rsSpeed() const {
  std::lock_guard lock(mutex_);
  return config_.rsSpeed;
}

int RecorderSimulator::commandCount(char letter) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(letter);
  return found == counts_.end() ? 0 : found->second;
}

void RecorderSimulator::sendRaw(const std::vector<std::uint8_t>& bytes) { send(bytes, false); }

// With a latency set, or with replies still queued, the bytes join the queue so they stay in order
// behind earlier replies, due latencyMs from now; otherwise they are written at once on the
// calling thread.
void RecorderSimulator::send(const std::vector<std::uint8_t>& bytes, bool givesWayToInput) {
  int latencyMs = 0;
  {
    std::lock_guard lock(mutex_);
    latencyMs = faults_.lineLatencyMs;
  }
  {
    std::lock_guard lock(lineMutex_);
    if (latencyMs > 0 || !line_.empty()) {
      line_.push_back({Steady::now() + std::chrono::milliseconds(latencyMs), bytes});
      lineChanged_.notify_all();
      return;
    }
  }
  writeNow(bytes, givesWayToInput);
}

// The lock is dropped around the write so send can keep queueing; the entry is popped only
// afterwards, so send still sees a non-empty queue meanwhile and cannot overtake it.
void RecorderSimulator::runLine() {
  std::unique_lock lock(lineMutex_);
  for (;;) {
    lineChanged_.wait(lock, [&] { return lineStopped_ || !line_.empty(); });
    if (lineStopped_) return;
    const auto due = line_.front().due;
    if (Steady::now() < due) {
      // Only stop ends this wait early: new entries queue behind the front one, whose due time
      // still governs.
      lineChanged_.wait_until(lock, due, [&] { return lineStopped_; });
      continue;
    }
    const std::vector<std::uint8_t> bytes = line_.front().bytes;
    lock.unlock();
    writeNow(bytes, false);
    lock.lock();
    line_.pop_front();
  }
}

// Writes until every byte is out, waiting in slices while the line is full. Gives up on a write
// error, on stop, on an error or hang-up of the master, and, when givesWayToInput, as soon as the
// program sends a byte, so a streamed frame yields to a command; the unsent rest is dropped.
void RecorderSimulator::writeNow(const std::vector<std::uint8_t>& bytes, bool givesWayToInput) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = ::write(masterFd_, bytes.data() + sent, bytes.size() - sent);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR) return;
    const short input = givesWayToInput ? POLLIN : 0;
    pollfd fds[2] = {{masterFd_, static_cast<short>(POLLOUT | input), 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, kRoomWaitSliceMs) < 0 && errno != EINTR) return;
    if ((fds[1].revents & POLLIN) || (fds[0].revents & (input | POLLERR | POLLHUP | POLLNVAL))) return;
  }
}

// Returns the next byte, -1 when timeoutMs passes first, or kStopped once stop is seen, after
// which each call returns kStopped at once. A negative timeout waits without limit. A byte put
// back in pendingByte_ comes first, with no wait and no second log entry.
int RecorderSimulator::nextByte(int timeoutMs) {
  if (stopped_) return kStopped;
  if (pendingByte_ >= 0) {
    const int byte = pendingByte_;
    pendingByte_ = -1;
    return byte;
  }
  const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pollfd fds[2] = {{masterFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    int waitMs = -1;
    // The remaining time is recomputed on each pass so retries do not stretch the deadline: a 500
    // ms timeout with 120 ms spent polls for 380 ms.
    if (timeoutMs >= 0)
      waitMs = static_cast<int>(
          std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count()));
    const int ready = ::poll(fds, 2, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (fds[1].revents & POLLIN) {
      stopped_ = true;
      return kStopped;
    }
    if (ready <= 0) return -1;
    std::uint8_t byte = 0;
    const ssize_t count = ::read(masterFd_, &byte, 1);
    if (count == 1) {
      std::lock_guard lock(mutex_);
      log_.push_back(byte);
      return byte;
    }
    // poll signalled readiness but read returned no byte: pause 1 ms and look again unless the
    // deadline has passed.
    if (timeoutMs >= 0 && Steady::now() >= deadline) return -1;
    ::poll(nullptr, 0, 1);
  }
}

// Stops early at the first timeout or stop, so callers must check the size; each byte may take up
// to timeoutMs, so the whole read may take up to n times it.
std::vector<std::uint8_t> RecorderSimulator::readBytes(int n, int timeoutMs) {
  std::vector<std::uint8_t> bytes;
  while (static_cast<int>(bytes.size()) < n) {
    const int byte = nextByte(timeoutMs);
    if (byte < 0) break;
    bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  return bytes;
}

// A counter of 0 is off, a positive one counts remaining uses down, and a negative one applies
// every time.
bool RecorderSimulator::takeCount(int& counter) {
  if (counter == 0) return false;
  if (counter > 0) --counter;
  return true;
}

// The fault is copied under the lock so the sleep holds none; the sleep runs on the command
// thread, so it also delays the handling of later commands.
void RecorderSimulator::reply(char letter, std::vector<std::uint8_t> bytes) {
  LetterFault fault;
  {
    std::lock_guard lock(mutex_);
    auto found = faults_.letters.find(letter);
    if (found != faults_.letters.end()) {
      if (takeCount(found->second.silentTimes)) return;
      fault = found->second;
    }
  }
  if (fault.cutTo >= 0 && fault.cutTo < static_cast<int>(bytes.size())) bytes.resize(static_cast<std::size_t>(fault.cutTo));
  if (fault.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
  sendRaw(bytes);
}

void RecorderSimulator::run() {
  // A recorder that streams unasked sends frames from the start until the program's first byte.
  if (config().streamsUnasked) stream();
  for (;;) {
    const int byte = nextByte(-1);
    if (byte == kStopped) return;
    if (byte < 0) continue;
    handle(static_cast<std::uint8_t>(byte));
  }
}

void RecorderSimulator::handle(std::uint8_t byte) {
  const char letter = static_cast<char>(byte);
  SimConfig config;
  {
    std::lock_guard lock(mutex_);
    // Zero bytes of the link check are not counted; the 'k' count also drives the pressures in
    // makeFrame.
    if (byte != 0) ++counts_[letter];
    config = config_;
  }
  switch (letter) {
    case '?': reply(letter, {'?'}); break;
    case 'h':
      reply(letter, {config.model, static_cast<std::uint8_t>(config.number & 0xFF), static_cast<std::uint8_t>(config.number >> 8)});
      break;
    case 'z': reply(letter, {config.channelTable.begin(), config.channelTable.end()}); break;
    case 't': {
      // Model 7 sends six clock bytes, others three; a short set is dropped and gets no answer.
      const int count = config.model == 7 ? 6 : 3;
      const auto clock = readBytes(count, kDataByteWaitMs);
      if (static_cast<int>(clock.size()) < count) break;
      {
        std::lock_guard lock(mutex_);
        clockSet_ = clock;
      }
      auto answer = clock;
      if (count == 6) {  // the recorder keeps day and month in BCD
        answer[3] = ByteToBcd(clock[3]);
        answer[4] = ByteToBcd(clock[4]);
      }
      reply(letter, answer);
      break;
    }
    case 'x': {
      reply(letter, {'x'});
      int limit = -1;
      {
        std::lock_guard lock(mutex_);
        limit = faults_.echoLimit;
      }
      // After the 'x' acknowledgement up to 54 bytes are read, each echoed XORed with echoMask.
      // With echoLimit 10 all 54 are still read but only the first 10 are answered; a timeout ends
      // the loop.
      for (int i = 0; i < 54; ++i) {
        const auto value = readBytes(1, kDataByteWaitMs);
        if (value.empty()) break;
        if (limit < 0 || i < limit) sendRaw({static_cast<std::uint8_t>(value[0] ^ config.echoMask)});
      }
      break;
    }
    case 's': {
      // The four bytes of a new speed follow the letter at once; 's' alone asks for the speed and is
      // answered as soon as the line stays quiet, well within the program's read of its reply.
      std::vector<std::uint8_t> data;
      const int first = nextByte(kSpeedDataGapMs);
      if (first >= 0) {
        data.push_back(static_cast<std::uint8_t>(first));
        const auto rest = readBytes(3, kDataByteWaitMs);
        data.insert(data.end(), rest.begin(), rest.end());
      }
      if (data.size() == 4) {
        std::lock_guard lock(mutex_);
        // Little-endian: bytes 00 C2 01 00 give 115200. Fewer than four bytes leave the speed
        // unchanged, and the current speed is answered.
        config_.rsSpeed = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
        config.rsSpeed = config_.rsSpeed;
      }
      const std::uint32_t speed = config.rsSpeed;
      reply(letter, {static_cast<std::uint8_t>(speed), static_cast<std::uint8_t>(speed >> 8),
                     static_cast<std::uint8_t>(speed >> 16), static_cast<std::uint8_t>(speed >> 24)});
      break;
    }
    case 'p': reply(letter, {config.probeReply.begin(), config.probeReply.end()}); break;
    case 'P': {
      // Only model 0 acknowledges 'P'; its block is stored even when fewer than 60 bytes arrive.
      if (config.model != 0) break;
      reply(letter, {'P', 'P', 'P'});
      const auto block = readBytes(60, kDataByteWaitMs);
      std::lock_guard lock(mutex_);
      patientBlock_ = block;
      break;
    }
    case 'R': {
      const auto block = readBytes(60, kDataByteWaitMs);
      if (block.size() < 60) break;
      bool nak = false;
      {
        std::lock_guard lock(mutex_);
        patientBlock_ = block;
        // While patientBlockNaks lasts the answer is 0x55 instead of 0xAA, though the block is
        // still stored.
        nak = takeCount(faults_.patientBlockNaks);
      }
      reply(letter, {static_cast<std::uint8_t>(nak ? 0x55 : 0xAA)});
      break;
    }
    case 'i': {
      RecordDirectory directory;
      for (std::size_t slot = 0; slot < config.records.size() && slot < directory.size(); ++slot) {
        const auto& record = config.records[slot];
        directory[slot].start = record.start;
        // Sectors round up and the length is kept in 32nds: data of one and a half sectors gives 2
        // sectors, length32 64. Records beyond the directory's size are left out.
        const auto sectors = (record.data.size() + kSectorDataSize - 1) / kSectorDataSize;
        directory[slot].length32 = static_cast<std::uint16_t>(sectors * 32);
      }
      auto bytes = encodeRecordDirectory(directory);
      {
        std::lock_guard lock(mutex_);
        // XORs one byte of the encoded directory with 0x5A for as long as badDirectoryChecksums
        // lasts.
        if (takeCount(faults_.badDirectoryChecksums)) bytes[kRecordDirectoryEntrySize] ^= 0x5A;
      }
      reply(letter, {bytes.begin(), bytes.end()});
      break;
    }
    // Digits 1..5 select record index 0..4 from its first sector; 'n' moves to the next sector and
    // 'r' resends the current one.
    case '1': case '2': case '3': case '4': case '5':
      sectorRecord_ = letter - '1';
      sectorIndex_ = 0;
      handleSector(letter);
      break;
    case 'n':
      ++sectorIndex_;
      handleSector(letter);
      break;
    case 'r': handleSector(letter); break;
    case 'U': reply(letter, {config.startReply}); break;
    case 'e':
      reply(letter, {'e'});
      stream();
      break;
    case 'k': reply(letter, {'k'}); break;
    case 'v': reply(letter, {config.cardCheckReply}); break;
    case 'c':
      if (config.model == 7) reply(letter, {'c'});
      if (config.model == 0) handleCardFormat();
      break;
    case 'Q': reply(letter, {'I'}); break;
    case 'q':
      if (config.streamsUnasked) stream();  // the exchange is over: back to the frames
      break;
    default: break;  // '!', the zero bytes of the link check and unknown letters get no answer
  }
}

void RecorderSimulator::handleSector(char letter) {
  SimConfig config = this->config();
  DownloadSector sector;
  // An unknown record, or a sector past the record's end, gives an encoded sector with no data.
  if (sectorRecord_ >= 0 && sectorRecord_ < static_cast<int>(config.records.size())) {
    const auto& record = config.records[static_cast<std::size_t>(sectorRecord_)];
    sector.channel = record.channel;
    const std::size_t from = static_cast<std::size_t>(sectorIndex_) * kSectorDataSize;
    if (from < record.data.size()) {
      const std::size_t to = std::min(record.data.size(), from + kSectorDataSize);
      sector.data.assign(record.data.begin() + static_cast<long>(from), record.data.begin() + static_cast<long>(to));
    }
  }
  auto bytes = encodeDownloadSector(sector);
  std::vector<std::uint8_t> answer(bytes.begin(), bytes.end());
  {
    std::lock_guard lock(mutex_);
    if (takeCount(faults_.badChecksums)) answer[3] ^= 0x5A;
    // A short sector is cut to shortSectorBytes, held within 0..kSectorSize.
    if (takeCount(faults_.shortSectors))
      answer.resize(static_cast<std::size_t>(std::clamp(faults_.shortSectorBytes, 0, kSectorSize)));
  }
  reply(letter, answer);
}

void RecorderSimulator::handleCardFormat() {
  const SimConfig config = this->config();
  reply('c', {'c'});
  {
    std::lock_guard lock(mutex_);
    formatBlocks_.clear();
  }
  // The first block is announced by 'f'; the following ones come on the recorder's 'n'.
  const int announce = nextByte(2000);
  // A byte other than 'f' is put back for run to handle as a command; a timeout ends the exchange
  // silently.
  if (announce != 'f') {
    if (announce >= 0) pendingByte_ = announce;
    return;
  }
  for (int block = 0; block < config.formatBlocks; ++block) {
    if (block > 0) sendRaw({'n'});
    const auto bytes = readBytes(kFormatBlockSize, 2000);
    // A short block ends the exchange with no busy or final reply.
    if (static_cast<int>(bytes.size()) < kFormatBlockSize) return;
    std::lock_guard lock(mutex_);
    formatBlocks_.push_back(bytes);
  }
  for (int i = 0; i < config.formatBusyReplies; ++i) sendRaw({'b'});
  sendRaw({'f'});
}

// Called with mutex_ held, as it reads config_, counts_ and faults_ directly. Samples are taken in
// pairs from the first record's data, wrapping at its end; with no records a sine around 128 is
// used.
std::array<std::uint8_t, 13> RecorderSimulator::makeFrame(long index) const {
  const auto& ecg = config_.records.empty() ? std::vector<std::uint8_t>{} : config_.records.front().data;
  const auto sample = [&](std::size_t at) -> std::uint8_t {
    if (ecg.empty()) return static_cast<std::uint8_t>(128 + 40 * std::sin(index * 0.05));
    return ecg[at % ecg.size()];
  };
  OnLineFrameFields fields;
  fields.ecg1 = dataByte(sample(2 * static_cast<std::size_t>(index)));
  fields.ecg2OrAirflow = dataByte(sample(2 * static_cast<std::size_t>(index) + 1));
  fields.ecg3OrEffort = dataByte(static_cast<std::uint8_t>(128 + (index % 64)));
  fields.spo2 = 97;
  fields.pulseRed = dataByte(static_cast<std::uint8_t>(100 + index % 50));
  fields.pulseInfrared = dataByte(static_cast<std::uint8_t>(110 + index % 40));
  // Each pressure request ('k') measures anew: the pressures step through a plausible range.
  const auto found = counts_.find('k');
  const int measurements = found == counts_.end() ? 0 : found->second;
  // After 3 pressure requests: systolic 120 + 51 % 50 = 121, diastolic 80 + 21 % 25 = 101, mean
  // (121 + 202) / 3 = 107.
  fields.systolic = static_cast<std::uint8_t>(120 + (measurements * 17) % 50);
  fields.diastolic = static_cast<std::uint8_t>(80 + (measurements * 7) % 25);
  fields.meanPressure = static_cast<std::uint8_t>((fields.systolic + 2 * fields.diastolic) / 3);
  fields.extra9 = static_cast<std::uint8_t>(1 + index % 250);         // sequence, never FF
  // extra9 runs 1..250 and extra10 counts its wraps: frame 250 gives extra9 1 and extra10 2.
  fields.extra10 = static_cast<std::uint8_t>(1 + (index / 250) % 250);
  FrameFormat format = FrameFormat::Ecg;
  frameFormatOfModel(config_.model, format);
  auto frame = encodeOnLineFrame(fields, format);
  // Zeroes the last byte of that one frame only.
  if (index == faults_.breakTrailerAtFrame) frame[12] = 0x00;
  return frame;
}

void RecorderSimulator::stream() {
  double rate = 128.0;
  int firstDelayMs = 0;
  {
    std::lock_guard lock(mutex_);
    frames_.clear();
    streaming_ = true;
    rate = config_.framesPerSecond > 0 ? config_.framesPerSecond : 128.0;
    firstDelayMs = config_.firstFrameDelayMs;
  }
  const auto period = std::chrono::duration<double>(1.0 / rate);
  auto due = Steady::now();
  if (firstDelayMs > 0) {
    const int byte = nextByte(firstDelayMs);
    // Any byte, or stop, during the first delay ends streaming before the first frame; only a real
    // byte is put back.
    if (byte != -1) {
      if (byte >= 0) pendingByte_ = byte;
      std::lock_guard lock(mutex_);
      streaming_ = false;
      return;
    }
    due = Steady::now();
  }
  for (long index = 0;; ++index) {
    std::array<std::uint8_t, 13> frame{};
    int silenceMs = 0;
    {
      std::lock_guard lock(mutex_);
      if (index == config_.frameLimit) break;
      frame = makeFrame(index);
      if (index == faults_.silenceAfterFrames) silenceMs = faults_.silenceMs;
    }
    // Due times advance on a fixed schedule, not from now, so slow writes do not drift the rate;
    // silenceMs widens just one gap.
    due += std::chrono::duration_cast<Steady::duration>(period) + std::chrono::milliseconds(silenceMs);
    send({frame.begin(), frame.end()}, true);
    {
      std::lock_guard lock(mutex_);
      frames_.push_back(frame);
    }
    framesChanged_.notify_all();
    const int waitMs = static_cast<int>(
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(due - Steady::now()).count()));
    // Waiting for the next frame's due time doubles as listening for a command.
    const int byte = nextByte(waitMs);
    if (byte == -1) continue;
    if (byte >= 0) pendingByte_ = byte;  // any byte ends the stream and is then handled as a command
    break;
  }
  std::lock_guard lock(mutex_);
  streaming_ = false;
}

std::vector<std::uint8_t> sampleEcg(const QString& path, std::size_t bytes) {
  QFile file(path);
  std::vector<std::uint8_t> samples;
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray data = file.read(static_cast<qint64>(bytes));
    samples.assign(data.begin(), data.end());
  }
  // A missing or short file is padded with a synthetic trace: i / 2 keeps both bytes of a pair
  // equal, and each 220-byte cycle holds 6 bytes of 190 followed by 214 of 128.
  for (std::size_t i = samples.size(); i < bytes; ++i) {
    const std::size_t t = (i / 2) % 110;  // a narrow spike about 70 times a minute at 128 samples per second
    samples.push_back(static_cast<std::uint8_t>(t < 3 ? 190 : 128));
  }
  return samples;
}

}  // namespace zeph::recorder::sim
