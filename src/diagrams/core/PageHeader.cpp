#include "diagrams/core/PageHeader.h"

#include "diagrams/core/PrintGeometry.h"

#include <cmath>

namespace zeph::diagrams {
namespace {

QString chosen(int languageIndex, const char* bulgarian, const char* english) {
  return QString::fromUtf8(languageIndex == 0 ? bulgarian : english);
}

int scaled(float v) { return int(std::trunc(v)); }

// A label and its value: the value at its column, or right after the label when the label is wider.
void labelled(DiagramSurface& s, int x, int y, const QString& label, int valueX, const QString& value) {
  s.TextOut(x, y, label);
  s.TextOut(std::max(valueX, x + s.canvas().TextWidth(label) + s.lineHeight() / 4), y, value);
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
  s.setBrush(Qt::white);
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
  labelled(s, x, line3, chosen(language, "ID Номер", "ID Number"), x + scaled(20 * u), ": " + t.patientId);
  labelled(s, x, line4, chosen(language, "Име на файл", "File Name"), x + scaled(20 * u), ": " + t.studyFileName);
  const QString reviewed = "Reviewed By   : " + t.reviewer;
  if (!landscape) s.TextOut(x, pageHeight - 2 * line, reviewed);

  // Right column.
  const int rx = landscape ? pageWidth / 2 : pageWidth / 2 + r.rightColumnOffset;
  const QString printDate = chosen(language, "Разпечатан    : ", "Print Date    : ") + t.clockText;
  s.TextOut(rx, top, frame.PrintPageTitle);
  if (landscape) s.TextOut(rx + scaled(100 * u), top, reviewed);
  else s.TextOut(rx, pageHeight - line, "Print Date    : " + t.clockText);
  s.setFontHeight(large);
  s.TextOut(rx, line2, t.patientName);
  s.setFontHeight(afterLarge);
  labelled(s, rx, line3, chosen(language, "Дата на раждане", "Date of Birth"), rx + scaled(25 * u), ": " + t.birthDate);
  labelled(s, rx + scaled(50 * u), line3, chosen(language, "Тегло (kg)", "Weight (kg)"), rx + scaled(75 * u),
           " : " + t.weight);
  if (landscape) {
    const QString recorded = QStringLiteral("%1/%2/%3     %4:%5")
                                 .arg(t.recordDay).arg(t.recordMonth).arg(t.recordYear)
                                 .arg(t.recordHour).arg(t.recordMinute);
    s.TextOut(rx + scaled(100 * u), line3, chosen(language, "Дата на записа: ", "Date of Record: ") + recorded);
  }
  labelled(s, rx, line4, chosen(language, "Пол", "Sex"), rx + scaled(25 * u), ": " + t.sex);
  labelled(s, rx + scaled(50 * u), line4, chosen(language, "Височина (cm)", "Height (cm)"), rx + scaled(75 * u),
           " : " + t.height);
  if (landscape) s.TextOut(rx + scaled(100 * u), line4, printDate);

  const int ruleY = line4 - 2 * afterLarge;
  s.MoveTo(0, ruleY);
  s.LineTo(pageWidth, ruleY);
  s.setFontSize(8);
  return {pageWidth, ruleY};
}

}  // namespace zeph::diagrams
