/*
 * Presses the main form's run button on a simulated model-0 recorder with no stress test chosen,
 * expecting one 'U' and one 'e' sent, the button then disabled, and WaitForCommEvents at 1.
 */
#include "ServiceFixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

using zeph::test::ServiceFixture;

TEST(RunRecord, WithoutAStressTestOnlyTheRecordingStarts) {
  zeph::recorder::sim::SimConfig config;
  config.model = 0;
  ServiceFixture x(config);
  TForm1& f = x.form();
  f.RecorderModelCode = 0;
  f.SpeedButton16->setEnabled(true);
  f.SpeedButton16->click();
  EXPECT_EQ(x.sim.commandCount('U'), 1);
  EXPECT_EQ(x.sim.commandCount('e'), 1);
  EXPECT_FALSE(f.SpeedButton16->isEnabled());
  EXPECT_EQ(f.WaitForCommEvents, 1);
}
