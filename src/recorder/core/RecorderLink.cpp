/*
 * Runs the recorder commands over the serial port. RecorderCommand dispatches a letter to a
 * handler, which usually clears the line, sends the letter and any data, and reads a fixed-size
 * reply into the caller's buffer, or into a local scratch buffer when the caller passes null. The
 * state shared with the receive thread lives in s_: the port, ComHandle and PortWaitMutex.
 * Messages, marks and thread control go through hooks, and each hook is checked before it is
 * called. SendCommandRetry wraps one command: it stops the main timer, suspends the receive
 * thread, checks the link, and tries the command up to 20 times.
 */
#include "recorder/core/RecorderLink.h"

#include "platform/core/Clock.h"
#include "recorder/core/DownloadSector.h"

#include <algorithm>

namespace zeph::recorder {

using zeph::platform::Sleep;

namespace {

constexpr int kHandshakeTries = 100;
constexpr int kModelTries = 10;
constexpr int kClockTries = 10;
constexpr int kRetryTries = 20;
// The configuration record is sent byte by byte, and each byte is echoed back.
constexpr int kConfigRecordSize = 54;
// Passes of one 13-byte on-line frame each.
constexpr int kFrameWatchPasses = 15;
constexpr int kWaitPasses = 100;

}  // namespace

QString RecorderLink::byLanguage(const QString& bulgarian, const QString& english) {
  // A missing hook counts as language 0. Language 0 picks the Bulgarian text, 1 the English text,
  // and any other index gives a null text.
  const int language = hooks_.languageIndex ? hooks_.languageIndex() : 0;
  return language == 0 ? bulgarian : language == 1 ? english : QString();
}

void RecorderLink::message(const QString& text, const QString& caption) {
  if (hooks_.message) hooks_.message(text, caption);
}

void RecorderLink::box(const QString& bulgarian, const QString& bulgarianCaption, const QString& english,
                       const QString& englishCaption) {
  // For a language index other than 0 or 1, no message is shown.
  const int language = hooks_.languageIndex ? hooks_.languageIndex() : 0;
  if (language == 0) message(bulgarian, bulgarianCaption);
  if (language == 1) message(english, englishCaption);
}

void RecorderLink::mark(ConfigMark which) {
  if (hooks_.configMark) hooks_.configMark(which);
}

void RecorderLink::trace(char letter, std::vector<std::uint8_t> sent, const std::uint8_t* received, int count,
                         bool connected) {
  // Records are made only in TestMode 1, and only when the trace hook is set.
  if (s_.TestMode != 1 || !hooks_.trace) return;
  TraceRecord record{letter, std::move(sent), {}, connected};
  // Received bytes are copied only for a non-null pointer and a positive count; a negative read
  // result records none.
  if (received && count > 0) record.received.assign(received, received + count);
  hooks_.trace(record);
}

// The zeros go out in one write. linkCheck sends them before its handshakes, and clock sends them
// after each failed try.
void RecorderLink::sendZeros(int count) {
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(count), 0);
  s_.Port.write(zeros.data(), count);
}

// --- link check and opening ---------------------------------------------------------------------

// The recorder echoes every '?'. An echo can come later than its try waits (a loaded machine, the
// latency of a USB adapter), and then arrives after the purge of the next command and spoils its
// reply. So the handshake counts the '?' it sent and the echoes it took off the line (read, or thrown
// away by a purge between tries) and, once linked, waits for the ones still on their way. A link made
// on the first try waits for nothing.
bool RecorderLink::handshake(bool clearBetweenTries) {
  int sent = 0;
  int echoes = 0;
  const auto countEchoes = [&echoes](const std::vector<std::uint8_t>& bytes) {
    echoes += static_cast<int>(std::count(bytes.begin(), bytes.end(), std::uint8_t{'?'}));
  };
  std::uint8_t answer = 0;
  for (int attempt = 0; attempt < kHandshakeTries; ++attempt) {
    if (clearBetweenTries) {
      // Bytes thrown away by the purge are searched for echoes, so that their echoes are not
      // waited for later.
      countEchoes(s_.Port.takeWaitingInput());
      s_.Port.purgeOutput();
    }
    send('?');
    ++sent;
    // A missing byte, or a byte other than '?', moves on to the next try without counting an echo.
    if (read(&answer, 1) != 1 || answer != '?') continue;
    ++echoes;
    // For example, a link on the third try with nothing purged has sent 3 and taken 1 echo, so it
    // waits for 2. With clearBetweenTries false, no echo is ever purged, and every failed try
    // leaves one outstanding.
    drainLateEchoes(sent - echoes);
    return true;
  }
  return false;
}

