#include "diagrams/core/NumberText.h"

#include <gtest/gtest.h>

using namespace zeph::diagrams;

TEST(NumberText, GeneralFormatKeepsTheSignificantDigitsAndSwitchesToExponentsWhenTheyDoNotFit) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      // The axis labels of the histograms, including the single-precision sums they come from.
      {0.1f, 5, "0.1"},
      {0.1f + 0.1f + 0.1f, 5, "0.3"},
      {2.0000002f, 5, "2"},
      {62, 5, "62"},
      {100, 5, "100"},
      {123456, 5, "1.2346E5"},
      {0, 5, "0"},
      // Events per hour of the count tables.
      {0.24, 1, "0.2"},
      {4.2, 1, "4"},
      {9.5, 1, "1E1"},
      {12.3, 1, "1E1"},
      {25, 1, "3E1"},
      {0.05, 1, "0.05"},
      {0.000004, 1, "4E-6"},
      {-4.2, 1, "-4"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralNumberText(c.value, c.precision), QString(c.text)) << c.value;
}
