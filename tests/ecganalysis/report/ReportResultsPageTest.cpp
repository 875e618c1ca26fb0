// The results page: its head, the memo boxes and the table's cells in both languages.
#include "ReportFixtures.h"

#include "../engine/MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/report/ResultsPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace zeph::ecganalysis;
using zeph::platform::RecordingPageSink;
using zeph::test::MarkStreamBuilder;
using zeph::test::A4At;
using zeph::test::ContextAt;

namespace {

constexpr std::int64_t kSamplesOf23h50 = (23 * 3600 + 50 * 60) * 128;

// The samples of a duration on the record's clock, 128 a second.
constexpr std::int64_t SamplesOf(int hours, int minutes, int seconds) {
  return (hours * 3600LL + minutes * 60 + seconds) * 128;
}

ReportStatistics SampleStatistics() {
  ReportStatistics s;
  ResetReportStatistics(s);
  s.StartTime = "08:05:00";
  s.EndTime = "7:55:00";
  s.Duration = "23:50:00";
  s.PacedTime = "0:10:00";
  s.NnCount = 2000;
  s.PmCount = 500;
  s.MinSinusHr = {100, 48, "3:10:00"};
  s.MaxHr = {200, 150, "14:00:00"};
  s.MinHr = {300, 40, "3:00:00"};
  s.MeanHr = 66;
  s.MaxRr = {400, 1850, "3:11:00"};
  s.Pause.Count = 46;
  s.Pause.PerHour = 2;
  s.Ves.Count = 12;
  s.Ves.PerHour = 0;
  s.Ves.MaxPerHour = 7;
  s.Ves.MaxPerHourClockHour = 14;
  // The longest and the fastest episodes, each with its own time, length and rate.
  int figure = 10;
  for (EpisodeStatistics* e : {&s.Bradycardia, &s.Tachycardia, &s.VTachycardia, &s.VBigeminy, &s.VTrigeminy}) {
    e->LongestTime = QString("1:%1:00").arg(figure);
    e->LongestSeconds = figure + 1;
    e->LongestHr = figure + 2;
    e->ExtremeTime = QString("2:%1:00").arg(figure);
    e->ExtremeSeconds = QString::number(figure + 3);
    e->ExtremeHr = figure + 4;
    figure += 10;
  }
  s.VBigeminy.Count = 3;
  s.VBigeminy.LongestTime = "2:00:00";
  s.VBigeminy.LongestHr = 71;
  s.VBigeminy.LongestSeconds = 30;
  return s;
}

// The table's text at (x mm, y mm).
std::map<std::pair<int, int>, ResultCell> ByPlace(const std::vector<ResultCell>& cells) {
  std::map<std::pair<int, int>, ResultCell> places;
  for (const ResultCell& cell : cells) places[{cell.xMm, cell.yMm}] = cell;
  return places;
}

}  // namespace