// Reads up to `outstanding` late echoes; each may take the line's silence limit after the previous
// one, on top of the usual limit per byte. Only a handshake that needed more than one try waits here.
void RecorderLink::drainLateEchoes(int outstanding) {
  if (outstanding <= 0) return;
  const zeph::platform::ReadTimeouts usual = s_.Port.readTimeouts();
  zeph::platform::ReadTimeouts drain = usual;
  // The fixed part of the limit grows by one byte interval. One read then takes all outstanding
  // echoes, and it may return fewer.
  drain.constantMs += usual.intervalMs;
  s_.Port.setReadTimeouts(drain);
  std::vector<std::uint8_t> late(static_cast<std::size_t>(outstanding));
  read(late.data(), outstanding);
  // The usual limits come back however many echoes arrived.
  s_.Port.setReadTimeouts(usual);
}

void RecorderLink::closePort() {
  // The order matters. The handle is cleared first, so that the receive thread finds no port once
  // it wakes. The wake-up then pulls the thread out of poll(). Taking PortWaitMutex makes close
  // wait until the thread has let go of the descriptor.
  s_.ComHandle = -1;
  if (s_.InterruptPortWait) s_.InterruptPortWait();
  std::lock_guard lock(s_.PortWaitMutex);
  s_.Port.close();
}

bool RecorderLink::openPort() {
  // Opening always closes first, so the same port can be reopened.
  closePort();
  if (!s_.Port.open(s_.PortName)) {
    // A device that is there but is no serial port gets its reason on a second line.
    const QString reason =
        s_.Port.openError() == zeph::platform::PortOpenError::NotASerialDevice ? "\n" + s_.Port.lastError() : QString();
    box("Избраният COM порт не отговаря... " + reason, "Внимание !!!", "Not found COM port" + reason, "Attention !!!");
    return false;
  }
  s_.ComHandle = s_.Port.handle();
  // The wake-up makes the receive thread pick up the new ComHandle.
  if (s_.InterruptPortWait) s_.InterruptPortWait();  // the thread waits on the new port from now on
  const QStringList fields = s_.DcbText.split(',');
  // The first DCB field, the speed, must be a non-zero number. Otherwise configure is not called
  // and only a message is shown.
  if (fields.value(0).trimmed().toUInt() == 0) message("Build 232 !!!", "BuildCommDCB");
  else if (!s_.Port.configure(s_.DcbText)) message("SetCommState", "SetCommState");
  s_.Port.raiseModemLines();
  s_.Port.setReadTimeouts(s_.LinkTimeouts);
  return true;
}

void RecorderLink::linkCheck(std::uint8_t* reply) {
  std::uint8_t scratch = 0;
  if (!reply) reply = &scratch;
  *reply = 0;
  // An open port is tried first: 100 zeros, a read of one byte to drop what comes back, a clear,
  // and a handshake that purges between tries.
  if (s_.Port.isOpen()) {
    clear();
    sendZeros(100);
    read(&scratch, 1);
    clear();
    if (handshake(true)) {
      *reply = 1;
      return;
    }
  }
  // This point is reached only when the port was closed or its handshake failed.
  if (!openPort()) return;
  clear();
  sendZeros(80);
  read(&scratch, 1);
  clear();
  *reply = handshake(false) ? 1 : 0;
}

// --- commands -----------------------------------------------------------------------------------

