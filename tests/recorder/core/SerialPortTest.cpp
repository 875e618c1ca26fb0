// The termios serial layer, on pseudo-terminals.
#include "platform/core/SerialPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

using zeph::platform::ReadTimeouts;
using zeph::platform::SerialPort;
using zeph::platform::resolvePortDevice;

namespace {

// A raw pseudo-terminal whose master side the test drives.
struct Pty {
  int master = -1;
  QString slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    slave = QString::fromLocal8Bit(ptsname(master));
    const int fd = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    keeper = fd;
  }
  ~Pty() {
    ::close(keeper);
    ::close(master);
  }
  void send(const std::vector<std::uint8_t>& bytes) const {
    [[maybe_unused]] auto n = ::write(master, bytes.data(), bytes.size());
  }
  int keeper = -1;
};

// The pseudo-terminal passes bytes on by itself, a moment later: wait until n of them are waiting.
bool waitForInput(const SerialPort& port, int n) {
  for (int i = 0; i < 6000 && port.inputCount() < n; ++i) usleep(5000);
  return port.inputCount() >= n;
}

// Reads n bytes from the master side as they come (or what came within half a minute).
std::vector<std::uint8_t> readMaster(int master, std::size_t n) {
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < n) {
    pollfd pfd{master, POLLIN, 0};
    if (::poll(&pfd, 1, 30000) <= 0) break;
    std::uint8_t byte = 0;
    if (::read(master, &byte, 1) == 1) bytes.push_back(byte);
  }
  return bytes;
}

}  // namespace

TEST(SerialPort, ResolvesPortNames) {
  // Other tests of this program point ports at simulators.
  for (const char* variable : {"ZEPH_COM1", "ZEPH_COM2", "ZEPH_COM4", "ZEPH_COM5", "ZEPH_COM6", "ZEPH_COM8"})
    unsetenv(variable);
  struct Case {
    const char* name;
    const char* device;
  };
  const Case cases[] = {{"COM1:", "/dev/ttyS0"}, {"COM4:", "/dev/ttyS3"}, {"COM5:", "/dev/ttyUSB0"},
                        {"COM8:", "/dev/ttyUSB3"}, {"com2", "/dev/ttyS1"}, {"/dev/pts/9", "/dev/pts/9"}};
  for (const Case& c : cases) EXPECT_EQ(resolvePortDevice(c.name), c.device) << c.name;
  setenv("ZEPH_COM6", "/tmp/fake-port", 1);
  EXPECT_EQ(resolvePortDevice("COM6:"), "/tmp/fake-port");
  unsetenv("ZEPH_COM6");
}

TEST(SerialPort, OpensExclusivelyAndReopens) {
  Pty pty;
  SerialPort first, second;
  ASSERT_TRUE(first.open(pty.slave)) << first.lastError().toStdString();
  EXPECT_FALSE(second.open(pty.slave));
  EXPECT_TRUE(second.lastError().contains("in use"));
  ASSERT_TRUE(first.open(pty.slave)) << "reopening never trips over its own lock";
  first.close();
  EXPECT_TRUE(second.open(pty.slave));
  SerialPort missing;
  EXPECT_FALSE(missing.open("/dev/no-such-port"));
  EXPECT_EQ(missing.read(nullptr, 1), -1);
}

TEST(SerialPort, ConfiguresModesIncludingNonStandardSpeeds) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.open(pty.slave));
  for (const char* mode : {"115200,n,8,1", "28800,n,8,1", "9600,e,7,2", "57600"})
    EXPECT_TRUE(port.configure(mode)) << mode;
  for (const char* mode : {"", "fast,n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8,3"})
    EXPECT_FALSE(port.configure(mode)) << mode;
  port.raiseModemLines();  // refused by a pseudo-terminal, silently
}

TEST(SerialPort, TimedReadsPurgeAndInputCount) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.open(pty.slave));
  ASSERT_TRUE(port.configure("115200,n,8,1"));
  port.setReadTimeouts(ReadTimeouts{150, 10, 0});
  std::uint8_t buffer[8]{};
  EXPECT_EQ(port.read(buffer, 2), 0) << "nothing arrives within the total limit";

  pty.send({1, 2, 3});
  ASSERT_TRUE(waitForInput(port, 3));
  EXPECT_EQ(port.inputCount(), 3);
  EXPECT_EQ(port.read(buffer, 8), 3) << "the line fell silent after three bytes";
  EXPECT_EQ(buffer[2], 3);

  pty.send({9, 9});
  ASSERT_TRUE(waitForInput(port, 2));
  port.purgeInput();
  EXPECT_EQ(port.inputCount(), 0);

  const std::uint8_t out[] = {'a', 'b'};
  EXPECT_EQ(port.write(out, 2), 2);
  EXPECT_EQ(readMaster(pty.master, 2), (std::vector<std::uint8_t>{'a', 'b'}));
}

// While a read waits, the wait hook runs (the window's events), and the port refuses to be used from
// inside it; a hook that says stop ends that wait and every later one until another hook is set.
TEST(SerialPort, AWaitingReadRunsItsHookAndTheHookCanEndTheWait) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.open(pty.slave));
  ASSERT_TRUE(port.configure("115200,n,8,1"));
  port.setReadTimeouts(ReadTimeouts{150, 100, 0});
  int calls = 0, nestedRead = 0, nestedWrite = 0;
  port.setWaitHook([&] {
    ++calls;
    std::uint8_t byte = 'x';
    nestedRead = port.read(&byte, 1);
    nestedWrite = port.write(&byte, 1);
    return true;
  });
  std::uint8_t buffer[2]{};
  EXPECT_EQ(port.read(buffer, 2), 0) << "nothing came within the total limit";
  EXPECT_GE(calls, 1);
  EXPECT_EQ(nestedRead, -1);
  EXPECT_EQ(nestedWrite, -1);

  port.setReadTimeouts(ReadTimeouts{150, 10000, 0});
  calls = 0;
  port.setWaitHook([&] {
    ++calls;
    return false;
  });
  EXPECT_EQ(port.read(buffer, 2), 0);
  EXPECT_EQ(port.read(buffer, 2), 0);
  EXPECT_EQ(calls, 1) << "the first answer ended both waits";

  port.setWaitHook({});
  pty.send({7});
  EXPECT_EQ(port.read(buffer, 1), 1);
  EXPECT_EQ(buffer[0], 7);
}
