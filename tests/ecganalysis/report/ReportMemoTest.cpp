// Justified printing of the report form's memos.
#include "ReportFixtures.h"

#include "ecganalysis/report/ReportMemo.h"
#include "platform/core/RecordingPageCanvas.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::platform::RecordingPageCanvas;
using zeph::test::ContextAt;

namespace {

// Every character 10 dots wide: a line of W = 400 is cut beyond 400 - 5 x 10 = 350 dots (35
// characters) and justified until it is wider than 400 - 3 x 10 = 370 dots.
int TenDots(const QString& text) { return static_cast<int>(text.size()) * 10; }

// Every case measures with TenDots at a 400-dot width, so the cut beyond 350 dots and the widening
// up to 370 hold throughout.
std::vector<QString> Lines(const QString& text) { return JustifiedMemoLines(text, TenDots, 400, 10); }

}  // namespace

TEST(ReportMemo, LinesAreCutAtBlanksAndJustified) {
  struct Case {
    const char* name;
    QString text;
    std::vector<QString> lines;
  };
  // In the justified case, the first seven words and their six blanks make 34 characters, or 340
  // dots. Adding hhhh would reach 390, past 350, so the line is cut there. Blanks then go in one
  // gap at a time from the left (350, 360, 370, 380 dots) and stop once the line is past 370, so
  // the first four gaps are widened. Fifty x's are cut at 35 characters, the 350-dot limit.
  const Case cases[] = {
      {"a short line stays as it is", "Sinus rhythm.", {"Sinus rhythm."}},
      {"a single word stays as it is", "Bradycardia", {"Bradycardia"}},
      {"line breaks are blanks", "one\r\ntwo", {"one  two"}},
      {"only line breaks print nothing visible", "\r\n\r\n", {""}},
      {"the cut line is widened gap by gap; the last line stays left-aligned",
       "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii",
       {"aaaa  bbbb  cccc  dddd  eeee ffff gggg", "hhhh iiii"}},
      {"a word longer than a line is cut where the line is full", QString(50, 'x'),
       {QString(35, 'x'), QString(15, 'x')}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.name;
}

TEST(ReportMemo, JustifiedLinesFillTheWidthAndNoTextIsLost) {
  QString text;
  for (int i = 0; i < 60; ++i) text += QStringLiteral("word%1 ").arg(i);
  text += QString(80, 'y');
  const auto lines = Lines(text);
  QString joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(TenDots(lines[i]), 400) << i;
    // Only a line that holds a blank and is not the last must be justified: 10 more dots put it
    // past 380, so its own width exceeds 370.
    if (lines[i].contains(' ') && i + 1 < lines.size()) {
      EXPECT_GT(TenDots(lines[i]) + 10, 400 - 20) << "justified: " << lines[i].toStdString();
    }
    joined += lines[i].simplified().remove(' ');
  }
  // Comparing the texts without blanks shows that justifying only adds blanks and that no
  // character is lost or repeated, the 80 y's cut across lines included.
  QString expected = text;
  EXPECT_EQ(joined, expected.remove(' '));
}

// Each line starts at the given x plus memoIndent (295 + 40 = 335), and the first line lies one
// font height below the given y.
TEST(ReportMemo, PrintedAtTheIndentOneLineApart) {
  ReportContext c = ContextAt(300);
  c.memoIndent = 40;
  RecordingPageCanvas canvas(300);
  canvas.font.size = 10;
  QString text;
  for (int i = 0; i < 40; ++i) text += QStringLiteral("Синусов ритъм ");
  PrintMemoJustified(canvas, c, text, 295, 1000);
  ASSERT_GE(canvas.texts.size(), 3u);
  const int h = canvas.FontHeight();
  for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
    EXPECT_EQ(canvas.texts[i].x, 335);
    EXPECT_EQ(canvas.texts[i].y, 1000 + static_cast<int>(i + 1) * h);
    EXPECT_LE(canvas.texts[i].width, c.geometry.PrintableWidth());
  }
  RecordingPageCanvas empty(300);
  PrintMemoJustified(empty, c, QString(6000, 'a'), 0, 0);
  int printed = 0;
  for (const auto& t : empty.texts) printed += static_cast<int>(t.text.size());
  EXPECT_EQ(printed, kMemoPrintLimit) << "at most 4998 characters are printed";
}
