// The configuration panel's counts: pages of the sections, rhythm episodes, memo limits and labels.
#include "ReportFixtures.h"

#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportLabels.h"
#include "ecganalysis/report/ReportPlan.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::A4At;
using zeph::test::ReportRecordBuilder;

TEST(ReportPlan, RhythmEpisodesThreeToAPage) {
  const std::pair<int, int> pages[] = {{7, 3}, {6, 2}, {1, 1}, {0, 0}};
  for (auto [episodes, count] : pages) EXPECT_EQ(RhythmPageCountOf(episodes), count) << episodes;

  ReportRecordBuilder b(10000);
  b.beats(std::string(90, 'N'), 200, 100);
  b.printMark(300, kReasonBeat).printMark(500, kReasonVesSeries).printMark(700, kReasonSvesSeries);
  b.printMark(900, kReasonMinRr).printMark(1100, kReasonChosenStrip).printMark(1300, kReasonRhythm | kReasonBeat);
  b.marker(9998, kPrintMark);  // its record would end past the record: not read
  EXPECT_EQ(CountRhythmEpisodes(b.Record()), 4);
  EXPECT_EQ(CountRhythmEpisodes(zeph::ecganalysis::ReportRecord{}), 0) << "no analysis yet";
}

TEST(ReportPlan, SelectedStripsAndTheirPages) {
  zeph::viewer::PrintSelectionTable table{};
  const ReportGeometry g = SetupPrinterMetrics(A4At(300));
  EXPECT_EQ(StripPageCountFor(g, CountSelectedStrips(table), 4), 4) << "no seconds: the earlier count stays";
  table[50] = {1000, 12};
  table[30] = {9000, 8};  // counted although behind free entries
  const SelectedStrips strips = CountSelectedStrips(table);
  EXPECT_EQ(strips.count, 2);
  EXPECT_EQ(strips.seconds, 20);
  EXPECT_EQ(StripPageCountFor(g, strips, 4), 1);
}

TEST(ReportPlan, MemoLimits) {
  const MemoLimits c99 = MemoLimitsFor(415, 4800 - 590 - 118);
  EXPECT_EQ(c99.indent, 41);
  EXPECT_EQ(c99.charactersPerLine, 99);
  EXPECT_EQ(c99.conclusion, 4950);
  EXPECT_EQ(c99.anamnesis, 792);
  EXPECT_EQ(c99.diagnosis, 792);
  const MemoLimits narrow = MemoLimitsFor(7, 2008);
  EXPECT_EQ(narrow.indent, 1) << "a sample narrower than 10 dots still gives an indent";
  EXPECT_EQ(narrow.charactersPerLine, 2008);
  const MemoLimits at300 = MemoLimitsAt(300, 2008);
  EXPECT_GT(at300.indent, 10);
  EXPECT_GT(at300.charactersPerLine, 60);
  EXPECT_LT(at300.charactersPerLine, 120);

  EXPECT_EQ(MemoCounterText(10, 100, false), QStringLiteral("10 от 100 свободни 90"));
  EXPECT_EQ(MemoCounterText(10, 100, true), QStringLiteral("8 от 100 свободни 88"));
}

TEST(ReportPlan, LabelsKeepTheirTextsInBothLanguages) {
  struct Case {
    int slot;
    const char* bulgarian;
    const char* english;
  };
  const Case cases[] = {
      {0, "Холтер VK-17М", "Holter VK-17M"}, {3, "Роден (а):", "Burthday :"},
      {6, "Ръст  [см]:", "Hight  [cm]:"},    {15, "Продълж.", "Lenght[h]"},
      {27, "Съб./ч.|Прод.", "Event/h.|Len"}, {31, "  Макс.пулс", " Max pulse"},
      {34, "  Мин.пулс", "  FMin pulse"},    {36, "", ""},
      {53, "Макс.бр./h|СЧ", "Max No/h|HR"},  {58, "Заключение от изследването:", "Study conclusion:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportLabel(ReportLanguage::Bulgarian, c.slot), QString::fromUtf8(c.bulgarian)) << c.slot;
    EXPECT_EQ(ReportLabel(ReportLanguage::English, c.slot), QString::fromUtf8(c.english)) << c.slot;
  }
  EXPECT_EQ(ReportLabel(ReportLanguage::English, 59), QString());
  EXPECT_EQ(ReportLanguageOf(1), ReportLanguage::English);
  EXPECT_EQ(ReportLanguageOf(0), ReportLanguage::Bulgarian);
}
