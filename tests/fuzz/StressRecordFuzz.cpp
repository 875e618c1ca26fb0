// A stress record file (".sts") as the stress-test browser and its printout take it: the record
// read, the value labels, the trend, ST and ECG charts (with the ECG of a clicked second), the
// printed summary page, and the record written back.
#include "FuzzSupport.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressSummary.h"
#include "online/stress/StressSummaryPage.h"
#include "online/stress/StressTexts.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace zeph::online;

namespace {

void draw(const ChartModel& chart) {
  QImage image(400, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  drawChart(painter, image.rect(), chart);
}

void showLabels(const StressRecordHeader& h) {
  stLevelText(h.minStLevel1);
  oneDecimalText(h.vo2);
  floatSecondText(h.minStLevel1Second);
  for (std::int32_t second : {h.maxHeartRateSecond, h.maxSystolicSecond, h.maxDiastolicSecond}) minutesSecondsText(second);
  for (std::int32_t ms : {h.loadTimeMs, h.recoveryTimeMs, h.totalTimeMs}) durationText(ms);
  dayNumberText(h.birthDate);
  dayNumberText(h.testDate);
  dayNumberYear(h.testDate);
  sexText(h.sex);
}

// The browser: labels, charts, the first ten seconds of ECG and the ECG of a clicked second.
void browse(const StressRecord& record, int clickedSecond) {
  showLabels(record.header);
  draw(browserTrendChart(record.trends));
  draw(browserStChart(record.trends, 1));
  draw(browserStChart(record.trends, 2));
  draw(ecgChart(record, 0, std::min(kEcgChartSamples, record.captureCount)));
  const int from = clickedSecond * 128;
  draw(ecgChart(record, from, std::min(from + kEcgChartSamples, record.captureCount) - 1));
}

void printSummary(const StressRecord& record) {
  const StressSummary summary = buildStressSummary(record, {"medication", "reason", "diagnosis"}, "Clinic");
  QImage page(420, 595, QImage::Format_RGB32);
  QPainter painter(&page);
  drawStressSummaryPage(painter, page.rect(), summary, QDateTime(QDate(2014, 3, 4), QTime(10, 0)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  const int clickedSecond = input.pick(kTrendSeconds + 10);
  const auto file = input.rest();
  auto record = std::make_unique<StressRecord>();
  const QByteArrayView bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  if (decodeStressRecord(bytes, *record) != StressRecordProblem::None) return 0;
  browse(*record, clickedSecond);
  printSummary(*record);
  // What was read is written back whole, and reads again as the same file.
  const QByteArray written = encodeStressRecord(*record);
  auto again = std::make_unique<StressRecord>();
  if (decodeStressRecord(written, *again) != StressRecordProblem::None || encodeStressRecord(*again) != written) std::abort();
  return 0;
}
