#pragma once
// The running program with a simulated recorder on "COM1:" and every service notice recorded.
#include "recorder/sim/RecorderSimulator.h"
#include "shell/PVNMain.h"

#include "support/ImportWindow.h"
#include "support/core/LinkTimeouts.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace zeph::test {

struct ServiceFixture {
  explicit ServiceFixture(zeph::recorder::sim::SimConfig config = {}) : sim(std::move(config)) {
    qputenv("ZEPH_COM1", sim.devicePath().toLocal8Bit());
    TForm1& f = form();
    f.PortName = "COM1:";
    f.DcbText = f.PortMode = "115200,n,8,1";
    f.ComPortSetting = "COM1:";
    f.ComSpeedSetting = "115200";
    f.LinkTimeouts = kTestTimeouts;
    f.ServiceNoticeHook = [this](const QString& text, int hideMs) { notices.emplace_back(text, hideMs); };
  }
  ~ServiceFixture() { form().Port.close(); }

  TForm1& form() const { return window.form(); }
  // Runs the event loop until the condition holds (or about half a minute passed).
  template <class Condition>
  bool pumpUntil(Condition done) {
    for (int i = 0; i < 6000 && !done(); ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool noticed(const QString& text, int hideMs) const {
    for (const auto& n : notices)
      if (n.first == text && n.second == hideMs) return true;
    return false;
  }

  zeph::recorder::sim::RecorderSimulator sim;
  ImportWindow window;
  std::vector<std::pair<QString, int>> notices;
};

}  // namespace zeph::test
