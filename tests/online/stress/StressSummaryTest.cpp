#include "support/core/PdfFiles.h"
#include "online/stress/StressSummary.h"
#include "online/stress/StressSummaryPage.h"
#include "online/stress/StressTexts.h"

#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"

#include <QLocale>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <tuple>

using namespace zeph::online;
namespace st = zeph::online::stage_table;

namespace {

// A velo test: 30 s settling, 30 s rest, 2 minutes at 50 W, none at 100 W, 2 minutes at 150 W, five
// recovery minutes and 30 seconds after them (row 13); loads in the trend over the load and recovery
// seconds, no ST measured in them. The header's totals are those saved with the record.
StressRecord protocolRecord(std::function<void(StressRecord&)> change = {}) {
  StressRecord r;
  r.trends.clear();
  const std::int32_t durations[14] = {30000, 30000, 120000, 0, 120000, 0, 0, 0, 60000, 60000, 60000, 60000, 60000, 30000};
  const std::int32_t loads[14] = {0, 0, 50, 0, 150, 0, 0, 0, 25, 25, 25, 25, 25, 25};
  StageTable& t = r.header.stages;
  for (int row = 0; row < 14; ++row) {
    t.at(st::kDuration, row) = durations[row];
    t.at(st::kLoad, row) = loads[row];
    t.at(st::kHeartRate, row) = 90 + row;
    t.at(st::kSystolic, row) = 120 + row;
    t.at(st::kDiastolic, row) = 80;
    t.setStLevel(st::kStLevel1, row, -0.5f);
    t.setStLevel(st::kStLevel2, row, 0.3f);
  }
  for (int second = 60; second < 630; ++second) {
    r.trends.LoadTrend[second] = second < 180 ? 50 : second < 300 ? 150 : 25;
    r.trends.HrTrend[second] = 100 + second / 10;
  }
  r.trends.SysTrend[0] = 118;
  r.trends.DiaTrend[0] = 76;
  r.trends.HrTrend[0] = 71;
  if (change) change(r);
  computeStressTotals(r.header, r.trends, 30000);
  return r;
}

QStringList row(const ProtocolCells& cells, int r) {
  QStringList texts;
  for (int c = 0; c < kProtocolColumns; ++c) texts << cells.at(c, r).text;
  return texts;
}

}  // namespace

// Values read with the C locale's decimal point.
class StressTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
  zeph::test::LanguageGuard english{1};
};