TEST(ReportResultsPage, TableCellsInBothLanguages) {
  struct Case {
    int x, y;
    const char* bulgarian;
    const char* english;
    CellStyle style;
  };
  const Case cases[] = {
      {25, 130, "Запис", "Record", CellStyle::Heading},
      {135, 130, "Y", "Y", CellStyle::Value},
      {105, 135, "Работа/Покой", "Active/Stop", CellStyle::Label},
      {135, 135, "20%", "20%", CellStyle::Value},  // 500 x 100 / 2,500
      {135, 140, "500", "500", CellStyle::Value},
      {25, 145, "Продълж.", "Lenght[h]", CellStyle::Label},
      {50, 160, "48", "48", CellStyle::Value},
      {65, 160, "3:10:00", "3:10:00", CellStyle::Value},
      // No SVES tachycardia: none counted, and dashes for its longest and fastest episode.
      {135, 165, "0", "0", CellStyle::Value},
      {150, 165, "ср.0/ч", "avr0/h", CellStyle::Value},
      {170, 165, "-", "-", CellStyle::Value},
      {135, 170, "-", "-", CellStyle::Value},
      {170, 175, "-", "-", CellStyle::Value},
      {50, 215, "-", "-", CellStyle::Value},  // nor any bradycardia
      {135, 230, "2:40:00", "2:40:00", CellStyle::Value},  // the bigeminy's fastest
      {170, 155, "Макс.бр./h|СЧ", "Max No/h|HR", CellStyle::Heading},
      {25, 195, "  Мин.пулс", "  FMin pulse", CellStyle::Label},
      {50, 200, "66", "66", CellStyle::Value},  // the record's mean, not (150 + 40) / 2
      {80, 205, "-", "-", CellStyle::Value},
      {135, 190, "12", "12", CellStyle::Value},
      {150, 190, "ср.0/ч", "avr0/h", CellStyle::Value},
      {170, 190, "7/14ч", "7/14h", CellStyle::Value},
      {65, 240, "ср.2/ч", "avr2/h", CellStyle::Value},  // 46 pauses in 23 h 50 min: 1.93 an hour
      {80, 240, "ср.2/ч", "avr2/h", CellStyle::Value},
      {150, 205, "ср.0/ч", "avr0/h", CellStyle::Value},  // no ventricular tachycardia
      {170, 200, "-", "-", CellStyle::Value},  // no triplet: no hour
      {135, 225, "2:00:00", "2:00:00", CellStyle::Value},
      {150, 225, "30", "30", CellStyle::Value},
      {170, 225, "71", "71", CellStyle::Value},
      {50, 250, "1850", "1850", CellStyle::Value},
      {25, 250, "Макс.RR", "Max RR", CellStyle::Label},
  };
  const ReportStatistics stats = SampleStatistics();
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    const auto cells = ByPlace(ResultsTable(stats, language, kSamplesOf23h50, "Y"));
    for (const Case& c : cases) {
      const auto found = cells.find({c.x, c.y});
      ASSERT_NE(found, cells.end()) << c.x << "," << c.y;
      EXPECT_EQ(found->second.text, language == ReportLanguage::English ? c.english : c.bulgarian) << c.x << "," << c.y;
      EXPECT_EQ(found->second.style, c.style) << c.x << "," << c.y;
    }
    EXPECT_FALSE(cells.count({105, 250})) << "cells not listed stay empty";
  }
}

// Each figure of an episode row stands under the heading that names it, in both blocks and both
// languages: the rows of the longest episode ("Max Len") as those of the fastest or slowest one.
TEST(ReportResultsPage, EveryFigureOfAnEpisodeRowStandsUnderTheHeadingThatNamesIt) {
  enum class Figure { Time, Length, Rate };
  // What a heading of the table's second part names over an episode row.
  const std::map<QString, Figure> named = {
      {"Бр./Време", Figure::Time},     {"Num/Time", Figure::Time},       {"Време", Figure::Time},
      {"Time", Figure::Time},          {"Съб./ч.|Прод.", Figure::Length}, {"Event/h.|Len", Figure::Length},
      {"Период", Figure::Length},      {"Period", Figure::Length},        {"Макс.бр./h|СЧ", Figure::Rate},
      {"Max No/h|HR", Figure::Rate},   {"Брой|СЧ", Figure::Rate},         {"No|HR", Figure::Rate},
  };
  ReportStatistics stats = SampleStatistics();
  for (EpisodeStatistics* e : {&stats.Bradycardia, &stats.Tachycardia, &stats.VTachycardia, &stats.VBigeminy,
                               &stats.VTrigeminy})
    e->Count = 2;
  stats.STachycardia = stats.VTrigeminy;
  struct Row {
    int labelX, y;
    const EpisodeStatistics& episodes;
    bool longest;  // the longest episode, else the fastest (for bradycardia the slowest)
  };
  const Row rows[] = {
      {25, 215, stats.Bradycardia, true},    {25, 220, stats.Bradycardia, false},  {25, 230, stats.Tachycardia, true},
      {25, 235, stats.Tachycardia, false},   {105, 210, stats.VTachycardia, true}, {105, 215, stats.VTachycardia, false},
      {105, 225, stats.VBigeminy, true},     {105, 230, stats.VBigeminy, false},   {105, 240, stats.VTrigeminy, true},
      {105, 245, stats.VTrigeminy, false},   {105, 170, stats.STachycardia, true}, {105, 175, stats.STachycardia, false},
  };
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    const std::vector<ResultCell> cells = ResultsTable(stats, language, kSamplesOf23h50, "Y");
    const auto places = ByPlace(cells);
    for (const Row& row : rows) {
      const EpisodeStatistics& e = row.episodes;
      const std::map<Figure, QString> figures = {
          {Figure::Time, row.longest ? e.LongestTime : e.ExtremeTime},
          {Figure::Length, row.longest ? QString::number(e.LongestSeconds) : e.ExtremeSeconds},
          {Figure::Rate, QString::number(row.longest ? e.LongestHr : e.ExtremeHr)},
      };
      int placed = 0;
      for (const ResultCell& cell : cells) {
        if (cell.yMm != row.y || cell.xMm <= row.labelX || cell.xMm >= row.labelX + 80) continue;
        const QString heading = places.at({cell.xMm, row.y < 185 ? 155 : 185}).text;
        ASSERT_TRUE(named.count(heading)) << heading.toStdString();
        EXPECT_EQ(cell.text, figures.at(named.at(heading)))
            << "row " << row.y << " under \"" << heading.toStdString() << "\"";
        ++placed;
      }
      EXPECT_EQ(placed, 3) << "row " << row.y;
    }
  }
}

