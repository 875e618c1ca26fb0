#pragma once
// The whole program with a simulated recorder on a port, driven as the user drives the on-line
// monitor: "&Control", the channel dialog's boxes and OK, the tool bar's buttons.
#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "recorder/RS_ONLine.h"
#include "recorder/sim/RecorderSimulator.h"
#include "recorder/sim/SyntheticEcg.h"
#include "shell/PVNMain.h"

#include "support/ProgramForms.h"
#include "support/core/LinkTimeouts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

#include <chrono>
#include <string>
#include <thread>

namespace zeph::test {

// An ECG recorder (model 0) with ECG1 and ECG2, a blood-pressure period and a synthetic ECG at 75 bpm.
inline zeph::recorder::sim::SimConfig ecgRecorder(std::uint8_t model = 0, std::uint8_t pressurePeriod = 15) {
  zeph::recorder::sim::SimConfig config;
  config.model = model;
  config.channelTable = {'E', 1, 'C', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, pressurePeriod};
  zeph::recorder::sim::SimRecord record;
  record.data = zeph::recorder::sim::syntheticEcgPair(zeph::recorder::sim::syntheticRrSamples(75), 20);
  config.records.push_back(record);
  config.firstFrameDelayMs = 20;
  return config;
}

struct MonitorFixture {
  explicit MonitorFixture(zeph::recorder::sim::SimConfig config = ecgRecorder(), const QString& port = "COM1:")
      : sim(std::move(config)) {
    qputenv(("ZEPH_" + port.left(4)).toLatin1(), sim.devicePath().toLocal8Bit());
    TForm1& f = form();
    f.PortName = port;
    f.DcbText = f.PortMode = "115200,n,8,1";
    f.ComPortSetting = port;
    f.ComSpeedSetting = "115200";
    f.LinkTimeouts = kTestTimeouts;
    f.ServiceNoticeHook = [](const QString&, int) {};
    // The main window as large as an 800 x 600 screen allows; its client area is the monitor's.
    f.setGeometry(0, 0, 800, 560);
    f.layout()->activate();
  }
  ~MonitorFixture() { form().Port.close(); }

  TForm1& form() const { return window.form(); }

  // "&Control": the recorder is found and the channel dialog opens.
  void openControl() { form().Menu("Control1")->aboutToShow(); }
  void tick(int box) { ControlForm->CheckBox(box)->click(); }
  void ok() { ControlForm->BitBtn1->click(); }
  // "&Control", ECG1 (and the given boxes) ticked, OK; waits for the first frames.
  bool startRun(std::initializer_list<int> boxes = {}) {
    openControl();
    // The detection ends with 'q': it must be in the log before the log is cleared for OK's exchange.
    if (!received("q")) return false;
    tick(1);
    for (int box : boxes) tick(box);
    sim.clearReceived();
    ok();
    return pumpUntil([this] { return form().FrameCount > 20; });
  }

  // Waits until the recorder has received `letters` (as commands() shows them) at the end of its log.
  bool received(const std::string& letters) {
    return pumpUntil([&] {
      const std::string all = commands();
      return all.size() >= letters.size() && all.compare(all.size() - letters.size(), letters.size(), letters) == 0;
    });
  }
  // Runs the event loop until the condition holds (or about twenty seconds passed).
  template <class Condition>
  bool pumpUntil(Condition done) {
    for (int i = 0; i < 4000 && !done(); ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // The commands the recorder received since the log was cleared: a link check (its zero bytes and
  // '?') shown as '0', the patient block as 'B'.
  std::string commands() const {
    std::string letters;
    const auto bytes = sim.received();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const std::uint8_t b = bytes[i];
      if (b == '?') continue;
      if (b == 0) {
        if (i == 0 || bytes[i - 1] != 0) letters += '0';
        continue;
      }
      letters += static_cast<char>(b);
      if ((b == 'P' || b == 'R') && i + 60 < bytes.size() + 1) {
        letters += 'B';
        i += 60;
      }
    }
    return letters;
  }

  zeph::recorder::sim::RecorderSimulator sim;
  ProgramForms window;
};

}  // namespace zeph::test
