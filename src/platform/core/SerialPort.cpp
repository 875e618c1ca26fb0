/*
 * Drives a serial line on Linux through a raw, non-blocking file descriptor. open maps a COMn name
 * to a device, checks that it is a terminal and takes an exclusive flock; configure must follow to
 * set raw mode, framing and speed. read and write then work against deadlines using poll. An
 * optional wait hook is called at most every kWaitHookMs while input is awaited, and a false from
 * it ends every later wait. While the hook runs, read, write and the purges refuse with -1 or do
 * nothing.
 */
#include "platform/core/SerialPort.h"

#include "platform/core/SystemErrorText.h"

#include <QStringList>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zeph::platform {

namespace {

using Steady = std::chrono::steady_clock;

// The kernel's termios2, which carries any speed with BOTHER (glibc's termios cannot).
struct KernelTermios2 {
  // The layout must match the kernel's termios2 byte for byte, because the ioctls read and write
  // it by size.
  tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
  cc_t c_line;
  cc_t c_cc[19];
  speed_t c_ispeed, c_ospeed;
};
constexpr unsigned long kTcGets2 = _IOR('T', 0x2A, KernelTermios2);
constexpr unsigned long kTcSets2 = _IOW('T', 0x2B, KernelTermios2);
constexpr tcflag_t kBaudMask = 0010017;  // CBAUD
constexpr tcflag_t kBother = 0010000;

bool setCustomSpeed(int fd, unsigned speed) {
  KernelTermios2 tio{};
  // The current settings are read first, so those set by tcsetattr in configure stay; only the
  // speed fields change.
  if (ioctl(fd, kTcGets2, &tio) != 0) return false;
  // The old speed code is cleared so that only BOTHER remains, and the speed is then taken from
  // c_ispeed and c_ospeed.
  tio.c_cflag &= ~kBaudMask;
  tio.c_cflag |= kBother;
  tio.c_ispeed = speed;
  tio.c_ospeed = speed;
  return ioctl(fd, kTcSets2, &tio) == 0;
}

int remainingMs(Steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
  // A deadline already past gives 0, which poll treats as no wait.
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

QString resolvePortDevice(const QString& portName) {
  QString name = portName.trimmed();
  // "COM3:" is accepted as well as "COM3".
  if (name.endsWith(':')) name.chop(1);
  if (!name.startsWith("COM", Qt::CaseInsensitive)) return portName;
  bool ok = false;
  const int number = name.mid(3).toInt(&ok);
  if (!ok || number < 1) return portName;
  // When the environment variable ZEPH_COMn is set, it names the device for COMn.
  const QByteArray override = qgetenv(QStringLiteral("ZEPH_COM%1").arg(number).toLatin1().constData());
  if (!override.isEmpty()) return QString::fromLocal8Bit(override);
  // COM1..COM4 map to /dev/ttyS0..3 and COM5..COM8 to /dev/ttyUSB0..3, so COM6 is /dev/ttyUSB1;
  // COM9 and above, and other names, are used unchanged.
  if (number <= 4) return QStringLiteral("/dev/ttyS%1").arg(number - 1);
  if (number <= 8) return QStringLiteral("/dev/ttyUSB%1").arg(number - 5);
  return portName;
}

SerialPort::~SerialPort() { close(); }

bool SerialPort::fail(PortOpenError error, const QString& reason) {
  openError_ = error;
  lastError_ = reason;
  return false;
}

bool SerialPort::open(const QString& portName) {
  close();
  const QByteArray device = resolvePortDevice(portName).toLocal8Bit();
  const QString name = QString::fromLocal8Bit(device);
  // O_NONBLOCK keeps open from waiting on the modem lines and keeps reads from blocking; all
  // waiting is done with poll.
  const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(PortOpenError::CannotOpen, QStringLiteral("%1: %2").arg(name, systemErrorText(errno)));
  // Only terminals (serial ports, USB adapters, pseudo-terminals) are ports: checked on the opened
  // descriptor, so the name cannot be swapped for a file between the check and the use.
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || !isatty(fd)) {
    ::close(fd);
    return fail(PortOpenError::NotASerialDevice, QStringLiteral("%1: not a serial port").arg(name));
  }
  // The lock is advisory: it keeps out only other programs that flock the same device.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return fail(PortOpenError::InUse, QStringLiteral("%1: in use by another program").arg(name));
  }
  fd_ = fd;
  openError_ = PortOpenError::None;
  lastError_.clear();
  return true;
}