void RecorderLink::simple(char letter, std::uint8_t* reply, int readCount, bool traced) {
  std::array<std::uint8_t, 4> scratch{};
  if (!reply) reply = scratch.data();
  clear();
  send(letter);
  // With readCount 0, only the letter is sent.
  const int got = readCount > 0 ? read(reply, readCount) : 0;
  // The trace marks the command as connected when no reply was expected or at least one byte
  // arrived.
  if (traced) trace(letter, {}, reply, std::max(got, 0), readCount == 0 || got > 0);
  // A 'U' answered with 'U' or 'N' is followed by a 'q'.
  if (letter == 'U' && got == 1 && (reply[0] == 'U' || reply[0] == 'N')) send('q');
}

void RecorderLink::modelQuery(std::uint8_t* reply) {
  std::array<std::uint8_t, 3> scratch{};
  if (!reply) reply = scratch.data();
  for (int attempt = 0; attempt < kModelTries; ++attempt) {
    clear();
    send('h');
    const int got = read(reply, 3);
    if (got == 3) {
      s_.RecorderModelCode = reply[0];
      // The number comes low byte first: the bytes 5, 0x34, 0x12 give model 5, number 4660.
      s_.RecorderNumber = static_cast<std::uint16_t>(reply[1] | (reply[2] << 8));
      trace('h', {}, reply, 3, true);
      return;
    }
    // After a short reply the model becomes 10, which recorderCaption shows as undefined. It stays
    // 10 if all ten tries fail.
    s_.RecorderModelCode = 10;
    s_.RecorderNumber = 0;
    trace('h', {}, reply, std::max(got, 0), false);
  }
}

void RecorderLink::channelTable(std::uint8_t* reply) {
  std::array<std::uint8_t, 15> scratch{};
  if (!reply) reply = scratch.data();
  clear();
  send('z');
  // The reply goes in after byte 0, and byte 0 then gets the count received. channelBoxRules calls
  // the table complete only when that count is 14.
  const int got = read(reply + 1, 14);
  if (got < 0) message("Z command", "Z");
  reply[0] = static_cast<std::uint8_t>(std::max(got, 0));
  trace('z', {}, reply + 1, reply[0], got == 14);
}

void RecorderLink::clock(std::uint8_t* reply) {
  std::array<std::uint8_t, 10> scratch{};
  if (!reply) reply = scratch.data();
  std::fill_n(reply, 10, 0);
  static const char* const kSendFailures[] = {"Can't Send Seconds", "Can't Send Minutes", "Can't Send Houres",
                                              "Can't Send Day",     "Can't Send Month",   "Can't Send Year"};
  // Only model 7 receives the date. Other models get the three time bytes, and the date panel is
  // hidden.
  const bool withDate = s_.RecorderModelCode == 7;
  const int count = withDate ? 6 : 3;
  int failures = 0;
  for (int attempt = 0; attempt < kClockTries; ++attempt) {
    clear();
    if (!withDate) mark(ConfigMark::HideDatePanel);
    // The clock is read at the moment of sending: the main timer may have been stopped for long.
    const auto time = clockBytes(zeph::platform::clock().now());
    bool sent = send('t');
    if (!sent) message("Can't Send Comand t", "Message");
    // Model 7 gets a 10 ms pause between the letter and the clock bytes.
    if (sent && withDate) Sleep(10);
    for (int i = 0; sent && i < count; ++i) {
      sent = s_.Port.writeByte(time[static_cast<std::size_t>(i)]);
      if (!sent) message(kSendFailures[i], "Message");
    }
    if (sent && read(reply, count) == count) {
      mark(withDate ? ConfigMark::ClockSetWithDate : ConfigMark::ClockSet);
      // The echoed bytes are stored after BcdToByte in RecorderClockRead.
      for (int i = 0; i < count; ++i) s_.RecorderClockRead[static_cast<std::size_t>(i)] = BcdToByte(reply[i]);
      return;
    }
    clear();
    sendZeros(10);
    // The message appears once, on the ninth failure; a tenth failure adds nothing.
    if (++failures == 9) message("Time is not SET !!!", "Message");
  }
}