// A record with two SVES tachycardia episodes, a short fast one and a long slower one, as the analysis
// marks them: the results page counts both and prints the long one's time, length and rate and the
// fast one's under the headings that name them, the lengths in whole seconds as every "Max Len".
TEST(ReportResultsPage, SvesTachycardiaRowsComeFromTheRecord) {
  MarkStreamBuilder b(SamplesOf(0, 10, 0));
  b.pattern("N" + std::string(5, 'S') + "N", SamplesOf(0, 1, 0), 40);    // 8:01:00, 160 samples: 1.248 s
  b.pattern("N" + std::string(30, 'S') + "N", SamplesOf(0, 5, 0), 50);  // 8:05:00, 1450 samples: 11.31 s
  DetectSvesSeries(b.state);
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {8, 0}, {});
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    SCOPED_TRACE(int(language));
    ReportContext c = ContextAt(300, language);
    c.start = {8, 0};
    RecordingPageSink sink(A4At(300));
    ASSERT_TRUE(PrintResultsPage(sink, c, ReportPatient{}, ReportMemos{}, stats, b.state.N));
    const auto& page = sink.Page(0);
    // The text printed in the right block's column at `xMm`, in the row at `yMm`.
    auto at = [&](int xMm, int yMm) {
      for (const auto& t : page.texts)
        if (t.x == c.geometry.MmX(xMm) && t.y == c.geometry.MmY(yMm)) return t.text;
      return QString();
    };
    const bool english = language == ReportLanguage::English;
    EXPECT_EQ(at(105, 165), ReportLabel(language, 51));
    EXPECT_EQ(at(135, 165), "2");
    EXPECT_EQ(at(150, 165), english ? "avr12/h" : QStringLiteral("ср.12/ч")) << "2 in 10 minutes";
    EXPECT_EQ(at(170, 165), english ? "2/8h" : QStringLiteral("2/8ч"));
    // "Num/Time", "Event/h.|Len", "Max No/h|HR" over the longest ("Max Len") and the fastest ("Max pulse").
    EXPECT_EQ(at(135, 155), ReportLabel(language, 42));
    EXPECT_EQ(at(105, 170), ReportLabel(language, 33));
    EXPECT_EQ(at(135, 170), "8:05:00");
    EXPECT_EQ(at(150, 170), "11");
    EXPECT_EQ(at(170, 170), "153") << "29 intervals of 50 samples";
    EXPECT_EQ(at(105, 175), ReportLabel(language, 37));
    EXPECT_EQ(at(135, 175), "8:01:00");
    EXPECT_EQ(at(150, 175), "1") << "whole seconds, as under \"Max Len\"";
    EXPECT_EQ(at(170, 175), "192") << "4 intervals of 40 samples";
    EXPECT_GT(at(170, 175).toInt(), at(170, 170).toInt()) << "the fastest is the short one";
    EXPECT_FALSE(page.Find(english ? "max 0/0h" : "макс.0/0час"));
  }
}

