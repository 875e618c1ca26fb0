#pragma once
// The recorder command layer: one-letter commands with fixed-length replies over the serial port,
// the link check '0' that opens the port, and SendCommandRetry. Everything runs on the main thread;
// what the layer shows or changes outside itself goes through LinkHooks, which the main form wires.
#include "platform/core/SerialPort.h"
#include "recorder/core/OnLineFrame.h"
#include "recorder/core/RecorderClock.h"
#include "recorder/core/RecorderPatientBlock.h"

#include <QFile>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zeph::recorder {

// The marks of the recorder configuration window that replies switch on.
enum class ConfigMark {
  PatientSent,     // "OK!" after the patient block
  ClockSet,        // "OK!" after the clock of models other than 7
  ClockSetWithDate,// the date panel and "OK!" after the clock of model 7
  HideDatePanel,   // the clock of models other than 7 has no date
};

// One traced exchange for the protocol trace window.
struct TraceRecord {
  char letter = 0;
  std::vector<std::uint8_t> sent;      // data bytes after the letter
  std::vector<std::uint8_t> received;
  bool connected = true;               // false: the " Holter is not connected !!! " line
};

struct LinkHooks {
  std::function<int()> languageIndex;  // 0 Bulgarian, 1 English; none given: 0
  std::function<void(const QString& text, const QString& caption)> message;
  std::function<void(ConfigMark)> configMark;
  std::function<void(const TraceRecord&)> trace;  // called in protocol test mode only
  std::function<void()> stopMainTimer;
  std::function<void()> suspendReceiveThread;     // suspend once and count it
  std::function<void()> resumeReceiveThread;      // resume as often as counted, count to 0
  std::function<void()> liveFramesStarted;        // 'e' echoed: the live frames start (again)
  std::function<bool()> onLineRunning;
  std::function<void(const QString&)> panelMessage;        // the main form's message panel, red
  std::function<void(const QString&)> noConnectionNotice;  // the notice window
};

// The main-form members the command layer fills.
struct RecorderLinkState : StopWatches {
  QString PortName;  // "COM1:" .. "COM8:", set by the port settings
  QString PortMode;  // "115200,n,8,1"
  QString DcbText;   // the mode text applied at the next open
  std::atomic<int> ComHandle{-1};  // -1 while the port is closed; mirrors Port (the receive thread reads it)
  zeph::platform::SerialPort Port;
  // The receive thread holds PortWaitMutex while it uses ComHandle's descriptor; closing the port first
  // sets ComHandle to -1, wakes that wait (InterruptPortWait, set by the thread) and takes the mutex,
  // so the thread never waits on a closed descriptor, or on one the system has given to another file.
  std::mutex PortWaitMutex;
  std::function<void()> InterruptPortWait;
  zeph::platform::ReadTimeouts LinkTimeouts;  // applied at every open

  std::uint8_t RecorderModelCode = 0;
  std::uint16_t RecorderNumber = 0;
  std::array<std::uint8_t, 6> RecorderClockRead{};
  std::uint32_t RecorderRsSpeed = 0;
  std::int32_t LinkErrorCount = 0;
  std::int32_t DirectoryReplyCount = 0;  // bytes the last 'i' delivered (45 when complete)
  std::array<std::uint8_t, 15> ChannelTable{};
  std::int32_t RecordStarted = 0;
  zeph::recorder::RecorderPatientBlock RecorderPatientBlock{};
  OnLineFrameBytes OnLineFrame{};
  std::uint8_t TestMode = 0;

  // Card-format stream ("format.smc"), opened by the card format.
  std::unique_ptr<QFile> FormatFileStream;
  std::int32_t FormatFilePos = 0;
  std::int32_t FormatFileSize = 0;
  std::atomic<std::int32_t> CardFormatActive{0};
  std::int32_t FormatBlockCount = 0;
};

constexpr int kPatientBlockPasses = 10;  // 'R' gives up after this many unacknowledged passes
constexpr int kFormatBlockSize = 530;

class RecorderLink {
 public:
  RecorderLink(RecorderLinkState& state, LinkHooks& hooks) : s_(state), hooks_(hooks) {}

  // One command; the reply buffer is the caller's (at least the size the command needs; may be null
  // for the commands that read nothing, and for 's' without speed data).
  void RecorderCommand(char letter, std::uint8_t* reply);
  // Link check, then the letter until the recorder echoes it (20 tries).
  void SendCommandRetry(char letter);
  // What the card format does on the recorder's 'c': announce the first block with 'f' and send it.
  void SendFirstFormatBlock();

  // A bilingual box (Bulgarian for language 0, English for 1, nothing otherwise).
  void box(const QString& bulgarian, const QString& bulgarianCaption, const QString& english,
           const QString& englishCaption);
  QString byLanguage(const QString& bulgarian, const QString& english);

 private:
  void linkCheck(std::uint8_t* reply);
  bool openPort();
  void closePort();
  bool handshake(bool clearBetweenTries);
  void drainLateEchoes(int outstanding);
  void modelQuery(std::uint8_t* reply);
  void channelTable(std::uint8_t* reply);
  void clock(std::uint8_t* reply);
  void configurationRecord(std::uint8_t* reply);
  void patientBlockP(std::uint8_t* reply);
  void patientBlockR(std::uint8_t* reply);
  void sector(char letter, std::uint8_t* reply);
  void speed(std::uint8_t* data);
  void formatBlock();
  void frameWatch(std::uint8_t* reply);
  void waitForRecorder(std::uint8_t* reply);
  void simple(char letter, std::uint8_t* reply, int readCount, bool traced);

  void clear() { s_.Port.purge(); }
  bool send(char letter) { return s_.Port.writeByte(static_cast<std::uint8_t>(letter)); }
  void sendZeros(int count);
  int read(std::uint8_t* buffer, int n) { return s_.Port.read(buffer, n); }
  void message(const QString& text, const QString& caption);
  void mark(ConfigMark which);
  void trace(char letter, std::vector<std::uint8_t> sent, const std::uint8_t* received, int count, bool connected);

  RecorderLinkState& s_;
  LinkHooks& hooks_;
};

}  // namespace zeph::recorder