void RecorderLink::configurationRecord(std::uint8_t* reply) {
  std::array<std::uint8_t, kConfigRecordSize> scratch{};
  if (!reply) reply = scratch.data();
  // The outgoing record is copied for the trace, because the echoes overwrite reply byte by byte.
  const std::vector<std::uint8_t> record(reply, reply + kConfigRecordSize);
  std::uint8_t discard = 0;
  clear();
  send('x');
  // The first byte after 'x' is discarded.
  read(&discard, 1);
  int echoes = 0;
  for (int i = 0; i < kConfigRecordSize; ++i) {
    s_.Port.writeByte(reply[i]);
    // Each echo lands where its byte came from. The trace shows the received bytes only when all
    // 54 echoes arrived.
    if (read(reply + i, 1) == 1) ++echoes;
  }
  trace('x', record, reply, echoes == kConfigRecordSize ? kConfigRecordSize : 0, echoes == kConfigRecordSize);
}

void RecorderLink::patientBlockP(std::uint8_t* reply) {
  std::array<std::uint8_t, 3> scratch{};
  if (!reply) reply = scratch.data();
  clear();
  send('P');
  // The block is sent only after the recorder answers "PPP".
  const bool asked = read(reply, 3) == 3 && reply[0] == 'P' && reply[1] == 'P' && reply[2] == 'P';
  bool sent = false;
  if (asked) {
    clear();
    sent = s_.Port.write(s_.RecorderPatientBlock.data(), kPatientBlockSize) == kPatientBlockSize;
  }
  if (sent) mark(ConfigMark::PatientSent);
  else box("Данните на пациента не са изпратени !!!", "Внимание !!!", "Patient data is not sent !!!", "Attention !!!");
}

void RecorderLink::patientBlockR(std::uint8_t* reply) {
  std::uint8_t scratch = 0;
  if (!reply) reply = &scratch;
  clear();
  *reply = 0;  // every exchange starts with a pass; an old reply byte never counts
  bool acknowledged = false;
  // Each pass sends 'R' and then the block one byte at a time, 5 ms apart. Passes stop at the
  // first kPatientBlockEnd reply, or after kPatientBlockPasses passes.
  for (int pass = 0; pass < kPatientBlockPasses && !acknowledged; ++pass) {
    s_.Port.writeByte('R');
    Sleep(5);
    for (int i = 0; i < kPatientBlockSize; ++i) {
      s_.Port.writeByte(s_.RecorderPatientBlock[static_cast<std::size_t>(i)]);
      Sleep(5);
    }
    acknowledged = read(reply, 1) == 1 && *reply == kPatientBlockEnd;
  }
  if (acknowledged) mark(ConfigMark::PatientSent);
  else box("Данните на пациента не са изпратени !!!", "Внимание !!!", "Patient data is not sent !!!", "Attention !!!");
}

void RecorderLink::sector(char letter, std::uint8_t* reply) {
  std::vector<std::uint8_t> scratch;
  if (!reply) {
    scratch.resize(kSectorSize);
    reply = scratch.data();
  }
  clear();
  send(letter);
  const int got = read(reply, kSectorSize);
  if (got < 0) message("SecRec Faled!", "sector");
  clear();
  // A full sector resets the error count; any shorter read, including a failed one, adds one.
  if (got == kSectorSize) s_.LinkErrorCount = 0;
  else ++s_.LinkErrorCount;
  normaliseSectorLength(std::span<std::uint8_t, kSectorSize>(reply, kSectorSize));
}

