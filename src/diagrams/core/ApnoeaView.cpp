/*
 * Screen side of the apnoea summary: DrawCountTable paints the count table and its layout into the
 * summary record, JumpToEvent turns an event-list index into a print start or a scroll position,
 * and DrawApnoeaMarker hatches an event box on a printed strip and puts its class letter in it.
 */
#include "diagrams/core/ApnoeaView.h"

#include "diagrams/core/NumberText.h"

#include <cmath>

namespace zeph::diagrams {

void DrawCountTable(DiagramSurface& s, const ApnoeaCountTable& table, ApnoeaSummaryRecord& summary,
                    int languageIndex, bool smallScreen) {
  s.setFontFamily(QStringLiteral("Times New Roman"));
  s.fontColor() = Qt::blue;
  s.setBrush(QColor(0xF0, 0xF0, 0xF0));
  // TableRowHeight is not set here; rows use whatever it already holds.
  summary.TableCharWidth = smallScreen ? 6 : 9;
  summary.TableTop = 15;
  summary.TableColumnX = 5;
  const auto text = [&](int row, const QString& t) {
    s.TextOut(summary.TableColumnX, summary.TableTop + row * summary.TableRowHeight, t);
  };
  const bool labelled = languageIndex == 0 || languageIndex == 1;
  if (labelled) text(0, languageIndex == 0 ? QString::fromUtf8("Продълж.") : QStringLiteral("Duration"));
  const char* bands[] = {"10-19", "20-29", "30-39", "40-49", "50-59", "60->..."};
  for (int row = 1; row <= 6; ++row) text(row, bands[row - 1]);
  if (labelled) {
    text(7, languageIndex == 0 ? QString::fromUtf8("Всичко ") : QStringLiteral("Totals "));
    text(8, languageIndex == 0 ? QString::fromUtf8("Индекс(час)") : QStringLiteral("Index(hour)"));
    // With labels the class columns start 13 char widths in; at width 9 they fall at 117, 216,
    // 270, 333 and 432.
    summary.TableColumnX = 13 * summary.TableCharWidth;
  }
  const char* headers[] = {"Obstructive", "Mixed", "Central", "Hypopnea", "Total"};
  const int advance[] = {0, 11, 6, 7, 11};
  for (std::size_t c = 0; c < 5; ++c) {
    summary.TableColumnX += summary.TableCharWidth * advance[c];
    text(0, headers[c]);
    for (int row = 1; row <= 6; ++row) text(row, QString::number(table[std::size_t(row - 1)][c]));
    text(7, QString::number(table[TotalsRow][c]));
    text(8, IndexNumberText(summary.IndexPerHour[c]));
  }
  s.setBrush(Qt::white);
}

std::optional<EventJump> JumpToEvent(int index, std::span<const std::int32_t> starts, bool printing,
                                     std::int32_t& eventLeadIn, float ecgRate, float displayRate) {
  if (index < 0 || std::size_t(index) >= starts.size()) return std::nullopt;
  const std::int32_t s = starts[std::size_t(index)];
  EventJump jump;
  jump.printing = printing;
  if (printing) {
    // Written through the reference, so later screen jumps also use the printing lead-in.
    eventLeadIn = PrintLeadIn;
    jump.printStartSample = s > PrintLeadIn ? s - PrintLeadIn : s;
    return jump;
  }
  // The lead-in is subtracted only when the start lies beyond it; an earlier start jumps to the
  // start itself.
  const std::int32_t q = s > eventLeadIn ? s - eventLeadIn : s;
  const double factor = ecgRate > 0 && displayRate > 0 ? double(ecgRate) / displayRate : 1.0;
  // Example: start 5000, lead-in 320 gives 4680; at ECG rate 500 and display rate 250 the factor
  // is 2, so the scroll position is 9360.
  jump.scrollPosition = std::int32_t(std::trunc(q * factor));
  return jump;
}

void DrawApnoeaMarker(platform::Canvas& canvas, QRect box, int markerCode, int fontSize) {
  const int x1 = box.left(), y1 = box.top(), x2 = box.right(), y2 = box.bottom();
  // Line spacing: a box 80 high gives k = 2, anything under 80 high gives 1.
  const int k = std::max(1, (y2 - y1) / 40);
  canvas.pen.color = Qt::black;
  // One end walks left along the bottom then up the left side, the other walks up the right side
  // then left along the top, k per step, so each segment crosses the box diagonally.
  int a = x2, b = y2, c = x2, e = y2;
  while (b - k > y1 && c - k > x1) {
    if (a - k < x1 && a != x1) {
      // Turning the bottom-left corner: the part of the step that would overshoot x1 is taken
      // upward instead.
      b = y2 - (k - (a - x1));
      a = x1;
    } else if (a > x1) {
      a -= k;
    } else {
      b -= k;
    }
    if (e > y1) e -= k;
    else c -= k;
    canvas.MoveTo(a, b);
    canvas.LineTo(c, e);
  }
  ApnoeaClass cls;
  // Codes outside 30..33 still get the hatching, only without a letter.
  if (!ClassOfMarker(markerCode, cls)) return;
  canvas.TextOut(x1 + (x2 - x1) / 2 - fontSize, y1 + (y2 - y1) / 2, QString(QChar(InfoOf(cls).letter)));
}

}  // namespace zeph::diagrams
