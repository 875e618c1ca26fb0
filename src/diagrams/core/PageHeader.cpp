#include "diagrams/core/PageHeader.h"

#include "diagrams/core/PrintGeometry.h"

#include <cmath>

namespace zeph::diagrams {
namespace {

QString chosen(int languageIndex, const char* bulgarian, const char* english) {
  return QString::fromUtf8(languageIndex == 0 ? bulgarian : english);
}

int scaled(float v) { return int(std::trunc(v)); }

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
  s.TextOut(x, line3, chosen(language, "ID Номер", "ID Number"));
  s.TextOut(x + scaled(20 * u), line3, ": " + t.patientId);
  s.TextOut(x, line4, chosen(language, "Име на файл", "File Name"));
  s.TextOut(x + scaled(20 * u), line4, ": " + t.studyFileName);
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
  s.TextOut(rx, line3, chosen(language, "Дата на раждане", "Date of Birth"));
  s.TextOut(rx + scaled(25 * u), line3, ": " + t.birthDate);
  s.TextOut(rx + scaled(50 * u), line3, chosen(language, "Тегло (kg)", "Weight (kg)"));
  s.TextOut(rx + scaled(75 * u), line3, " : " + t.weight);
  if (landscape) {
    const QString recorded = QStringLiteral("%1/%2/%3     %4:%5")
                                 .arg(t.recordDay).arg(t.recordMonth).arg(t.recordYear)
                                 .arg(t.recordHour).arg(t.recordMinute);
    s.TextOut(rx + scaled(100 * u), line3, chosen(language, "Дата на записа: ", "Date of Record: ") + recorded);
  }
  s.TextOut(rx, line4, chosen(language, "Пол", "Sex"));
  s.TextOut(rx + scaled(25 * u), line4, ": " + t.sex);
  s.TextOut(rx + scaled(50 * u), line4, chosen(language, "Височина (cm)", "Height (cm)"));
  s.TextOut(rx + scaled(75 * u), line4, " : " + t.height);
  if (landscape) s.TextOut(rx + scaled(100 * u), line4, printDate);

  const int ruleY = line4 - 2 * afterLarge;
  s.MoveTo(0, ruleY);
  s.LineTo(pageWidth, ruleY);
  s.setFontSize(8);
  return {pageWidth, ruleY};
}

}  // namespace zeph::diagrams
