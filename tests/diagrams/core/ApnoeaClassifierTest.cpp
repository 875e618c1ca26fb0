#include "diagrams/core/ApnoeaClassifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zeph::diagrams;

namespace {

constexpr float Fs = 32;
constexpr int T = 320;  // 10 s

// Breath arrays built from a script of runs: 'c' central (no air flow, no effort), 'o' obstructive
// (no air flow), 'h' air flow with the hypopnoea flag, '.' normal breathing.
struct Script {
  BreathArrays arrays;
  std::int32_t length = 0;

  Script& run(char kind, int samples) {
    for (int i = 0; i < samples; ++i) {
      arrays.AirflowPresent.push_back(kind == '.' || kind == 'h');
      arrays.EffortPresent.push_back(kind != 'c');
      arrays.HypopnoeaFlags.push_back(kind == 'h');
    }
    length += samples;
    return *this;
  }
};

struct Events {
  ApnoeaEventTables tables;
  std::vector<std::int32_t> marks;

  explicit Events(const Script& s, float fs = Fs) { marks = ClassifyApnoeas(s.arrays, s.length, fs, tables); }
  std::string classes() const {
    std::string out;
    for (ApnoeaClass c : ApnoeaClasses) out += std::string(std::size_t(tables.of(c).count), InfoOf(c).letter);
    return out;
  }
};

}  // namespace

TEST(ApnoeaClassifier, EventsByTheirRunsOfMissingAirFlowAndEffort) {
  struct Case {
    const char* what;
    Script script;
    std::string classes;
    std::int32_t start, durationMs, length;
  };
  const Case cases[] = {
      {"obstructive of exactly T", Script().run('.', 100).run('o', T).run('.', 100), "", 0, 0, 0},
      {"obstructive of T + 1", Script().run('.', 100).run('o', T + 1).run('.', 100), "O", 100, 10031, T + 1},
      {"central of T + 1", Script().run('.', 100).run('c', T + 1).run('.', 100), "C", 100, 10031, T + 1},
      {"8 s central then 12 s obstructive", Script().run('.', 100).run('c', 256).run('o', 384).run('.', 10), "O", 100, 20000, 640},
      {"11 s central then 2 s obstructive", Script().run('.', 100).run('c', 352).run('o', 64).run('.', 10), "M", 100, 13000, 416},
      // A central part with one second of effort after it stays central; its start is counted back
      // from the end of the whole run.
      {"11 s central then 1 s obstructive", Script().run('.', 100).run('c', 352).run('o', 32).run('.', 10), "C", 132, 11000, 352},
      {"6 s obstructive then 15 s central", Script().run('.', 100).run('o', 192).run('c', 480).run('.', 10), "C", 292, 15000, 480},
      // The flagged samples join the absences but are not counted in the length.
      {"two absences joined by flagged air flow", Script().run('.', 50).run('o', 200).run('h', 40).run('o', 200).run('.', 10), "O", 90, 12500, 400},
      {"hypopnoea of T + 1", Script().run('.', 100).run('h', T + 1).run('.', 100), "H", 115, 10031, T + 1},
      {"an event still open at the end", Script().run('.', 100).run('c', 2 * T), "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Events e(c.script);
    EXPECT_EQ(e.classes(), c.classes) << c.what;
    if (c.classes.empty()) continue;
    ApnoeaClass cls;
    ASSERT_TRUE(ClassOfMarker(c.classes[0] == 'C' ? 31 : c.classes[0] == 'O' ? 32 : c.classes[0] == 'M' ? 33 : 30, cls));
    const ApnoeaEventTable& table = e.tables.of(cls);
    EXPECT_EQ(table.StartSample[0], c.start) << c.what;
    EXPECT_EQ(table.DurationMs[0], c.durationMs) << c.what;
    // Marks: 1 at the start and after the end, the class code after the start.
    EXPECT_EQ(e.marks[std::size_t(c.start)], 1) << c.what;
    EXPECT_EQ(e.marks[std::size_t(c.start + 1)], InfoOf(cls).markerCode) << c.what;
    EXPECT_EQ(e.marks[std::size_t(c.start + c.length)], 1) << c.what;
  }
}

TEST(ApnoeaClassifier, ShortBreathArraysReadAsBreathingAndNoRateClassifiesNothing) {
  Script s;
  s.run('.', 50).run('c', 400);
  s.arrays.EffortPresent.resize(100);  // effort stops early: the rest counts as breathing
  s.arrays.HypopnoeaFlags.clear();
  s.length = 900;
  const Events e(s);
  EXPECT_EQ(e.classes(), "O");
  EXPECT_EQ(e.marks.size(), 900u);
  const Events none(s, 0);
  EXPECT_EQ(none.classes(), "");
  EXPECT_EQ(none.marks.size(), 900u);
}

TEST(ApnoeaClassifier, SurplusEventsAreDroppedAndLongEventsKeepTheirLength) {
  Script s;
  for (int i = 0; i < 1001; ++i) s.run('.', 10).run('c', T + 5);
  s.run('.', 10);
  const Events e(s);
  EXPECT_EQ(e.tables.central.count, 1000);
  EXPECT_EQ(e.tables.central.dropped, 1);
  EXPECT_EQ(e.marks.back(), 0);

  EXPECT_EQ(EventDurationMs(3'000'000, 32), 93'750'000);  // count x 1000 beyond 32 bits
  EXPECT_EQ(EventDurationMs(T + 1, 0), 0);
}
