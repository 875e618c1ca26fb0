#include "diagrams/core/PageHeader.h"

#include "diagrams/core/PrintGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zeph::diagrams {
namespace {

QString chosen(int languageIndex, const char* bulgarian, const char* english) {
  return QString::fromUtf8(languageIndex == 0 ? bulgarian : english);
}

int scaled(float v) { return int(std::trunc(v)); }

// One line of the header: each text at its column, or, where the text before it reaches that far,
// a quarter line after it, so that a long label or value pushes the rest of its line to the right.
class HeaderLine {
 public:
  HeaderLine(DiagramSurface& s, int y) : s_(s), y_(y) {}
  void text(int x, const QString& text) {
    const int at = started_ ? std::max(x, end_ + s_.lineHeight() / 4) : x;
    s_.TextOut(at, y_, text);
    end_ = at + s_.canvas().TextWidth(text);
    started_ = true;
  }

 private:
  DiagramSurface& s_;
  int y_;
  bool started_ = false;
  int end_ = 0;
};

// Lines of labels and values in columns: a column stands at its place, or a quarter line after the
// widest text of the column before it, so that the lines keep their columns under each other.
void HeaderColumns(DiagramSurface& s, const std::vector<int>& places, const std::vector<int>& ys,
                   const std::vector<std::vector<QString>>& lines) {
  std::vector<int> at(places);
  for (std::size_t k = 1; k < at.size(); ++k) {
    int widest = 0;
    for (const auto& line : lines)
      if (k - 1 < line.size()) widest = std::max(widest, s.canvas().TextWidth(line[k - 1]));
    at[k] = std::max(places[k], at[k - 1] + widest + s.lineHeight() / 4);
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t k = 0; k < lines[i].size() && k < at.size(); ++k) s.TextOut(at[k], ys[i], lines[i][k]);
}

}  // namespace

PageHeaderPlace DrawPageHeader(DiagramSurface& s, DiagramFrame& frame, const PageHeaderTexts& t, bool landscape) {
  const PageResolution r = PageResolutionFor(s.dpi());
  frame.PrintScale = r.printScale;
  frame.PageLeftMargin = r.leftMargin;
  const int pageWidth = s.width(), pageHeight = s.height();
  const int language = t.languageIndex;

  s.setFontFamily(QStringLiteral("Arial"));
  s.setFontSize(8);
  s.setPen(Qt::black);
  // The texts are drawn without a background: a text's box is taller than the line step, so its
  // background would cut off the descenders of the line above ("Weight (kg)" read "Weight (kq)").
  s.brush().style = platform::BrushStyle::Clear;
  s.fontColor() = Qt::black;
  int top = scaled(frame.PrintScale * (landscape ? 200 : 50));
  if (r.dpi == 150) top /= 2;
  const float u = s.fontSize() * frame.PrintScale;
  const int normal = s.fontHeight();
  const int line = -normal;
  const int large = scaled(1.5f * normal);
  const int afterLarge = scaled(2.0f * large / 3.0f);
  const int line2 = top + scaled(-2.0f * large / 3.0f);
  const int line3 = line2 + scaled(-1.5f * afterLarge);
  const int line4 = line3 - afterLarge;

  // Left column.
  const int x = r.leftMargin;
  s.TextOut(x, top, chosen(language, "TAVRIX - Многоканална холтер система TR-6", "TAVRIX MULTI HOLTER System TR-6"));
  s.setFontHeight(large);
  s.TextOut(x, line2, t.clinicName);
  s.setFontHeight(afterLarge);
  HeaderColumns(s, {x, x + scaled(20 * u)}, {line3, line4},
                {{chosen(language, "ID Номер", "ID Number"), ": " + t.patientId},
                 {chosen(language, "Име на файл", "File Name"), ": " + t.studyFileName}});
  const QString reviewed = "Reviewed By   : " + t.reviewer;
  if (!landscape) s.TextOut(x, pageHeight - 2 * line, reviewed);

  // Right column.
  const int rx = landscape ? pageWidth / 2 : pageWidth / 2 + r.rightColumnOffset;
  const QString printDate = chosen(language, "Разпечатан    : ", "Print Date    : ") + t.clockText;
  HeaderLine title(s, top);
  title.text(rx, frame.PrintPageTitle);
  if (landscape) title.text(rx + scaled(100 * u), reviewed);
  else s.TextOut(rx, pageHeight - line, "Print Date    : " + t.clockText);
  s.setFontHeight(large);
  s.TextOut(rx, line2, t.patientName);
  s.setFontHeight(afterLarge);
  std::vector<QString> birth = {chosen(language, "Дата на раждане", "Date of Birth"), ": " + t.birthDate,
                                 chosen(language, "Тегло (kg)", "Weight (kg)"), " : " + t.weight};
  std::vector<QString> sex = {chosen(language, "Пол", "Sex"), ": " + t.sex,
                              chosen(language, "Височина (cm)", "Height (cm)"), " : " + t.height};
  if (landscape) {
    const QString recorded = QStringLiteral("%1/%2/%3     %4:%5")
                                 .arg(t.recordDay).arg(t.recordMonth).arg(t.recordYear)
                                 .arg(t.recordHour).arg(t.recordMinute);
    birth.push_back(chosen(language, "Дата на записа: ", "Date of Record: ") + recorded);
    sex.push_back(printDate);
  }
  HeaderColumns(s, {rx, rx + scaled(25 * u), rx + scaled(50 * u), rx + scaled(75 * u), rx + scaled(100 * u)},
                {line3, line4}, {birth, sex});

  const int ruleY = line4 - 2 * afterLarge;
  s.MoveTo(0, ruleY);
  s.LineTo(pageWidth, ruleY);
  s.setFontSize(8);
  s.setBrush(Qt::white);
  return {pageWidth, ruleY};
}

}  // namespace zeph::diagrams
