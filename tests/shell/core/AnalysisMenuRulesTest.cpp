/*
 * Checks the rules that pick the enabled analysis menu items. menuAfterReset works from the
 * WatchFiles flags alone. menuForWindows also takes four windows' channel letters, their open and
 * active flags, and a view mode. Each result is turned into a ten-character string so that a whole
 * menu is compared at once.
 */
#include "shell/core/AnalysisMenuRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace zeph::shell;

namespace {

// The enabled items as a string of ten letters in the order of AnalysisItem, '1' for enabled:
// ECG, RRHist, Pulse, RRInterval, HRVar, ApnoeaSummary, ApnoeaEvent, Breath, SO2Hist, SO2Trend.
std::string flags(const AnalysisMenuState& state) {
  std::string text;
  for (bool on : state) text += on ? '1' : '0';
  return text;
}

// Each argument needs at least four characters, position i describing window i. A letter names its
// channel, and '1' marks the window open or active.
WindowChannels windows(const char* letters, const char* open, const char* active) {
  WindowChannels w;
  for (std::size_t i = 0; i < 4; ++i) {
    w.letter[i] = letters[i];
    w.open[i] = open[i] == '1';
    w.active[i] = active[i] == '1';
  }
  return w;
}

}  // namespace

// After a reset the first flag alone enables ECG, and the second and third together enable the
// apnoea summary. The second without the third enables nothing here, though menuForWindows enables
// the summary for it.
TEST(AnalysisMenuRules, AfterAResetOnlyTheEcgAnalysisAndTheApnoeaSummaryCanBeOn) {
  const struct {
    WatchFiles files;
    const char* expected;
  } cases[] = {
      {{false, false, false}, "0000000000"},
      {{true, false, false}, "1000000000"},
      {{false, true, true}, "0000010000"},
      {{false, true, false}, "0000000000"},
      {{true, true, true}, "1000010000"},
  };
  for (const auto& c : cases) EXPECT_EQ(flags(menuAfterReset(c.files)), c.expected);
}

// "ECG shown and active" traces as follows: window 1 holds E and is open and active, so the first
// four items come on, giving 1111000000. Only open marks the airflow window as present, since
// Breath comes on without active. SO2 needs its window active.
TEST(AnalysisMenuRules, ItemsFollowTheFilesAndTheChannelsOfTheWindows) {
  const WatchFiles none{false, false, false};
  const WatchFiles ecg{true, false, false};
  const WatchFiles apnoea{false, true, true};
  const struct {
    const char* what;
    WatchFiles files;
    WindowChannels windows;
    int viewMode;
    const char* expected;
  } cases[] = {
      {"nothing anywhere", none, windows("ZZZZ", "0000", "0000"), 0, "0000000000"},
      {"only ECG13 present", ecg, windows("ZZZZ", "0000", "0000"), 0, "1000000000"},
      {"airflow file alone", WatchFiles{false, true, false}, windows("ZZZZ", "0000", "0000"), 0, "0000010000"},
      {"express apnoea layout", apnoea, windows("ABSE", "1111", "0001"), 7, "1111011111"},
      {"apnoea layout outside the express view", apnoea, windows("ABSE", "1111", "0000"), 0, "1000010100"},
      {"ECG shown but not active", none, windows("EZZZ", "1000", "0000"), 0, "1000000000"},
      {"ECG shown and active", none, windows("ZEZZ", "0100", "0100"), 0, "1111000000"},
      {"airflow open but inactive", none, windows("AZZZ", "1000", "0000"), 0, "0000000100"},
      {"effort held but window closed", none, windows("ZBZZ", "0000", "0000"), 0, "0000000000"},
      {"SO2 active", none, windows("ZZSZ", "0010", "0010"), 0, "0000000011"},
      {"SO2 open, not active", none, windows("ZZSZ", "0010", "0000"), 0, "0000000000"},
      {"apnoea layout, airflow window closed", apnoea, windows("ABSE", "0111", "0000"), 0, "1000010100"},
      {"apnoea layout, no window open", apnoea, windows("ABSE", "0000", "0000"), 0, "1000010000"},
  };
  for (const auto& c : cases) {
    // c.what names the failing case in the output.
    EXPECT_EQ(flags(menuForWindows(c.files, c.windows, c.viewMode)), c.expected) << c.what;
  }
}
