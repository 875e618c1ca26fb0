/*
 * Tests FindEvent, which steps forward or back from an event position to the next mark of the
 * class named by a combo text and returns the new position, a scroll target and, for print marks,
 * the panel text. Step builds the NavigatorQuery from a mark vector, and an empty class text
 * yields a default step without a search. PrintMarkText and StripCursorX are also checked: the
 * first gives a print mark's panel text and the second places the strip cursor for a scroll
 * position.
 */
#include "eventreview/core/EventNavigator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::eventreview;

namespace {

// A gr1Size of -1 means GR1 is exactly as long as the map; MaxHr 141 is the value the Max HR print
// text shows.
NavigatorStep Step(const std::vector<std::uint8_t>& marks, std::int32_t from, bool forward, const char* text,
                   int language = 1, std::int64_t gr1Size = -1) {
  NavigatorQuery q;
  q.marks = marks;
  q.gr1Size = gr1Size < 0 ? std::int64_t(marks.size()) : gr1Size;
  q.eventPosition = from;
  q.forward = forward;
  q.classText = QString::fromUtf8(text);
  q.languageIndex = language;
  q.extremes.MaxHr = 141;
  return q.classText.isEmpty() ? NavigatorStep{} : FindEvent(q);
}

}  // namespace

// The scroll target is p - 300 but never below 300: 601 gives 301, while 1 and 600 both give 300.
TEST(Navigator, EventsStandThreeHundredSamplesFromTheLeftEdge) {
  const std::pair<std::int64_t, std::int32_t> cases[] = {{1, 300}, {600, 300}, {601, 301}, {5000, 4700}};
  for (auto [p, scroll] : cases) {
    std::vector<std::uint8_t> marks(6000);
    marks[p] = kVes;
    const NavigatorStep step = Step(marks, 0, true, "VES");
    EXPECT_EQ(step.eventPosition, p);
    EXPECT_EQ(step.scrollTo, scroll) << p;
  }
}

// A mark at position 0 is never found, so stepping back from 400 fails; a failed step keeps the
// old position and has no scroll target.
TEST(Navigator, StepsBothWaysAndNeverExaminesPositionZero) {
  std::vector<std::uint8_t> marks(1000);
  marks[0] = marks[400] = marks[700] = kSves;
  marks[500] = kVes;
  EXPECT_EQ(Step(marks, 400, true, "SVES").eventPosition, 700);
  EXPECT_EQ(Step(marks, 700, false, "SVES").eventPosition, 400);
  const NavigatorStep none = Step(marks, 400, false, "SVES");
  EXPECT_EQ(none.eventPosition, 400);
  EXPECT_FALSE(none.scrollTo);
  EXPECT_FALSE(Step(marks, 1, false, "SVES").scrollTo);
  EXPECT_FALSE(Step(marks, 700, true, "SVES").scrollTo);
}

// Class names match the mark's low seven bits, "Print" matches the high bit; the plain kPm at 200
// has no print bit, so Print finds nothing after 100.
TEST(Navigator, MatchesTheLowSevenBitsAndThePrintMark) {
  std::vector<std::uint8_t> marks(1000);
  marks[100] = kPm | kPrintMark;
  marks[200] = kPm;
  EXPECT_EQ(Step(marks, 0, true, "PM").eventPosition, 100);
  EXPECT_FALSE(Step(marks, 100, true, "Print").scrollTo);  // no further mark
  EXPECT_EQ(Step(marks, 0, true, "Print").eventPosition, 100);
}

// A mark at 900 is found only once gr1Size exceeds 900; a backward search from 40000, beyond the
// map's end, still reaches it.
TEST(Navigator, SearchesOnlyWhereBothTheMapAndGr1Reach) {
  std::vector<std::uint8_t> marks(1000);
  marks[900] = kVes;
  EXPECT_FALSE(Step(marks, 0, true, "VES", 1, 900).scrollTo);  // GR1 shorter than the map
  EXPECT_EQ(Step(marks, 0, true, "VES", 1, 901).eventPosition, 900);
  EXPECT_EQ(Step(marks, 0, true, "VES", 1, 50000).eventPosition, 900);  // GR1 longer than the map
  EXPECT_EQ(Step(marks, 40000, false, "VES", 1, 50000).eventPosition, 900);
  EXPECT_FALSE(Step({}, 0, true, "VES", 1, 50000).scrollTo);  // no map yet
}

// A found value of 0 means the step stayed at position 0: a name in the other language, "Events",
// "Max HR" or an unknown language index finds nothing.
TEST(Navigator, ClassNamesAreThoseOfTheCurrentLanguage) {
  std::vector<std::uint8_t> marks(1000);
  marks[100] = kPause;
  marks[200] = kArtefact;
  marks[300] = kVesCouplet;
  struct Case {
    const char* text;
    int language;
    std::int32_t found;
  };
  const Case cases[] = {{"Pause", 1, 100},  {"Пауза", 0, 100}, {"Pause", 0, 0},      {"Пауза", 1, 0},
                        {"Artefact", 1, 200}, {"Артефакт", 0, 200}, {"VES-couplet", 1, 300}, {"VES-куплет", 0, 300},
                        {"VESCouplet", 1, 0}, {"Events", 1, 0},  {"Max HR", 1, 0},      {"VES", 2, 0}};
  for (const Case& c : cases) EXPECT_EQ(Step(marks, 0, true, c.text, c.language).eventPosition, c.found) << c.text;
}

TEST(Navigator, PrintMarksShowTheirTextExactly) {
  struct Case {
    std::uint8_t code;
    int language;
    std::optional<QString> text;
  };
  const Case cases[] = {
      {kVes, 0, QString::fromUtf8("Kамерна екстрасистола (VES)")},
      {kArtefact, 0, QString::fromUtf8("Aртефакт")},
      {kSinusBradycardia, 1, QString("Sin bradiacardia ")},
      {kMaxHr, 1, QString("Max HR 141 bpm")},
      {kMaxHr, 0, QString::fromUtf8("Макс. сърдечен ритъм  141 уд./мин.")},
      {0, 1, std::nullopt},
      {9, 1, std::nullopt},
  };
  // Each print-marked byte at 650 scrolls to 650 - 300 = 350; the panel text follows its class
  // bits and language, and codes 0 and 9 have none.
  for (const Case& c : cases) {
    std::vector<std::uint8_t> marks(1000);
    marks[650] = c.code | kPrintMark;
    const NavigatorStep step = Step(marks, 0, true, c.language == 0 ? "Печат" : "Print", c.language);
    EXPECT_EQ(step.scrollTo, 350) << int(c.code);
    EXPECT_EQ(step.panelText, c.text) << int(c.code);
  }
  // The Latin letters of the two Bulgarian texts.
  EXPECT_EQ(PrintMarkText(kVes, 0, {})->at(0).unicode(), u'K');
  EXPECT_EQ(PrintMarkText(kArtefact, 0, {})->at(0).unicode(), u'A');
}

// With 750000 samples on 750 pixels each pixel is 1000 samples, so 75000 gives 75; 750749 / 750
// truncates to 1000, still 75. A record shorter than the strip, or a zero width, returns the
// position itself.
TEST(Navigator, StripCursorFollowsTheScrollPosition) {
  EXPECT_EQ(StripCursorX(75000, 750000, 750), 75);
  EXPECT_EQ(StripCursorX(75000, 750749, 750), 75);
  EXPECT_EQ(StripCursorX(300, 500, 750), 300);  // a record shorter than the strip
  EXPECT_EQ(StripCursorX(300, 500, 0), 300);
}
