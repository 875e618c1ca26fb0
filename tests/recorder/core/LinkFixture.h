/*
 * Test fixture that runs the command layer against a simulated recorder. The port name COM1: is
 * mapped through the ZEPH_COM1 environment variable to the simulator's device, and every link hook
 * is replaced by a lambda that records its call in a public member for tests to inspect. Tests
 * call connect() first: it runs the link check and then clears the simulator's byte log, so later
 * checks see only their own command's bytes. The wait helpers poll with a 30-second limit, because
 * the simulator reads on its own thread.
 */
#pragma once
// A command layer talking to a simulated recorder, with every hook recorded.
#include "recorder/core/RecorderLink.h"
#include "recorder/sim/RecorderSimulator.h"

#include "support/core/LinkTimeouts.h"
#include "support/core/ProgramFolder.h"

#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

namespace zeph::test {

// Each record gets 3000 sample bytes taken in order from the sample file, letter 'E' and a 4-byte
// start whose last byte is the record index. records × 3000 + 3000 bytes are read, so the slices
// always stay inside the data.
inline zeph::recorder::sim::SimConfig simConfigWithRecords(std::uint8_t model, int records) {
  zeph::recorder::sim::SimConfig config;
  config.model = model;
  const auto ecg = zeph::recorder::sim::sampleEcg(testDataPath("recorder/mitdb100_128hz_2ch.bin"),
                                                  static_cast<std::size_t>(records) * 3000 + 3000);
  for (int r = 0; r < records; ++r)
    config.records.push_back({{0x10, 0x20, 0x30, static_cast<std::uint8_t>(r)}, 'E',
                              {ecg.begin() + r * 3000, ecg.begin() + (r + 1) * 3000}});
  return config;
}

struct LinkFixture {
  explicit LinkFixture(zeph::recorder::sim::SimConfig config = simConfigWithRecords(0, 2)) : sim(std::move(config)) {
    state.PortName = "COM1:";
    state.DcbText = "115200,n,8,1";
    state.LinkTimeouts = kTestTimeouts;
    // The environment variable points the port name at the simulator's device. It is set before
    // any command, because the port is only opened by the first link check.
    qputenv("ZEPH_COM1", sim.devicePath().toLocal8Bit());
    // The hooks capture this, so a fixture must stay where it was built: a copy would hold hooks
    // that still point at the original.
    hooks.languageIndex = [this] { return language; };
    hooks.message = [this](const QString& text, const QString& caption) { messages << text + " | " + caption; };
    hooks.configMark = [this](zeph::recorder::ConfigMark mark) { marks.push_back(mark); };
    hooks.trace = [this](const zeph::recorder::TraceRecord& record) { traces.push_back(record); };
    hooks.stopMainTimer = [this] { ++timerStops; };
    hooks.suspendReceiveThread = [this] { ++suspensions; };
    hooks.resumeReceiveThread = [this] { ++resumptions; };
    hooks.liveFramesStarted = [this] { ++streamStarts; };
    hooks.panelMessage = [this](const QString& text) { panel << text; };
    hooks.noConnectionNotice = [this](const QString& text) { notices << text; };
  }

  void command(char letter, std::uint8_t* reply) { link.RecorderCommand(letter, reply); }
  // Sets the simulator's faults from a fresh set: fault([](auto& x) { x.echoLimit = 50; }).
  template <class Set>
  void fault(Set set) {
    zeph::recorder::sim::SimFaults faults;
    set(faults);
    sim.setFaults(faults);
  }
  // Opens the port with the link check and starts a fresh byte log.
  bool connect() {
    std::uint8_t linked = 0;
    command('0', &linked);
    // Opening the port sends 80 zero bytes and one '?'. Waiting for all 81 keeps late bytes from
    // landing after the log is cleared.
    waitForLog(81);
    sim.clearReceived();
    return linked == 1;
  }
  // The simulator reads on its own thread: wait until it has logged n bytes (or half a minute passed).
  std::vector<std::uint8_t> waitForLog(std::size_t n) {
    // 6000 polls of 5 ms give the half-minute limit. The caller compares the returned log itself,
    // so a timeout shows up as a mismatch.
    for (int i = 0; i < 6000 && sim.received().size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return sim.received();
  }
  int waitForCount(char letter, int n) {
    for (int i = 0; i < 6000 && sim.commandCount(letter) < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return sim.commandCount(letter);
  }

  zeph::recorder::sim::RecorderSimulator sim;
  zeph::recorder::RecorderLinkState state;
  zeph::recorder::LinkHooks hooks;
  // Members are built in declaration order, so state and hooks already exist when the link takes
  // references to them.
  zeph::recorder::RecorderLink link{state, hooks};
  int language = 1;
  QStringList messages, panel, notices;
  std::vector<zeph::recorder::ConfigMark> marks;
  std::vector<zeph::recorder::TraceRecord> traces;
  int timerStops = 0, suspensions = 0, resumptions = 0, streamStarts = 0;
};

inline std::vector<std::uint8_t> bytesOf(const char* text) {
  // The bytes of the text, without the terminating zero.
  return {reinterpret_cast<const std::uint8_t*>(text), reinterpret_cast<const std::uint8_t*>(text) + std::strlen(text)};
}

}  // namespace zeph::test
