// The configuration panel's memo limits and the labels of the printed pages.
#include "ecganalysis/report/ReportLabels.h"
#include "ecganalysis/report/ReportPlan.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

TEST(ReportPlan, MemoLimits) {
  // The expected values fit an indent of 415 / 10 = 41 dots and 4092 / 41 = 99 characters a line,
  // with 50 such lines (4950) for the conclusion and 8 (792) each for anamnesis and diagnosis.
  const MemoLimits c99 = MemoLimitsFor(415, 4800 - 590 - 118);
  EXPECT_EQ(c99.indent, 41);
  EXPECT_EQ(c99.charactersPerLine, 99);
  EXPECT_EQ(c99.conclusion, 4950);
  EXPECT_EQ(c99.anamnesis, 792);
  EXPECT_EQ(c99.diagnosis, 792);
  // The figures fit 7 / 10 rounded down to 0 and raised to 1, so 2008 dots give 2008 characters.
  const MemoLimits narrow = MemoLimitsFor(7, 2008);
  EXPECT_EQ(narrow.indent, 1) << "a sample narrower than 10 dots still gives an indent";
  EXPECT_EQ(narrow.charactersPerLine, 2008);
  // At 300 dpi only ranges are checked, not exact figures.
  const MemoLimits at300 = MemoLimitsAt(300, 2008);
  EXPECT_GT(at300.indent, 10);
  EXPECT_GT(at300.charactersPerLine, 60);
  EXPECT_LT(at300.charactersPerLine, 120);

  // The counter reads the used count, then the total, then the free count as total minus used.
  EXPECT_EQ(MemoCounterText(10, 100), QStringLiteral("10 от 100 свободни 90"));
  EXPECT_EQ(MemoCounterText(0, 4750), QStringLiteral("0 от 4750 свободни 4750")) << "an empty memo";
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
    // The literals hold UTF-8, so they go through fromUtf8 before comparing; slot 36 is empty in
    // both languages.
    EXPECT_EQ(ReportLabel(ReportLanguage::Bulgarian, c.slot), QString::fromUtf8(c.bulgarian)) << c.slot;
    EXPECT_EQ(ReportLabel(ReportLanguage::English, c.slot), QString::fromUtf8(c.english)) << c.slot;
  }
  EXPECT_EQ(ReportLabel(ReportLanguage::English, 59), QString());
  EXPECT_EQ(ReportLanguageOf(1), ReportLanguage::English);
  EXPECT_EQ(ReportLanguageOf(0), ReportLanguage::Bulgarian);
}
