#pragma once
// The whole program's forms over a program folder holding an extracted two-channel ECG study
// ("ECG11.dat", "ECG21.dat" in data/watch), with scripted dialogs.
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "shell/core/Language.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "viewer/GraphWindow.h"
#include "viewer/core/SpeedCodes.h"

#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace zeph::test {

// A channel file: 8-byte header (letter, rate code 0 = 128 per second, day, month, hour, minute,
// year, pacemaker flag), then a beat-like wave of `seconds` seconds.
inline QByteArray ChannelFile(char letter, int seconds, int hour = 10, int minute = 30) {
  QByteArray bytes;
  bytes.append(letter).append(char(0)).append(char(14)).append(char(12)).append(char(hour)).append(char(minute));
  bytes.append(char(26)).append('N');
  for (int i = 0; i < seconds * 128; ++i) {
    const int phase = i % 100;
    const int value = phase < 6 ? 128 + phase * 15 : phase < 12 ? 218 - (phase - 6) * 20 : 128 + int(8 * std::sin(i * 0.05));
    bytes.append(char(value));
  }
  return bytes;
}

class WindowsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(folder.path()).mkpath("data/watch");
    folder.write("data/watch/ECG11.dat", ChannelFile('E', 60));
    folder.write("data/watch/ECG21.dat", ChannelFile('C', 60));
    CreateForms();
    // What the extraction of a two-channel ECG study and the study view reset leave behind.
    TForm1& form = *Form1;
    form.RecorderKind = 2;
    form.StudyExtracted = 1;
    form.SampleRate = 128.0f;
    form.GrBasePixPerSample.fill(viewer::BasePixelsPerSample(96.0, 128.0));
    form.MixedCount = 0;
    form.resize(1000, 760);
    form.show();
  }
  void TearDown() override { DestroyForms(); }

  QString watchFile(const QString& name) const { return folder.file("data/watch/" + name); }
  GraphWindow* window(int n) const { return Form1->GraphWindowForm(n); }
  TForm1& f() const { return *Form1; }

  LanguageGuard language{0};
  ProgramFolder folder;
  ScriptedDialogs dialogs;
};

}  // namespace zeph::test
