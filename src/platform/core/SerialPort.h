#pragma once
// The serial port on Linux: "COMn:" names resolved to devices, raw lines set from a mode text such as
// "115200,n,8,1", timed reads with a total and an inter-byte limit, purge, input count and exclusive
// use (flock, released by close, so closing and reopening never trips over its own lock).
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace zeph::platform {

// "COM1:".."COM4:" -> /dev/ttyS0..3, "COM5:".."COM8:" -> /dev/ttyUSB0..3; the environment variable
// ZEPH_COMn overrides. Any other name is taken as a device path.
QString resolvePortDevice(const QString& portName);

// Why the last open failed.
enum class PortOpenError { None, CannotOpen, NotASerialDevice, InUse };

struct ReadTimeouts {
  int intervalMs = 150;    // silence after a byte that ends a read
  int multiplierMs = 10;   // total limit per requested byte
  int constantMs = 0;      // total limit added once
};

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the resolved device for reading and writing and locks it; false (with a reason in
  // lastError() and openError()) when it does not exist, is not a terminal device (a regular file
  // named by ZEPH_COMn would otherwise be overwritten with the link check's bytes), or another
  // program holds it.
  bool open(const QString& portName);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  int handle() const { return fd_; }
  QString lastError() const { return lastError_; }
  PortOpenError openError() const { return openError_; }

  // Raw mode at the speed, parity, data and stop bits of the mode text; any speed the driver accepts
  // (28800 included). False on an unreadable text or a refused setting.
  bool configure(const QString& modeText);
  // Raises DTR and RTS; pseudo-terminals refuse this, which is ignored.
  void raiseModemLines();
  void setReadTimeouts(const ReadTimeouts& timeouts) { timeouts_ = timeouts; }
  const ReadTimeouts& readTimeouts() const { return timeouts_; }

  // Called about every kWaitHookMs while a read waits for the line (to keep a window painting);
  // once it returns false every wait ends at once and reads return what has come, until another hook
  // is set. An empty hook: reads simply wait. While the hook runs the port refuses reads, writes and
  // purges: an exchange started from there would mix its bytes into the one that is waiting.
  static constexpr int kWaitHookMs = 40;
  void setWaitHook(std::function<bool()> hook);

  // Reads up to n bytes within the time-outs; returns the count received, -1 when the port is closed
  // or the call fails.
  int read(std::uint8_t* buffer, int n);
  // Writes all n bytes (waiting at most a second for room); returns the count written, -1 on failure.
  int write(const std::uint8_t* buffer, int n);
  bool writeByte(std::uint8_t byte) { return write(&byte, 1) == 1; }

  // Drops what has arrived and not been read.
  void purgeInput();
  // Drops what has arrived and not been read, and returns it (for callers that must know what a
  // purge threw away).
  std::vector<std::uint8_t> takeWaitingInput();
  // Waits until what was written has left (never drops written bytes).
  void purgeOutput();
  void purge() {
    purgeInput();
    purgeOutput();
  }
  // Bytes waiting to be read.
  int inputCount() const;

 private:
  bool fail(PortOpenError error, const QString& reason);
  // poll() for input within waitMs (-1 without end), in slices that let the wait hook run. 0 when
  // the time ran out or the hook ended the wait.
  int waitForInput(int waitMs);
  bool keepWaiting();

  int fd_ = -1;
  std::function<bool()> waitHook_;
  std::chrono::steady_clock::time_point lastHookCall_{};
  bool inWaitHook_ = false;
  bool waitEnded_ = false;
  ReadTimeouts timeouts_;
  QString lastError_;
  PortOpenError openError_ = PortOpenError::None;
};

}  // namespace zeph::platform