// The recorder tells a request for its speed from a new speed by the bytes that follow the letter at
// once: a new speed goes out in one write with its letter, never split by a pause of the program.
void RecorderLink::speed(std::uint8_t* data) {
  clear();
  std::array<std::uint8_t, 5> bytes{'s'};
  std::vector<std::uint8_t> sent;
  if (data) {
    sent.assign(data, data + 4);
    std::copy(data, data + 4, bytes.begin() + 1);
  }
  s_.Port.write(bytes.data(), data ? 5 : 1);
  std::array<std::uint8_t, 4> reply{};
  // The reply is preset with the current speed, low byte first, so bytes the recorder leaves out
  // keep their old values. For example, 115200 presets 00 C2 01 00.
  for (int i = 0; i < 4; ++i) reply[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(s_.RecorderRsSpeed >> (8 * i));
  const int got = read(reply.data(), 4);
  // A failed read leaves the speed as it was and writes no trace.
  if (got < 0) return;
  // The top byte is widened before the 24-bit shift, so a byte of 0x80 or more cannot overflow a
  // signed int.
  s_.RecorderRsSpeed = reply[0] | (reply[1] << 8) | (reply[2] << 16) | (static_cast<std::uint32_t>(reply[3]) << 24);
  trace('s', sent, reply.data(), got, got == 4);
}

void RecorderLink::formatBlock() {
  if (!s_.FormatFileStream) return;
  // Each call sends the next block from FormatFilePos. A short write is followed by a clear and
  // one more write of the whole block.
  if (s_.FormatFilePos < s_.FormatFileSize) {
    // A last block beyond the end of the file is filled with 0xFF, never with older bytes.
    std::array<std::uint8_t, kFormatBlockSize> block;
    block.fill(0xFF);
    s_.FormatFileStream->seek(s_.FormatFilePos);
    s_.FormatFileStream->read(reinterpret_cast<char*>(block.data()), kFormatBlockSize);
    s_.FormatFilePos += kFormatBlockSize;
    if (s_.Port.write(block.data(), kFormatBlockSize) < kFormatBlockSize) {
      clear();
      s_.Port.write(block.data(), kFormatBlockSize);
    }
  }
  // The stream is closed and dropped once the position reaches the file size. This also happens on
  // a call that finds it already there.
  if (s_.FormatFilePos >= s_.FormatFileSize) {
    s_.FormatFileStream->close();
    s_.FormatFileStream.reset();
  }
}

void RecorderLink::frameWatch(std::uint8_t* reply) {
  std::array<std::uint8_t, 13> scratch{};
  if (!reply) reply = scratch.data();
  // Input is purged before each of the 15 frame reads and after them. The receive thread resumes
  // only when all 195 bytes arrived and the on-line monitor runs; otherwise reply[0] becomes 'n'.
  s_.Port.purgeInput();
  int total = 0;
  for (int pass = 0; pass < kFrameWatchPasses; ++pass) {
    total += std::max(read(reply, 13), 0);
    s_.Port.purgeInput();
  }
  const bool running = hooks_.onLineRunning && hooks_.onLineRunning();
  if (total == kFrameWatchPasses * 13 && running) {
    s_.Port.purgeInput();
    if (hooks_.resumeReceiveThread) hooks_.resumeReceiveThread();
  } else {
    reply[0] = 'n';
  }
  // Outside TestMode 1, the line is cleared and one more byte is read into reply[0].
  if (s_.TestMode != 1) {
    clear();
    read(reply, 1);
  }
}

void RecorderLink::waitForRecorder(std::uint8_t* reply) {
  std::uint8_t scratch = 0;
  if (!reply) reply = &scratch;
  clear();
  // reply[0] is tested before the first pass, so a buffer that already holds 'I' sends no 'Q'. The
  // waiting lasts at most 100 passes.
  for (int pass = 0; pass < kWaitPasses && reply[0] != 'I'; ++pass) {
    send('Q');
    read(reply, 1);
    Sleep(10);
  }
  if (reply[0] != 'I') message("I command", "INT not respond!");
}

void RecorderLink::RecorderCommand(char letter, std::uint8_t* reply) {
  switch (letter) {
    case '0': linkCheck(reply); break;
    case '!': simple(letter, reply, 0, false); break;
    case 'q': case 'y': simple(letter, reply, 0, true); break;
    case 'd': simple(letter, reply, 0, false); break;
    case 'h': modelQuery(reply); break;
    case 'z': channelTable(reply); break;
    case 't': clock(reply); break;
    case 'x': configurationRecord(reply); break;
    case 'P': patientBlockP(reply); break;
    case 'R': patientBlockR(reply); break;
    case 'i': {
      std::array<std::uint8_t, 45> scratch{};
      if (!reply) reply = scratch.data();
      clear();
      send('i');
      // The raw read result is kept, negative on a port error. A full directory gives 45 bytes,
      // the size decodeRecordDirectory takes.
      s_.DirectoryReplyCount = read(reply, 45);
      if (s_.DirectoryReplyCount < 0) message("... rs 232 !!!", "info");
      break;
    }
    case '1': case '2': case '3': case '4': case '5': case 'n': case 'r': sector(letter, reply); break;
    case 'U': case 'k': simple(letter, reply, 1, true); break;
    case 'e': case 'v': simple(letter, reply, 1, false); break;
    // 'c' expects a reply byte only from model 7.
    case 'c': simple(letter, reply, s_.RecorderModelCode == 7 ? 1 : 0, false); break;
    case 'p': simple(letter, reply, 3, false); break;
    case 's': speed(reply); break;
    case 'f': formatBlock(); break;
    // 'g' sends nothing: it clears the line and reads one byte.
    case 'g': {
      std::uint8_t scratch = 0;
      clear();
      read(reply ? reply : &scratch, 1);
      break;
    }
    case 'm': frameWatch(reply); break;
    case 'Q': waitForRecorder(reply); break;
    // Letters not listed send the letter and read one traced reply byte.
    default: simple(letter, reply, 1, true); break;
  }
}

// --- retries ------------------------------------------------------------------------------------

void RecorderLink::SendCommandRetry(char letter) {
  if (hooks_.stopMainTimer) hooks_.stopMainTimer();
  std::int32_t elapsed = 0;
  // Stopwatch slot 1 restarts here; elapsed is only written to.
  s_.StopWatch(elapsed, 1, false);
  // The receive thread is suspended before any byte is sent, so the replies reach this code and
  // not receiveByte.
  if (hooks_.suspendReceiveThread) hooks_.suspendReceiveThread();
  std::uint8_t& reply = s_.OnLineFrame[0];
  // The result of the link check is not tested; the tries below run either way.
  RecorderCommand('0', &reply);
  char expected = letter;
  for (int attempt = 0; attempt < kRetryTries; ++attempt) {
    // The reply is cleared on every try, so an old byte never matches.
    reply = 0;
    RecorderCommand(letter, &reply);
    // For 'U', a reply of 'N' or 'F' becomes the accepted answer. For example, 'U' answered with
    // 'F' shows the "not formatted" text.
    if (letter == 'U' && (reply == 'N' || reply == 'F')) expected = static_cast<char>(reply);
    if (reply != static_cast<std::uint8_t>(expected)) continue;
    QString text;  // a null text only turns the panel red
    switch (expected) {
      case 'U':
        s_.RecordStarted = 1;
        text = byLanguage("Записът е стартиран...", "The record is started...");
        break;
      case 'N': text = byLanguage("Не е поставена карта в холтера !!!", "Missing SMC in the HOLTER !!!"); break;
      case 'F':
        text = byLanguage("Картата не е форматирана. Записът забранен !!!", "SMC is not formatted. The record is disabled !!!");
        break;
      default: break;
    }
    if (hooks_.panelMessage) hooks_.panelMessage(text);
    // Only 'e' resumes the receive thread here, after a clear and the live-frames hook.
    if (expected == 'e') {
      clear();
      if (hooks_.liveFramesStarted) hooks_.liveFramesStarted();
      if (hooks_.resumeReceiveThread) hooks_.resumeReceiveThread();
    }
    return;
  }
  // After 20 tries without a match, the notice is shown and the receive thread is left suspended.
  if (hooks_.noConnectionNotice) hooks_.noConnectionNotice(byLanguage("Няма връзка с холтера... !", "No Connection ... !"));
}

void RecorderLink::SendFirstFormatBlock() {
  clear();
  send('f');
  Sleep(100);
  clear();
  // formatBlock sends no letter of its own: this call sends the first block of the file after the
  // 'f' above and the 100 ms pause.
  RecorderCommand('f', &s_.OnLineFrame[0]);
}

}  // namespace zeph::recorder