// Each stage row ends at its time from one of three origins (second 0, the first load, the start of
// the recovery); the end row counts the recovery to the test's end, each second once, as the header's
// "Rec. time" does. The lowest-ST row goes in at its second, which it tells as the header tells it.
TEST_F(StressTextsTest, StagesFillTheTableAndTheLowestStGoesInAtItsSecond) {
  const StressRecord r = protocolRecord([](StressRecord& r) {
    r.trends.StLevel1Trend[320] = -2.0f;  // in the first recovery minute (seconds 300..359)
    r.trends.StLevel2Trend[320] = 1.5f;
  });
  const StressSummary summary = buildStressSummary(r, {}, {});
  const ProtocolCells& cells = summary.protocol;
  EXPECT_EQ(row(cells, 0), (QStringList{"Sit", "0:30", "0", "90", "120/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 1), (QStringList{"Start test", "1:00", "0", "91", "121/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 2), (QStringList{"Load1", "2:00", "50", "92", "122/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 3), (QStringList{"Load2", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(row(cells, 4), (QStringList{"Load3", "4:00", "150", "94", "124/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 7), (QStringList{"ST-Max", "5:20", "25", "132", "-", "-2.0", "1.5"}));  // no pressure then
  EXPECT_EQ(row(cells, 8), (QStringList{"Recovery", "1:00", "25", "98", "128/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 9), (QStringList{"Recovery", "2:00", "25", "99", "129/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 12), (QStringList{"Recovery", "5:00", "25", "102", "132/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 13), (QStringList{"End test", "5:30", "25", "103", "133/80", "-0.5", "0.3"}));
  EXPECT_EQ(summary.text("QRLabel138"), "5:30") << "the recovery time ends where the end row does";
  EXPECT_EQ(summary.text("QRLabel136"), "4:00") << "the work time ends where the last load row does";
  EXPECT_EQ(summary.text("QRLabel140"), "10:30");
  EXPECT_EQ(summary.text("QRLabel155"), "5:20");
  for (int r2 : {2, 3, 4, 5, 6}) EXPECT_TRUE(cells.at(0, r2).bold) << r2;
  for (int r2 : {0, 1, 7, 8, 13}) EXPECT_FALSE(cells.at(0, r2).bold) << r2;
}

// The lowest-ST row shows the values of the header's second of the lowest ST and tells that second as
// the maximal values do, from second 0, wherever it lies: before the load, on the last second of a
// stage, after the last recovery row.
TEST_F(StressTextsTest, TheLowestStRowIsTheSecondOfTheMaximalValues) {
  const struct {
    const char* what;
    int second;
    int stRow;
    QStringList values;  // name, time, load, heart rate, pressure, ST1
  } cases[] = {
      {"in the rest row", 45, 1, {"ST-Max", "0:45", "0", "-", "-", "-3.0"}},
      {"at second 0", 0, 0, {"ST-Max", "0:00", "0", "71", "118/76", "-3.0"}},
      {"in a load row", 200, 4, {"ST-Max", "3:20", "150", "120", "-", "-3.0"}},
      {"in the last second of the first load", 179, 2, {"ST-Max", "2:59", "50", "117", "-", "-3.0"}},
      {"in the first second of the second load", 180, 4, {"ST-Max", "3:00", "150", "118", "-", "-3.0"}},
      {"after the last recovery row", 610, 12, {"ST-Max", "10:10", "25", "161", "-", "-3.0"}},
  };
  for (const auto& c : cases) {
    const StressRecord r = protocolRecord([&](StressRecord& r) {
      r.trends.StLevel1Trend[static_cast<std::size_t>(c.second)] = -3.0f;
      r.trends.StSlope1Trend[static_cast<std::size_t>(c.second)] = 0.5f;  // measured, also at rest
    });
    ASSERT_EQ(r.header.minStLevel1Second, static_cast<float>(c.second)) << c.what;
    const StressSummary summary = buildStressSummary(r, {}, {});
    const ProtocolCells& cells = summary.protocol;
    EXPECT_EQ(row(cells, c.stRow).mid(0, 6), c.values) << c.what;
    EXPECT_EQ(cells.at(1, c.stRow).text, summary.text("QRLabel155")) << c.what;
    EXPECT_EQ(cells.at(5, c.stRow).text, summary.text("QRLabel148")) << c.what;
    EXPECT_EQ(cells.at(6, c.stRow).text, "-") << c.what << ": ECG2 was not measured then";
    EXPECT_EQ(cells.at(0, c.stRow == 0 ? 1 : 0).text, "Sit") << c.what;
    EXPECT_EQ(cells.at(0, 13).text, "End test") << c.what;
  }
}

// Without a lowest ST level in the header (none measured, or a second no trend holds) there is no ST
// row, and the stages take the rows 0 to 12.
TEST_F(StressTextsTest, WithoutALowestStThereIsNoStRow) {
  const struct {
    const char* what;
    std::function<void(StressRecordHeader&)> change;
  } cases[] = {
      {"no level measured", [](StressRecordHeader& h) { h.minStLevel1 = StressRecordHeader::kNoStLevel; }},
      {"a second past the trends", [](StressRecordHeader& h) { h.minStLevel1Second = 1200.0f; }},
      {"a second before them", [](StressRecordHeader& h) { h.minStLevel1Second = -1.0f; }},
      {"no number", [](StressRecordHeader& h) { h.minStLevel1Second = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const auto& c : cases) {
    StressRecord r = protocolRecord();
    c.change(r.header);
    ProtocolCells cells;
    fillProtocolTable(r, cells);
    for (int row = 0; row < kProtocolRows; ++row) EXPECT_NE(cells.at(0, row).text, "ST-Max") << c.what << row;
    EXPECT_EQ(cells.at(0, 0).text, "Sit") << c.what;
    EXPECT_EQ(cells.at(0, 12).text, "End test") << c.what;
    EXPECT_EQ(row(cells, 13), QStringList(7, QString())) << c.what;
  }
}

TEST_F(StressTextsTest, EveryCellIsClearedBeforeTheNextRecordFillsThem) {
  ProtocolCells cells;
  fillProtocolTable(protocolRecord([](StressRecord& r) { r.trends.StLevel1Trend[40] = -2.0f; }), cells);
  ASSERT_EQ(cells.at(0, 1).text, "ST-Max");
  ASSERT_TRUE(cells.at(0, 7).bold);  // "Load5", one row down
  StressRecord second = protocolRecord();
  second.header.minStLevel1 = StressRecordHeader::kNoStLevel;
  fillProtocolTable(second, cells);
  EXPECT_EQ(row(cells, 13), QStringList(7, QString()));
  EXPECT_EQ(cells.at(0, 1).text, "Start test");
  EXPECT_EQ(cells.at(0, 7).text, "Recovery");
  EXPECT_FALSE(cells.at(0, 7).bold);
}

// Seconds always have two digits: "11:1" would read as eleven minutes ten.
TEST_F(StressTextsTest, TimesReadAsMinutesAndTwoDigitSeconds) {
  const std::pair<std::int64_t, const char*> seconds[] = {{0, "0:00"}, {59, "0:59"}, {65, "1:05"}, {661, "11:01"},
                                                          {1200, "20:00"}, {-65, "-1:05"}};
  for (const auto& [value, text] : seconds) EXPECT_EQ(minutesSecondsText(value), text) << value;
  EXPECT_EQ(durationText(3725), "0:03");
  EXPECT_EQ(durationText(661999), "11:01");
  const std::pair<float, const char*> floats[] = {{125.0f, "2:05"}, {125.75f, "2:05"}, {0.0f, "0:00"},
                                                  {std::numeric_limits<float>::quiet_NaN(), "-"},
                                                  {std::numeric_limits<float>::infinity(), "-"}, {3.0e9f, "-"}};
  for (const auto& [value, text] : floats) EXPECT_EQ(floatSecondText(value), text) << value;
}

TEST_F(StressTextsTest, HeaderValuesReadAsTheirTexts) {
  StressRecord r = protocolRecord();
  StressRecordHeader& h = r.header;
  h.patientName = "Ivanov Ivan";
  h.loadTimeMs = 3725;
  h.totalTimeMs = 630000;
  h.maxHeartRate = 150;
  h.maxHeartRateSecond = 65;
  h.minStLevel1Second = 125.0f;
  h.minStLevel1 = StressRecordHeader::kNoStLevel;
  h.vo2 = 2.46f;
  h.sex = 'M';
  h.testDate = dayNumber(2014, 1, 10);
  h.birthDate = dayNumber(2013, 12, 20);
  h.stages.cells[0] = 4711;
  const StressSummary summary = buildStressSummary(r, {"med", "reason", "diagnosis"}, "Clinic");
  const std::pair<const char*, QString> cases[] = {
      {"QRLabel136", "0:03"}, {"QRLabel140", "10:30"}, {"QRLabel153", "1:05"}, {"QRLabel155", "-"},
      {"QRLabel148", "-"},   {"QRLabel152", "2.5"},  {"QRLabel8", "M"},     {"QRLabel134", "1 Y"},
      {"QRLabel7", "4711"},  {"QRLabel16", "Ivanov Ivan"}, {"QRLabel3", "Clinic"},
      {"QRLabel2", "Stress Test - Analysis Summary"}, {"QRLabel14", QString::fromUtf8("Height[см]:")},
  };
  for (const auto& [label, text] : cases) EXPECT_EQ(summary.text(label), text) << label;
  // The times stay in milliseconds in the record: building again reads the same.
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel136"), "0:03");
  h.minStLevel1 = -1.5f;  // a lowest ST was measured: it and its second
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel148"), "-1.5");
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel155"), "2:05");
  zeph::test::LanguageGuard bulgarian(0);
  h.sex = '1';
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel8"), QString::fromUtf8("Мъж"));
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel134"), QString::fromUtf8("1 г."));
}

// A test without pressures, heart rate or VO2 estimate prints "-" for them and their times, never a
// 0 that reads as a measurement; so do protocol rows closed without a rate or a pressure.
TEST_F(StressTextsTest, ValuesNeverMeasuredPrintADash) {
  StressRecord r = protocolRecord();
  StressRecordHeader& h = r.header;
  h.maxHeartRate = h.maxSystolic = h.maxDiastolic = 0;
  h.maxHeartRateSecond = h.maxSystolicSecond = h.maxDiastolicSecond = 0;
  h.vo2 = 0.0f;
  h.stages.at(st::kHeartRate, 2) = 0;
  h.stages.at(st::kSystolic, 2) = h.stages.at(st::kDiastolic, 2) = 0;
  const StressSummary summary = buildStressSummary(r, {}, {});
  for (const char* label : {"QRLabel142", "QRLabel149", "QRLabel150", "QRLabel152", "QRLabel153", "QRLabel156", "QRLabel157"})
    EXPECT_EQ(summary.text(label), "-") << label;
  ProtocolCells cells;
  fillProtocolTable(r, cells);
  EXPECT_EQ(row(cells, 2), (QStringList{"Load1", "2:00", "50", "-", "-", "-0.5", "0.3"}));
  h.maxSystolic = 180;
  h.maxSystolicSecond = 200;
  h.vo2 = 1.94f;
  const StressSummary measured = buildStressSummary(r, {}, {});
  EXPECT_EQ(measured.text("QRLabel149"), "180");
  EXPECT_EQ(measured.text("QRLabel156"), "3:20");
  EXPECT_EQ(measured.text("QRLabel152"), "1.9");
}

// "Run record" before the first averaged complex leaves the sit row open: its stage never ran and
// every value prints "-", while the start row, whose seconds it holds, prints what was measured at
// its close and "-" for what was not.
TEST_F(StressTextsTest, ARowThatNeverRanPrintsADashThroughoutAnotherOnlyForItsUnmeasuredValues) {
  const StressRecord r = protocolRecord([](StressRecord& r) {
    StageTable& t = r.header.stages;
    for (int column : {st::kDuration, st::kLoad, st::kHeartRate, st::kSystolic, st::kDiastolic, st::kStLevel1, st::kStLevel2})
      t.at(column, 0) = 0;
    t.at(st::kDuration, 1) = 60000;
    t.at(st::kSystolic, 1) = 0;
    t.setStLevel(st::kStLevel1, 1, StageTable::kNoStLevel);
    t.setStLevel(st::kStLevel2, 1, StageTable::kNoStLevel);
  });
  ProtocolCells cells;
  fillProtocolTable(r, cells);
  EXPECT_EQ(row(cells, 0), (QStringList{"Sit", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(row(cells, 1), (QStringList{"Start test", "1:00", "0", "91", "-", "-", "-"}));
  EXPECT_EQ(row(cells, 2), (QStringList{"Load1", "2:00", "50", "92", "122/80", "-0.5", "0.3"}));
}

TEST(StressSummary, TheTimeAxisLabelsOnlyItsExactSecondsInMinutes) {
  const std::pair<const char*, const char*> cases[] = {
      {"120", "2"}, {"240", "4"}, {"360", "6"}, {"480", "8"}, {"600", "10"}, {"720", "12"}, {"840", "14"},
      {"0", "0"},   {"1200", "1200"}, {"960", "960"}, {" 120", " 120"}, {"120.0", "120.0"}, {"1200 ", "1200 "},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(minutesAxisLabel(in), out) << in;
}

TEST_F(StressTextsTest, TheSummaryPrintsOnOneA4Page) {
  zeph::test::ProgramFolder folder;
  StressRecord r = protocolRecord();
  r.header.patientName = "Petrova Maria";
  r.header.loadTimeMs = 240000;
  r.header.totalTimeMs = 630000;
  const QString path = folder.file("summary.pdf");
  {
    QPdfWriter writer(path);
    ASSERT_TRUE(printStressSummary(writer, buildStressSummary(r, {}, "Clinic"), QDateTime(QDate(2013, 5, 7), QTime(14, 9))));
  }
  EXPECT_EQ(zeph::test::PdfPageCount(path), 1);
  EXPECT_EQ(zeph::test::PdfPageSizeName(path), "A4");
  const QString printed = zeph::test::PdfPageText(path, 1);
  EXPECT_TRUE(printed.contains("Stress Test - Analysis Summary")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Petrova Maria"));
  EXPECT_TRUE(printed.contains(QRegularExpression("Work time:\\s+4:00\\b"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QRegularExpression("Test time:\\s+10:30\\b")));
  EXPECT_TRUE(printed.contains("End test"));
}

// The summary's dates, the patient's birth and the print, name their months in the summary's language
// whatever the system's locale.
TEST_F(StressTextsTest, TheSummarysDatesNameTheirMonthsInItsLanguage) {
  zeph::test::ProgramFolder folder;
  StressRecord r = protocolRecord();
  r.header.birthDate = dayNumber(1965, 11, 5);
  QLocale::setDefault(QLocale::c());
  for (const auto& [language, birth, printed] :
       {std::tuple{0, "5 ное 1965", "Разпечатан: 7 май 2013 14:09:00"}, std::tuple{1, "5 Nov 1965", "Printed :7 May 2013 14:09:00"}}) {
    zeph::test::LanguageGuard guard(language);
    const StressSummary summary = buildStressSummary(r, {}, "Clinic");
    EXPECT_EQ(summary.text("QRLabel11"), QString::fromUtf8(birth));
    const QString path = folder.file(QString("summary-%1.pdf").arg(language));
    {
      QPdfWriter writer(path);
      ASSERT_TRUE(printStressSummary(writer, summary, QDateTime(QDate(2013, 5, 7), QTime(14, 9))));
    }
    const QString page = zeph::test::PdfPageText(path, 1);
    EXPECT_TRUE(page.contains(QString::fromUtf8(printed))) << page.toStdString();
    if (qEnvironmentVariableIsSet("ZEPH_SCREENSHOTS"))
      zeph::test::PdfPagesToPng(path, qEnvironmentVariable("ZEPH_SCREENSHOTS") + QString("/stress-summary-%1").arg(language));
  }
  QLocale::setDefault(QLocale::system());
}