void SerialPort::close() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool SerialPort::configure(const QString& modeText) {
  if (fd_ < 0) return false;
  // The mode text is "speed,parity,data,stop", for example "9600,e,7,1"; only the speed is
  // required, and the rest default to n, 8 and 1.
  const QStringList parts = modeText.split(',', Qt::SkipEmptyParts);
  bool speedOk = false;
  const unsigned speed = parts.value(0).trimmed().toUInt(&speedOk);
  if (!speedOk || speed == 0) return false;
  const QString parity = parts.value(1, "n").trimmed().toLower();
  const int dataBits = parts.value(2, "8").trimmed().toInt();
  const int stopBits = parts.value(3, "1").trimmed().toInt();
  // A data or stop field that is not a number reads as 0 and is refused.
  if ((parity != "n" && parity != "e" && parity != "o") || dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2))
    return false;

  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) return false;
  // cfmakeraw turns off echo, line editing and byte translation, so bytes pass through unchanged.
  cfmakeraw(&tio);
  // CLOCAL ignores carrier detect; CRTSCTS and IXON, IXOFF and IXANY are cleared, so neither
  // hardware nor software flow control holds data back.
  tio.c_cflag |= CREAD | CLOCAL;
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= dataBits == 5 ? CS5 : dataBits == 6 ? CS6 : dataBits == 7 ? CS7 : CS8;
  if (parity != "n") tio.c_cflag |= PARENB;
  if (parity == "o") tio.c_cflag |= PARODD;
  if (stopBits == 2) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With VMIN and VTIME at 0, a read returns at once with whatever is waiting; timing is left to
  // poll.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &tio) != 0) return false;
  // The speed is set last, through termios2, so speeds that have no B constant can be set too.
  return setCustomSpeed(fd_, speed);
}

void SerialPort::raiseModemLines() {
  if (fd_ < 0) return;
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd_, TIOCMBIS, &lines);  // pseudo-terminals have no modem lines
}

void SerialPort::setWaitHook(std::function<bool()> hook) {
  waitHook_ = std::move(hook);
  // A new hook starts with waiting allowed and has its first call one interval from now.
  waitEnded_ = false;
  lastHookCall_ = Steady::now();
}

bool SerialPort::keepWaiting() {
  if (waitEnded_) return false;
  // Without a hook, or while the hook itself is running, waiting goes on.
  if (!waitHook_ || inWaitHook_) return true;
  const auto now = Steady::now();
  if (now - lastHookCall_ < std::chrono::milliseconds(kWaitHookMs)) return true;
  lastHookCall_ = now;
  inWaitHook_ = true;
  // A false from the hook ends this wait and every later one until setWaitHook is called again.
  waitEnded_ = !waitHook_();
  inWaitHook_ = false;
  return !waitEnded_;
}

int SerialPort::waitForInput(int waitMs) {
  pollfd pfd{fd_, POLLIN, 0};
  // Without a hook, the whole wait is one poll, and a negative waitMs waits without end.
  if (!waitHook_) return ::poll(&pfd, 1, waitMs);
  const auto end = Steady::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  for (;;) {
    if (!keepWaiting()) return 0;
    // With a hook, the wait is cut into polls of at most kWaitHookMs so the hook gets its turn
    // between them; a negative waitMs never runs out.
    const int slice = waitMs < 0 ? kWaitHookMs : std::min(remainingMs(end), kWaitHookMs);
    const int ready = ::poll(&pfd, 1, slice);
    // Returns on input, on a poll error, or when the time is used up.
    if (ready != 0 || (waitMs >= 0 && remainingMs(end) == 0)) return ready;
  }
}