// An episode's rate on the page is the mean heart rate of its RR intervals, from its first beat to
// the beat that closes a series, or to the beat before the one that ended a tachycardia or bradycardia:
// 66 samples are 116 bpm, 60 samples 128, a bigeminy's 60 and 120 average 90, 85 bpm. Eleven intervals
// of 50 samples are 153 bpm (142 with the interval of 100 that ended them), eleven of 200 are 38 (40
// with the one of 100); the length printed runs to the beat that ended them: 650 samples, 5 s, and 2300,
// 17 s. Each kind prints its rate under "Max Len" and under "Max pulse" (a bradycardia "FMin pulse").
TEST(ReportResultsPage, EpisodeRatesAreThoseOfTheirRrIntervals) {
  struct Case {
    const char* what;
    std::function<void(MarkStreamBuilder&)> record;
    int x, longestY, extremeY;  // the rate cells of the kind's rows
    const char* rate;
    const char* seconds = nullptr;  // the length beside them, for the left block's kinds
  };
  // Beats 100 samples apart, then from 2400 twelve `interval` apart and beats 100 apart again, through
  // the heart-rate pass with a tachycardia from 150 bpm and a bradycardia below 40.
  const auto heartRatePass = [](std::int64_t interval) {
    return [interval](MarkStreamBuilder& b) {
      b.state.Rhythm.TachycardiaLimit = 150;
      b.state.Rhythm.BradycardiaLimit = 40;
      b.pattern(std::string(15, 'N'), 1000, 100);
      b.pattern(std::string(11, 'N'), 2400 + interval, interval);
      b.pattern(std::string(15, 'N'), 2400 + 11 * interval + 100, 100);
      AnalyseHeartRate(b.state);
    };
  };
  const Case cases[] = {
      {"four SVES 66 samples apart",
       [](MarkStreamBuilder& b) {
         b.pattern("NNNSSSSNNN", 1000, 66);
         DetectSvesSeries(b.state);
       },
       170, 170, 175, "116"},
      {"a tachycardia over twenty intervals of 60 samples",
       [](MarkStreamBuilder& b) {
         b.pattern(std::string(25, 'N'), 1000, 60);
         WriteMarkRecord(b.span(), 1000 + kPauseOffset, kTachycardia, 20 * 60);
       },
       50, 230, 235, "128"},
      {"a ventricular bigeminy, coupled at 60 samples and followed by 120",
       [](MarkStreamBuilder& b) {
         std::int64_t r = 1000;
         b.pattern("NNN", r, 100);
         r += 200;
         for (int k = 0; k < 8; ++k, r += 180) b.beat(r + 60, kCodeVes).beat(r + 180, kCodeNn);
         b.pattern("NNN", r + 100, 100);
         DetectVesSeries(b.state);
       },
       170, 225, 230, "85"},
      {"a tachycardia of eleven intervals of 50 samples, ended by one of 100", heartRatePass(50), 50, 230, 235, "153",
       "5"},
      {"a bradycardia of eleven intervals of 200 samples, ended by one of 100", heartRatePass(200), 50, 215, 220, "38",
       "17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkStreamBuilder b(SamplesOf(0, 10, 0));
    c.record(b);
    ReportStatistics stats;
    CollectReportStatistics(stats, b.span(), b.w, {8, 0}, {});
    for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
      const auto cells = ByPlace(ResultsTable(stats, language, b.state.N, "Y"));
      ASSERT_TRUE(cells.count({c.x, c.longestY}) && cells.count({c.x, c.extremeY}));
      EXPECT_EQ(cells.at({c.x, c.longestY}).text, c.rate) << "Max Len";
      EXPECT_EQ(cells.at({c.x, c.extremeY}).text, c.rate) << "Max pulse";
      if (c.seconds) {
        EXPECT_EQ(cells.at({80, c.longestY}).text, c.seconds);
        EXPECT_EQ(cells.at({80, c.extremeY}).text, c.seconds);
      }
    }
  }
}

