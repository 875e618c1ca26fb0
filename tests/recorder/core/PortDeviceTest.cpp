// A port name that leads to a regular file: the link check refuses it with a clear message and the
// file is never written.
#include "recorder/core/RecorderLink.h"
#include "support/core/ProgramFolder.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(LinkCheck, APortThatIsARegularFileIsRefusedAndLeftUntouched) {
  zeph::test::ProgramFolder folder;
  folder.write("Config.TXT", "Language=English\n");
  qputenv("ZEPH_COM3", folder.file("Config.TXT").toLocal8Bit());
  zeph::recorder::RecorderLinkState state;
  state.PortName = "COM3:";
  state.DcbText = "115200,n,8,1";
  zeph::recorder::LinkHooks hooks;
  QStringList messages;
  hooks.languageIndex = [] { return 1; };
  hooks.message = [&](const QString& text, const QString& caption) { messages << text + " | " + caption; };
  zeph::recorder::RecorderLink link(state, hooks);

  std::uint8_t linked = 9;
  link.RecorderCommand('0', &linked);
  EXPECT_EQ(linked, 0);
  EXPECT_EQ(state.ComHandle, -1);
  EXPECT_EQ(messages, QStringList{"Not found COM port\n" + folder.file("Config.TXT") + ": not a serial port | Attention !!!"});
  EXPECT_EQ(folder.read("Config.TXT"), "Language=English\n");
  qunsetenv("ZEPH_COM3");
}
