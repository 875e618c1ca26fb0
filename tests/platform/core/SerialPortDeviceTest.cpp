// Only terminal devices open as serial ports: a file or another device named by mistake is refused
// before a byte is written to it.
#include "platform/core/SerialPort.h"
#include "support/core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using zeph::platform::PortOpenError;
using zeph::platform::SerialPort;

TEST(SerialPortDevice, OnlyTerminalsOpen) {
  zeph::test::ProgramFolder folder;
  folder.write("settings.txt", "keep me");
  // The named pipe and /dev/null can be opened, yet they are not terminals, so they fail as
  // NotASerialDevice. The folder and the missing path fail earlier, as CannotOpen.
  ASSERT_EQ(mkfifo(folder.file("fifo").toLocal8Bit().constData(), 0600), 0);
  struct Case {
    QString path;
    PortOpenError error;
  } cases[] = {
      {folder.file("settings.txt"), PortOpenError::NotASerialDevice},
      {folder.file("fifo"), PortOpenError::NotASerialDevice},
      {"/dev/null", PortOpenError::NotASerialDevice},
      {folder.path(), PortOpenError::CannotOpen},
      {folder.file("missing"), PortOpenError::CannotOpen},
  };
  for (const Case& c : cases) {
    SerialPort port;
    EXPECT_FALSE(port.open(c.path)) << c.path.toStdString();
    EXPECT_EQ(port.openError(), c.error) << c.path.toStdString();
    // Every error text starts with the path and a colon, which shows the user which port failed.
    EXPECT_TRUE(port.lastError().startsWith(c.path + ": ")) << port.lastError().toStdString();
    EXPECT_FALSE(port.isOpen());
  }
  // The settings file is unchanged, so the refusal came before anything was written to it.
  EXPECT_EQ(folder.read("settings.txt"), "keep me");

  // A pseudo-terminal stands in for a real port. grantpt and unlockpt prepare the slave side so
  // that the name from ptsname can be opened as a terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  grantpt(master);
  unlockpt(master);
  SerialPort pty;
  EXPECT_TRUE(pty.open(QString::fromLocal8Bit(ptsname(master)))) << pty.lastError().toStdString();
  EXPECT_EQ(pty.openError(), PortOpenError::None);
  pty.close();
  ::close(master);
}