// The per-hour texts in the page's language: the average and the largest count in one clock hour.
TEST(ReportResultsPage, PerHourTextsInThePagesLanguage) {
  EpisodeStatistics ves;
  ves.MaxPerHour = 893;
  ves.MaxPerHourClockHour = 0;
  EXPECT_EQ(PerHourText(887, ReportLanguage::Bulgarian), QStringLiteral("ср.887/ч"));
  EXPECT_EQ(PerHourText(887, ReportLanguage::English), QStringLiteral("avr887/h"));
  EXPECT_EQ(MaxPerHourText(ves, ReportLanguage::Bulgarian), QStringLiteral("893/0ч"));
  EXPECT_EQ(MaxPerHourText(ves, ReportLanguage::English), QStringLiteral("893/0h"));
  EXPECT_EQ(MaxPerHourText(EpisodeStatistics{}, ReportLanguage::English), QStringLiteral("-")) << "no episode";
}

TEST(ReportResultsPage, DivisionsWithoutDivisor) {
  ReportStatistics stats = SampleStatistics();
  stats.NnCount = stats.PmCount = 0;
  const auto cells = ByPlace(ResultsTable(stats, ReportLanguage::Bulgarian, 0, "N"));
  EXPECT_EQ(cells.at({135, 135}).text, "-") << "no beats: no pacemaker share";
  EXPECT_EQ(cells.at({65, 240}).text, QStringLiteral("ср.0/ч")) << "no record: no average";
  stats.MeanHr = 0;
  EXPECT_EQ(ByPlace(ResultsTable(stats, ReportLanguage::Bulgarian, 0, "N")).at({50, 200}).text, "-")
      << "no interval between beats: no mean pulse";
}

// The pause average is the pauses over the record's length in hours, rounded to the nearest: on a
// record shorter than an hour it is more than the count.
TEST(ReportResultsPage, PauseAverageOverTheRecordsLength) {
  const ReportStatistics stats = SampleStatistics();  // 46 pauses
  const auto cells = ByPlace(ResultsTable(stats, ReportLanguage::English, (29 * 60 + 50) * 128, "N"));
  EXPECT_EQ(cells.at({65, 240}).text, QStringLiteral("avr93/h")) << "46 in 29 min 50 s: 92.5 an hour";
}

