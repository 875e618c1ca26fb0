#pragma once
// Pages and records for the report tests: A4 printers at a resolution, a report context, and an
// analysed record built beat by beat with flat-ish channels of its own.
#include "ecganalysis/engine/MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/report/ReportRecord.h"
#include "platform/core/PageSink.h"

#include <cmath>
#include <vector>

namespace zeph::test {

// An A4 page with 5 mm margins: 200 x 287 mm printable.
inline platform::PageMetrics A4At(int dpi, bool landscape = false, int dpiY = -1) {
  platform::PageMetrics m;
  m.dpiX = dpi;
  m.dpiY = dpiY < 0 ? dpi : dpiY;
  const int shortSide = static_cast<int>(200 / 25.4 * dpi), longSide = static_cast<int>(287 / 25.4 * dpi);
  m.width = landscape ? longSide : shortSide;
  m.height = landscape ? shortSide : longSide;
  m.landscape = landscape;
  return m;
}

inline ecganalysis::ReportContext ContextAt(int dpi, ecganalysis::ReportLanguage language =
                                                         ecganalysis::ReportLanguage::Bulgarian) {
  ecganalysis::ReportContext c;
  c.geometry = ecganalysis::SetupPrinterMetrics(A4At(dpi));
  c.language = language;
  c.header.ClinicText = QStringLiteral("Clinic");
  c.header.PatientNameText = QStringLiteral("Ivan Petrov");
  c.header.BirthDateText = QStringLiteral("01/02/50");
  c.header.PrintDateText = QStringLiteral("03.04.2024");
  c.header.IdNumberText = QStringLiteral("17");
  c.header.ReviewerName = QStringLiteral("Dr. Reviewer");
  c.start = {10, 0};
  c.memoIndent = 41;
  return c;
}

// A mark stream (MarkStreamBuilder) with two channels of the same length: a baseline of 128 with a
// spike at every beat, so traces and letters can be found.
struct ReportRecordBuilder {
  explicit ReportRecordBuilder(std::int64_t samples) : marks(samples) {
    channel1.assign(static_cast<std::size_t>(samples), 128);
    channel2.assign(static_cast<std::size_t>(samples), 128);
  }
  ReportRecordBuilder& beats(const std::string& letters, std::int64_t first, std::int64_t spacing) {
    marks.pattern(letters, first, spacing);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(letters.size()); ++i) {
      channel1[static_cast<std::size_t>(first + i * spacing)] = 200;
      channel2[static_cast<std::size_t>(first + i * spacing)] = 60;
    }
    return *this;
  }
  // A print mark with the reasons at R + 13.
  ReportRecordBuilder& printMark(std::int64_t r, std::uint16_t reasons) {
    ecganalysis::WriteMarkRecord(marks.span(), r + 13, 23, reasons);
    return *this;
  }
  ReportRecordBuilder& record(std::int64_t at, std::uint8_t code, std::uint16_t value) {
    ecganalysis::WriteMarkRecord(marks.span(), at, code, value);
    return *this;
  }
  ReportRecordBuilder& marker(std::int64_t at, std::uint8_t code) {
    marks.marks[static_cast<std::size_t>(at)] = code;
    return *this;
  }
  ecganalysis::ReportRecord Record() {
    ecganalysis::ReportRecord r;
    r.marks = marks.marks;
    r.channel1 = channel1;
    r.channel2 = channel2;
    r.w = marks.w;
    r.rrHistogram = &histogram;
    for (int i = 0; i < ecganalysis::kEventRowCount; ++i) {
      r.rowNames[static_cast<std::size_t>(i)] = QStringLiteral("Row %1").arg(i);
      r.rowCounts[static_cast<std::size_t>(i)] = QString::number(i * 10);
    }
    return r;
  }

  MarkStreamBuilder marks;
  std::vector<std::uint8_t> channel1, channel2;
  std::array<std::uint16_t, 2000> histogram{};
};

}  // namespace zeph::test
