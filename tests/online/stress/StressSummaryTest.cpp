#include "support/core/PdfFiles.h"
#include "online/stress/StressSummary.h"
#include "online/stress/StressSummaryPage.h"
#include "online/stress/StressTexts.h"

#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"

#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace zeph::online;
namespace st = zeph::online::stage_table;

namespace {

// A velo test: 30 s settling, 30 s rest, 2 minutes at 50 W, none at 100 W, 2 minutes at 150 W, five
// recovery minutes and a 30-second end row; loads in the trend over the load and recovery seconds.
StressRecord protocolRecord() {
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
  for (int second = 60; second < 600; ++second) {
    r.trends.LoadTrend[second] = second < 180 ? 50 : second < 300 ? 150 : 25;
    r.trends.HrTrend[second] = 100 + second / 10;
    r.trends.StLevel1Trend[second] = -1.0f;
  }
  r.trends.SysTrend[0] = 118;
  r.trends.DiaTrend[0] = 76;
  r.trends.HrTrend[0] = 71;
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

TEST_F(StressTextsTest, StagesFillTheTableAndTheLowestStGoesAfterItsRecordRow) {
  StressRecord r = protocolRecord();
  r.trends.StLevel1Trend[320] = -2.0f;  // in the first recovery minute (seconds 300..359)
  r.trends.StLevel2Trend[320] = 1.5f;
  ProtocolCells cells;
  fillProtocolTable(r, cells);
  EXPECT_EQ(row(cells, 0), (QStringList{"Sit", "0:30", "0", "90", "120/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 1), (QStringList{"Start test", "1:0", "0", "91", "121/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 2), (QStringList{"Load1", "2:0", "50", "92", "122/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 3), (QStringList{"Load2", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(row(cells, 4), (QStringList{"Load3", "4:0", "150", "94", "124/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 7), (QStringList{"Recovery", "1:0", "25", "98", "128/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 8), (QStringList{"ST-Max", "5:20", "25", "132", "-", "-2.0", "1.5"}));  // no pressure then
  EXPECT_EQ(row(cells, 9), (QStringList{"Recovery", "2:0", "25", "99", "129/80", "-0.5", "0.3"}));
  EXPECT_EQ(row(cells, 13), (QStringList{"End test", "5:30", "25", "103", "133/80", "-0.5", "0.3"}));
  for (int r2 : {2, 3, 4, 5, 6}) EXPECT_TRUE(cells.at(0, r2).bold) << r2;
  for (int r2 : {0, 1, 7, 8, 13}) EXPECT_FALSE(cells.at(0, r2).bold) << r2;
}

TEST_F(StressTextsTest, TheLowestStRowFollowsTheRulesOfItsPlace) {
  const struct {
    const char* what;
    std::function<void(StressRecord&)> change;
    int stRow;
    QStringList values;  // name, time, load, heart rate, pressure
  } cases[] = {
      {"in the rest row", [](StressRecord& r) {
         r.trends.LoadTrend[45] = 10;
         r.trends.StLevel1Trend[45] = -3.0f;
       }, 1, {"ST-Max", "0:0", "0", "71", "118/76"}},
      {"in a load row", [](StressRecord& r) { r.trends.StLevel1Trend[200] = -3.0f; }, 4,
       {"ST-Max", "2:20", "150", "120", "-"}},
  };
  for (const auto& c : cases) {
    StressRecord r = protocolRecord();
    c.change(r);
    ProtocolCells cells;
    fillProtocolTable(r, cells);
    EXPECT_EQ(row(cells, c.stRow).mid(0, 5), c.values) << c.what;
    EXPECT_EQ(cells.at(0, c.stRow == 0 ? 1 : 0).text, "Sit") << c.what;
    EXPECT_EQ(cells.at(0, 13).text, "End test") << c.what;
  }
}

// The lowest ST is looked for among the measured seconds with a load; with none there is no ST row,
// and the stages take the rows 0 to 12.
TEST_F(StressTextsTest, TheLowestStRowComesFromMeasuredSecondsOnly) {
  const struct {
    const char* what;
    std::function<void(StressRecord&)> change;
    std::optional<int> stRow;
    QString level;
  } cases[] = {
      {"a depression beside unmeasured seconds", [](StressRecord& r) {
         r.trends.StLevel1Trend.fill(1.6f);  // measured from second 60 on ...
         std::fill_n(r.trends.StLevel1Trend.begin(), 100, 0.0f);  // ... but seconds 60..99 were not
       }, 2, "1.6"},
      {"the same level at rest before the load", [](StressRecord& r) {
         r.trends.StLevel1Trend[30] = -1.0f;  // measured in the rest row, without load
         r.trends.StLevel1Trend[60] = -0.5f;  // the lowest under load from second 61 on
       }, 2, "-1.0"},
      {"no second with load", [](StressRecord& r) { r.trends.LoadTrend.fill(0); }, std::nullopt, {}},
      {"no measured second", [](StressRecord& r) { r.trends.StLevel1Trend.fill(0.0f); }, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    StressRecord r = protocolRecord();
    c.change(r);
    ProtocolCells cells;
    fillProtocolTable(r, cells);
    if (c.stRow) {
      EXPECT_EQ(cells.at(0, *c.stRow).text, "ST-Max") << c.what;
      EXPECT_EQ(cells.at(2, *c.stRow).text, "50") << c.what << ": the load it was measured at";
      EXPECT_EQ(cells.at(5, *c.stRow).text, c.level) << c.what;
      continue;
    }
    for (int row = 0; row < kProtocolRows; ++row) EXPECT_NE(cells.at(0, row).text, "ST-Max") << c.what << row;
    EXPECT_EQ(cells.at(0, 0).text, "Sit") << c.what;
    EXPECT_EQ(cells.at(0, 12).text, "End test") << c.what;
    EXPECT_EQ(row(cells, 13), QStringList(7, QString())) << c.what;
  }
}

TEST_F(StressTextsTest, EveryCellIsClearedBeforeTheNextRecordFillsThem) {
  ProtocolCells cells;
  StressRecord first = protocolRecord();
  first.trends.StLevel1Trend[320] = -2.0f;
  fillProtocolTable(first, cells);
  ASSERT_EQ(cells.at(0, 13).text, "End test");
  // Its lowest ST lies past every row: no ST row, and row 13 gets no stage either.
  StressRecord second;
  second.trends.clear();
  second.header.stages.at(st::kDuration, 0) = 1000;
  second.trends.LoadTrend[500] = 50;
  second.trends.StLevel1Trend[500] = -1.0f;
  fillProtocolTable(second, cells);
  EXPECT_EQ(row(cells, 13), QStringList(7, QString()));
  EXPECT_EQ(cells.at(0, 0).text, "Sit");
  EXPECT_EQ(cells.at(0, 2).text, "Load1");
  EXPECT_FALSE(cells.at(0, 8).bold);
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
      {"QRLabel136", "0:3"}, {"QRLabel140", "10:30"}, {"QRLabel153", "1:5"}, {"QRLabel155", "-"},
      {"QRLabel148", "-"},   {"QRLabel152", "2.5"},  {"QRLabel8", "M"},     {"QRLabel134", "1 Y"},
      {"QRLabel7", "4711"},  {"QRLabel16", "Ivanov Ivan"}, {"QRLabel3", "Clinic"},
      {"QRLabel2", "Stress Test - Analysis Summary"}, {"QRLabel14", QString::fromUtf8("Height[см]:")},
  };
  for (const auto& [label, text] : cases) EXPECT_EQ(summary.text(label), text) << label;
  // The times stay in milliseconds in the record: building again reads the same.
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel136"), "0:3");
  h.minStLevel1 = -1.5f;  // a lowest ST was measured: it and its second
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel148"), "-1.5");
  EXPECT_EQ(buildStressSummary(r, {}, {}).text("QRLabel155"), "2:5");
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
  EXPECT_EQ(row(cells, 2), (QStringList{"Load1", "2:0", "50", "-", "-", "-0.5", "0.3"}));
  h.maxSystolic = 180;
  h.maxSystolicSecond = 200;
  h.vo2 = 1.94f;
  const StressSummary measured = buildStressSummary(r, {}, {});
  EXPECT_EQ(measured.text("QRLabel149"), "180");
  EXPECT_EQ(measured.text("QRLabel156"), "3:20");
  EXPECT_EQ(measured.text("QRLabel152"), "1.9");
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
  EXPECT_TRUE(printed.contains(QRegularExpression("Work time:\\s+4:0\\b"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QRegularExpression("Test time:\\s+10:30\\b")));
  EXPECT_TRUE(printed.contains("End test"));
}