TEST(ReportResultsPage, PageHeadMemosAndFooter) {
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    ReportContext c = ContextAt(300, language);
    c.start = {8, 5};
    ReportStatistics stats = SampleStatistics();
    ReportPatient patient{"Y", "01/02/50", "80", "м", "180", "STUDY01.DAT"};
    ReportMemos memos{"conclusion", "anamnesis text", "diagnosis text"};
    RecordingPageSink sink(A4At(300));
    ASSERT_TRUE(PrintResultsPage(sink, c, patient, memos, stats, kSamplesOf23h50));
    const auto& page = sink.Page(0);
    const bool english = language == ReportLanguage::English;
    EXPECT_EQ(stats.StartTime, "8:5") << "the record's start without leading zeros";
    EXPECT_TRUE(page.Find("8:5"));
    EXPECT_TRUE(page.Find(english ? "RESULTS" : "РЕЗУЛТАТИ"));
    EXPECT_TRUE(page.Find(english ? "Burthday :01/02/50" : "Роден (а):01/02/50"));
    EXPECT_TRUE(page.Find(english ? "File name   :STUDY01.DAT" : "Име на файл :STUDY01.DAT"));
    EXPECT_TRUE(page.Find(english ? "Hight  [cm]:180" : "Ръст  [см]:180"));
    EXPECT_TRUE(page.Find(english ? "page:1" : "стр.:1")) << "the results page keeps page number 1";
    const auto* name = page.Find("Ivan Petrov");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->font.size, 16);
    EXPECT_EQ(name->y, static_cast<int>(23 * c.geometry.PrintDotsPerMmY + 5));
    const auto* anamnesis = page.Find("anamnesis text");
    const auto* diagnosis = page.Find("diagnosis text");
    ASSERT_TRUE(anamnesis && diagnosis);
    ASSERT_GE(page.rectangles.size(), 2u);
    EXPECT_GT(anamnesis->y, page.rectangles[0].bounds.top());
    EXPECT_LT(anamnesis->y, page.rectangles[0].bounds.bottom());
    EXPECT_EQ(anamnesis->x, 295 + c.memoIndent);
    EXPECT_LT(page.rectangles[1].bounds.bottom(), c.geometry.MmY(130)) << "the boxes stay above the table";
    EXPECT_FALSE(page.Find("conclusion"));
    const auto* heading = page.Find(english ? "Record" : "Запис");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x, c.geometry.MmX(25));
    EXPECT_EQ(heading->y, c.geometry.MmY(130));
    EXPECT_EQ(heading->font.size, 8);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(c.pageCounter, 1);
  }
}

// The table's cells on an A4 page (200 mm printable) at 300 and 600 dpi, in both languages, with the
// widest figures a day's record gives: every text stays left of the right rule (the memo boxes' right
// edge) and apart from every other text of the page.
TEST(ReportResultsPage, EveryTextStaysInsideTheRulesAndApartAt300And600Dpi) {
  constexpr std::int64_t kSamplesOfADay = (23 * 3600 + 59 * 60 + 58) * 128;  // the pauses' average reads 884 too
  ReportStatistics stats = SampleStatistics();
  for (EpisodeStatistics* e : {&stats.Sves, &stats.Ves, &stats.VCouplet, &stats.VTriplet, &stats.VTachycardia,
                               &stats.VBigeminy, &stats.VTrigeminy, &stats.Bradycardia, &stats.Tachycardia, &stats.Pause}) {
    e->Count = 21209;
    e->PerHour = 884;
    e->MaxPerHour = 1069;
    e->MaxPerHourClockHour = 23;
    e->LongestTime = e->ExtremeTime = QStringLiteral("23:59:58");
    e->LongestSeconds = e->ExtremeHr = e->LongestHr = 188;
    e->ExtremeSeconds = QStringLiteral("1234.5");
  }
  for (int dpi : {300, 600}) {
    for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
      SCOPED_TRACE(dpi);
      SCOPED_TRACE(int(language));
      ReportContext c = ContextAt(dpi, language);
      ReportPatient patient{"Y", "01/02/50", "80", "m", "180", "STUDY01.DAT"};
      RecordingPageSink sink(A4At(dpi));
      ASSERT_TRUE(PrintResultsPage(sink, c, patient, ReportMemos{"", "anamnesis", "diagnosis"}, stats, kSamplesOfADay));
      const auto& page = sink.Page(0);
      const int right = page.rectangles.at(0).bounds.right() + 1;
      ASSERT_EQ(right, c.geometry.Right());
      std::vector<std::pair<QString, QRect>> placed;
      for (const auto& t : page.texts) {
        if (t.text.trimmed().isEmpty()) continue;
        const QRect box(t.x, t.y, t.width, t.height);
        EXPECT_LE(box.right(), right) << t.text.toStdString() << " runs past the right rule";
        EXPECT_GE(box.left(), c.geometry.ReportLeftMargin) << t.text.toStdString();
        for (const auto& [text, other] : placed)
          EXPECT_FALSE(box.intersects(other)) << t.text.toStdString() << " on " << text.toStdString();
        placed.push_back({t.text, box});
      }
    }
  }
}