int SerialPort::read(std::uint8_t* buffer, int n) {
  if (fd_ < 0 || inWaitHook_) return -1;
  if (n <= 0) return 0;
  // The total deadline is multiplierMs per byte plus constantMs: with 10 and 100, reading 20 bytes
  // may take 300 ms. A total of 0 or less means no deadline.
  const int totalMs = timeouts_.multiplierMs * n + timeouts_.constantMs;
  const auto deadline = Steady::now() + std::chrono::milliseconds(totalMs);
  int got = 0;
  while (got < n) {
    int waitMs = totalMs > 0 ? remainingMs(deadline) : -1;
    // After the first byte, intervalMs caps each wait for the next one, so a pause in the data
    // ends the read early with what has come.
    if (got > 0 && timeouts_.intervalMs > 0 && (waitMs < 0 || timeouts_.intervalMs < waitMs)) waitMs = timeouts_.intervalMs;
    const int ready = waitForInput(waitMs);
    if (ready < 0) {
      // A signal that interrupts poll restarts the wait with the time that is left.
      if (errno == EINTR) continue;
      // An error after some bytes still returns those bytes; -1 comes back only when none arrived.
      return got > 0 ? got : -1;
    }
    // On a timeout, the bytes got so far are returned, which may be 0.
    if (ready == 0) break;
    const ssize_t count = ::read(fd_, buffer + got, static_cast<size_t>(n - got));
    if (count > 0) {
      got += static_cast<int>(count);
    } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
      return got > 0 ? got : -1;
    } else {
      if (totalMs > 0 && remainingMs(deadline) == 0) break;
      ::poll(nullptr, 0, 1);  // a hung-up line reports readiness without data
    }
  }
  return got;
}

int SerialPort::write(const std::uint8_t* buffer, int n) {
  if (fd_ < 0 || inWaitHook_) return -1;
  // Writing gives up one second from now and returns the count sent so far, which may be less than
  // n.
  const auto deadline = Steady::now() + std::chrono::seconds(1);
  int sent = 0;
  while (sent < n) {
    const ssize_t count = ::write(fd_, buffer + sent, static_cast<size_t>(n - sent));
    if (count > 0) {
      sent += static_cast<int>(count);
      continue;
    }
    // A real error keeps the bytes already sent; EAGAIN and EINTR wait for room instead.
    if (count < 0 && errno != EAGAIN && errno != EINTR) return sent > 0 ? sent : -1;
    const int waitMs = remainingMs(deadline);
    if (waitMs == 0) break;
    pollfd pfd{fd_, POLLOUT, 0};
    ::poll(&pfd, 1, waitMs);
  }
  return sent;
}

void SerialPort::purgeInput() {
  // Drops bytes that were received but not yet read.
  if (fd_ >= 0 && !inWaitHook_) tcflush(fd_, TCIFLUSH);
}

std::vector<std::uint8_t> SerialPort::takeWaitingInput() {
  std::vector<std::uint8_t> bytes;
  if (fd_ < 0 || inWaitHook_) return bytes;
  std::uint8_t chunk[256];
  for (;;) {
    const ssize_t count = ::read(fd_, chunk, sizeof chunk);  // the descriptor never blocks
    if (count > 0) {
      bytes.insert(bytes.end(), chunk, chunk + count);
      continue;
    }
    // Stops at the first empty read, which is EAGAIN with nothing waiting, or at an error,
    // returning what was gathered.
    if (count < 0 && errno == EINTR) continue;
    return bytes;
  }
}

void SerialPort::purgeOutput() {
  // Bytes already written are let out rather than dropped: at these speeds they leave within
  // milliseconds, and a command's own bytes must never be lost to the purge that follows it.
  if (fd_ >= 0 && !inWaitHook_) tcdrain(fd_);
}

int SerialPort::inputCount() const {
  int count = 0;
  // Gives 0 when the port is closed or the count cannot be read.
  if (fd_ < 0 || ioctl(fd_, FIONREAD, &count) != 0) return 0;
  return count;
}

}  // namespace zeph::platform
