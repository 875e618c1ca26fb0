/*
 * Draws the printed summary of a stress test on one page with QPainter: the title, the patient and
 * time blocks, the maximal values, three note boxes, the signature line, five charts, the stage
 * protocol table and the footer. Every position is written in millimetres of the design and
 * multiplied by kUnit into tenths of a millimetre. drawStressSummaryPage then scales that whole
 * layout uniformly onto the given page rectangle. Sheet holds the painter and the summary, so each
 * draw function sets a font and places texts that it looks up by label name. printStressSummary
 * sets an A4 portrait layout without margins, starts painting on the device and passes the
 * device's full rectangle on.
 */
#include "online/stress/StressSummaryPage.h"

#include "shell/core/DateTexts.h"

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace zeph::online {

namespace {

// The layout is drawn in tenths of a millimetre.
constexpr double kUnit = 10.0;
constexpr double kMargin = 10.0;
// The right edge of the printed area, one margin in from the layout's width.
constexpr double kRight = kSummaryLayoutWidthMm - kMargin;
constexpr double kTextMm = 3.2;    // about 9 pt
constexpr double kHeadingMm = 4.2;  // about 12 pt

// Turns millimetres into painter units, for example mm(10, 24, 5, 5) is the rectangle at (100,
// 240), 50 wide and 50 high.
QRectF mm(double x, double y, double w, double h) { return QRectF(x * kUnit, y * kUnit, w * kUnit, h * kUnit); }

class Sheet {
 public:
  Sheet(QPainter& painter, const StressSummary& summary) : p_(painter), s_(summary) {}

  void font(double sizeMm, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // The pixel size is in layout units, so text scales with the page like the lines do: 3.2 mm
    // gives 32. The max keeps the size at least 1.
    f.setPixelSize(std::max(1, static_cast<int>(sizeMm * kUnit)));
    f.setBold(bold);
    p_.setFont(f);
  }
  void text(double x, double y, double w, double h, const QString& text, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    p_.drawText(mm(x, y, w, h), flags | Qt::TextSingleLine, text);
  }
  void label(double x, double y, double w, const char* name, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    // Labels take a fixed height of 5 mm. A name missing from the summary's labels draws an empty
    // text, because QHash::value returns an empty QString.
    text(x, y, w, 5, s_.text(name), flags);
  }
  void line(double x1, double y1, double x2, double y2) {
    p_.drawLine(QPointF(x1 * kUnit, y1 * kUnit), QPointF(x2 * kUnit, y2 * kUnit));
  }
  QPainter& painter() { return p_; }
  const StressSummary& summary() const { return s_; }

 private:
  QPainter& p_;
  const StressSummary& s_;
};

void drawTitle(Sheet& sheet) {
  sheet.font(kHeadingMm, true);
  sheet.label(kMargin, 10, 180, "QRLabel2");
  sheet.font(kTextMm);
  // Right-aligned in a 90 mm box that ends at kRight, so the text finishes at the right margin.
  sheet.label(kRight - 90, 10, 90, "QRLabel1", Qt::AlignRight | Qt::AlignVCenter);
  sheet.label(kMargin, 17, 200, "QRLabel3");
  sheet.line(kMargin, 24, kRight, 24);
}

void drawPatientBlock(Sheet& sheet) {
  sheet.font(kHeadingMm, true);
  sheet.label(kMargin, 27, 95, "QRLabel16");
  sheet.font(kTextMm);
  const char* rows[][2] = {{"QRLabel9", "QRLabel11"}, {"QRLabel103", "QRLabel134"}, {"QRLabel5", "QRLabel8"},
                           {"QRLabel13", "QRLabel12"}, {"QRLabel14", "QRLabel15"}};
  // Five rows 6 mm apart, at 34, 40, 46, 52 and 58.
  double y = 34;
  for (const auto& row : rows) {
    sheet.label(kMargin, y, 28, row[0]);
    sheet.label(kMargin + 28, y, 60, row[1]);
    y += 6;
  }
}

void drawTimeBlock(Sheet& sheet) {
  sheet.font(kTextMm);
  const char* rows[][2] = {{"QRLabel135", "QRLabel136"}, {"QRLabel137", "QRLabel138"}, {"QRLabel139", "QRLabel140"},
                           {"QRLabel6", "QRLabel10"},     {"QRLabel4", "QRLabel7"}};
  double y = 34;
  for (const auto& row : rows) {
    sheet.label(108, y, 30, row[0]);
    sheet.label(140, y, 55, row[1]);
    y += 6;
  }
}

void drawMaximalValues(Sheet& sheet) {
  sheet.font(kTextMm, true);
  sheet.label(200, 27, 87, "QRLabel154");
  sheet.font(kTextMm);
  // Each row is a heading, a value and the value's time. The load and VO2 rows have no time, so
  // their third entry is null and nothing is drawn for it.
  const char* rows[][3] = {{"QRLabel141", "QRLabel142", "QRLabel153"}, {"QRLabel144", "QRLabel148", "QRLabel155"},
                           {"QRLabel145", "QRLabel149", "QRLabel156"}, {"QRLabel146", "QRLabel150", "QRLabel157"},
                           {"QRLabel143", "QRLabel147", nullptr},      {"QRLabel151", "QRLabel152", nullptr}};
  double y = 34;
  for (const auto& row : rows) {
    sheet.label(200, y, 34, row[0]);
    sheet.label(236, y, 22, row[1], Qt::AlignRight | Qt::AlignVCenter);
    if (row[2]) sheet.label(262, y, 25, row[2], Qt::AlignRight | Qt::AlignVCenter);
    y += 6;
  }
}

void drawNotes(Sheet& sheet) {
  const double top = 72, height = 44;
  sheet.painter().drawRect(mm(kMargin, top, kRight - kMargin, height));
  // The box, from 72 to 116 mm, is split into three equal columns for the reason, diagnosis and
  // medication.
  const double width = (kRight - kMargin) / 3;
  const struct {
    const char* heading;
    const QString& text;
  } notes[] = {{"QRLabel18", sheet.summary().notes.reason},
               {"QRLabel29", sheet.summary().notes.diagnosis},
               {"QRLabel19", sheet.summary().notes.medication}};
  double x = kMargin;
  for (const auto& note : notes) {
    sheet.font(kTextMm, true);
    sheet.label(x + 2, top + 1, width - 4, note.heading);
    sheet.font(kTextMm);
    // The note is trimmed and word-wrapped, and it starts 7 mm below the box's top, under the bold
    // heading.
    sheet.painter().drawText(mm(x + 2, top + 7, width - 4, height - 8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             note.text.trimmed());
    x += width;
  }
}

void drawSignature(Sheet& sheet) {
  sheet.font(kTextMm);
  sheet.label(kMargin, 119, 30, "QRLabel17");
  sheet.label(kMargin + 30, 119, 100, "QRLabel236");
  sheet.label(180, 119, 25, "QRLabel30");
  sheet.line(205, 123.5, kRight, 123.5);
}

void drawCharts(Sheet& sheet) {
  const std::vector<ChartModel>& charts = sheet.summary().charts;
  // The charts are drawn only when there are exactly five; with any other count the area stays
  // blank.
  if (charts.size() != 5) return;
  sheet.font(2.6);
  const double gap = 3;
  // The three top charts share the width less two gaps and the two bottom charts share it less one
  // gap. For example, chart 4 starts at kMargin + half + gap.
  const double third = (kRight - kMargin - 2 * gap) / 3, half = (kRight - kMargin - gap) / 2;
  for (int i = 0; i < 5; ++i) {
    // A copy, so the line width can be set for print without changing the summary: 2.5 units is
    // 0.25 mm.
    ChartModel chart = charts[static_cast<std::size_t>(i)];
    chart.lineWidth = 0.25 * kUnit;
    const bool top = i < 3;
    const double width = top ? third : half;
    const double x = kMargin + (top ? i : i - 3) * (width + gap);
    const QRectF area = mm(x, top ? 128 : 200, width, 68);
    drawChart(sheet.painter(), area, chart);
    sheet.painter().drawRect(area);
  }
}

void drawProtocol(Sheet& sheet) {
  sheet.font(kHeadingMm, true);
  sheet.label(kMargin, 272, 150, "QRLabel116");
  // Eight edges bound the seven columns. Column 0 holds the row names and has no heading or unit.
  const double columns[kProtocolColumns + 1] = {kMargin, 60, 95, 130, 165, 210, 248, kRight};
  const char* headings[] = {nullptr, "QRLabel20", "QRLabel22", "QRLabel24", "QRLabel26", "QRLabel28", "QRLabel133"};
  const char* units[] = {"", "min:sec", "[W]", "[bmp/min]", "mm/Hg", "[mm]", "[mm]"};
  sheet.font(kTextMm, true);
  for (int c = 1; c < kProtocolColumns; ++c) {
    const double w = columns[c + 1] - columns[c];
    sheet.label(columns[c], 279, w, headings[c], Qt::AlignCenter);
    sheet.text(columns[c], 284, w, 5, QString::fromLatin1(units[c]), Qt::AlignCenter);
  }
  sheet.line(kMargin, 290, kRight, 290);
  const double rowHeight = 6;
  for (int r = 0; r < kProtocolRows; ++r) {
    const double y = 291 + r * rowHeight;
    // Even rows from row 2 on (2, 4, ..., 12) get a grey band, each at y = 291 + 6 r.
    if (r >= 2 && r % 2 == 0) sheet.painter().fillRect(mm(kMargin, y, kRight - kMargin, rowHeight), QColor(230, 230, 230));
    for (int c = 0; c < kProtocolColumns; ++c) {
      const ProtocolCell& cell = sheet.summary().protocol.at(c, r);
      sheet.font(kTextMm, cell.bold);
      const int align = c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
      // Each cell is inset by 1 mm on both sides within its column.
      sheet.text(columns[c] + 1, y, columns[c + 1] - columns[c] - 2, rowHeight, cell.text, align);
    }
  }
  // The closing line sits below row 13, at 291 + 14 × 6 = 375.
  sheet.line(kMargin, 291 + kProtocolRows * rowHeight, kRight, 291 + kProtocolRows * rowHeight);
}

void drawFooter(Sheet& sheet, const QDateTime& printed) {
  sheet.font(kTextMm);
  sheet.line(kMargin, 402, kRight, 402);
  sheet.text(kMargin, 403, 150, 5, sheet.summary().text("QRSysData1") + zeph::shell::dateTimeText(printed));
  // The page number is always 1, because the summary is drawn on a single page.
  sheet.text(kRight - 60, 403, 60, 5, sheet.summary().text("QRSysData2") + QStringLiteral("1"), Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

void drawStressSummaryPage(QPainter& painter, const QRectF& page, const StressSummary& summary, const QDateTime& printed) {
  // save and restore bracket the transform, pen and font, so the caller gets its painter back
  // unchanged.
  painter.save();
  // A uniform scale keeps the design's proportions whatever the page.
  const double scale = std::min(page.width() / (kSummaryLayoutWidthMm * kUnit), page.height() / (kSummaryLayoutHeightMm * kUnit));
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  painter.fillRect(mm(0, 0, kSummaryLayoutWidthMm, kSummaryLayoutHeightMm), Qt::white);
  QPen pen(Qt::black);
  pen.setWidthF(0.2 * kUnit);
  painter.setPen(pen);
  Sheet sheet(painter, summary);
  drawTitle(sheet);
  drawPatientBlock(sheet);
  drawTimeBlock(sheet);
  drawMaximalValues(sheet);
  drawNotes(sheet);
  drawSignature(sheet);
  drawCharts(sheet);
  // drawChart is given the painter, so the 0.2 mm black pen is set again before the protocol's
  // lines are drawn.
  painter.setPen(pen);
  drawProtocol(sheet);
  drawFooter(sheet, printed);
  painter.restore();
}

bool printStressSummary(QPagedPaintDevice& device, const StressSummary& summary, const QDateTime& printed) {
  // With zero margins, the device's width and height cover the whole A4 sheet.
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  // Returns false when painting cannot begin. Otherwise the result is what QPainter::end reports.
  if (!painter.begin(&device)) return false;
  const QRectF page(0, 0, device.width(), device.height());
  drawStressSummaryPage(painter, page, summary, printed);
  return painter.end();
}

}  // namespace zeph::online
