// The strips of the rhythm strip pages: which print-marked beats give strips, how each event kind is
// printed, and three strips to a page.
#include "ReportFixtures.h"

#include "ecganalysis/engine/EpisodeAfterZone.h"

#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportStripPages.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::platform::RecordingPageSink;
using zeph::test::A4At;
using zeph::test::ContextAt;
using zeph::test::ReportRecordBuilder;

namespace {

constexpr std::int64_t kR = 5000;
constexpr int kHalfStrip25 = 435;   // half a strip at 25 mm/s on A4 at 300 dpi, in samples
constexpr int kHalfStrip10 = 1088;  // at 10 mm/s

// Beats every 100 samples from 200 on, a print mark at kR and the event records of every kind there.
ReportRecordBuilder MarkedRecord() {
  ReportRecordBuilder b(20000);
  b.beats(std::string(190, 'N'), 200, 100);
  b.printMark(kR, kReasonBeat);
  b.record(kR + 9, kBradycardia, 3846);
  b.record(kR + 5, kPause, 2);
  b.record(kR + 1, kVBigeminy, 1282);
  return b;
}

}  // namespace

TEST(ReportStripPages, EachEventCodePrintsItsKindOfStrip) {
  struct Case {
    std::uint8_t code;
    const char* bulgarian;
    const char* english;
    int speed;
    int value;
    bool centred;
  };
  const Case cases[] = {
      {17, "Мин. син. ритъм", "Min sin rhythm", 25, 0, false},
      {19, "Mин. R-R", "Min R-R", 25, 0, true},
      {21, "Мин. СЧ", "Min  HR", 25, 0, false},
      {22, "Макс. СЧ", "Max HR  ", 25, 0, false},
      {11, "Син. брадикардия", "Sin bradicardia ", 10, 29, false},  // 3846 samples x 7.8 ms
      {10, "Син. тахикардия", "Sin tachicardia", 10, 0, false},     // no tachycardia record at R + 5
      {9, "Пауза", "Pause", 10, 2, false},                          // seconds as recorded
      {98, "SVES", "SVES", 25, 0, true},
      {86, "VES триплет", "VES triplet", 25, 0, true},
      {81, "VES бигеминия", "VES bigeminy", 10, 9, false},          // 1282 samples
      {83, "VES квадригеминия", "VES quadrigeminy", 10, 9, false},
      {33, "Избрана област", "Selected area", 25, 0, true},
      {164, "PM", "PM", 25, 0, true},
  };
  ReportRecordBuilder b = MarkedRecord();
  const ReportRecord record = b.Record();
  for (const Case& c : cases) {
    const StripKind* kind = StripKindOf(c.code);
    ASSERT_TRUE(kind) << int(c.code);
    for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
      const ReportStrip strip = StripForBeat(ContextAt(300, language), record, kR, *kind);
      EXPECT_EQ(strip.EventName, language == ReportLanguage::English ? c.english : c.bulgarian) << int(c.code);
      EXPECT_EQ(strip.Speed, c.speed) << int(c.code);
      EXPECT_EQ(strip.Gain, 5);
      EXPECT_EQ(strip.EventValue, c.value) << int(c.code);
      const int half = c.speed == 25 ? kHalfStrip25 : kHalfStrip10;
      // From R: 8 mm before the beat ahead of R (40 samples at 25 mm/s), at 10 mm/s (102 samples)
      // behind the window of the beat before that one; the mark at R.
      const int fromStart = c.speed == 25 ? kR - 100 - 40 : kR - 200 + 17;
      EXPECT_EQ(strip.StartSample, c.centred ? kR - half + 10 : fromStart) << int(c.code);
      EXPECT_EQ(strip.MarkIndex, c.centred ? half : kR - fromStart) << int(c.code);
      EXPECT_EQ(strip.TimeText, "10:00:39") << "5000 samples at 128 a second";
      EXPECT_EQ(strip.HrText, "76") << "ten intervals of 100 samples";
    }
  }
  EXPECT_FALSE(StripKindOf(14));
}

TEST(ReportStripPages, ACentredStripNearTheStartBeginsAtSampleZero) {
  ReportRecordBuilder b(5000);
  b.beats("NNNNN", 300, 100);
  const ReportStrip strip = StripForBeat(ContextAt(300), b.Record(), 300, *StripKindOf(67));
  EXPECT_EQ(strip.StartSample, 0);
  EXPECT_EQ(strip.MarkIndex, kHalfStrip25);

  const ReportStrip fromFirst = StripForBeat(ContextAt(300), b.Record(), 300, *StripKindOf(81));
  EXPECT_EQ(fromFirst.StartSample, 0) << "no beat ahead of the record's first";
  EXPECT_EQ(fromFirst.MarkIndex, 300);
  ReportRecordBuilder pause(8000);
  pause.beats("NN", 200, 3000);  // the beat ahead lies more than half a strip back
  const ReportStrip afterPause = StripForBeat(ContextAt(300), pause.Record(), 3200, *StripKindOf(9));
  EXPECT_EQ(afterPause.StartSample, 3200 - kHalfStrip10);
  EXPECT_EQ(afterPause.MarkIndex, kHalfStrip10);
}

// A strip printed for a marked event shows that event: the marked beat and the RR interval that ends
// at it. A VES marked for itself that begins a bigeminy prints two strips, "VES" centred on it and
// "VES bigeminy" from it on, and both show the beat and its interval (70 samples, 546 ms; the
// bigeminy's other intervals are 67 and 168 samples, the sinus rhythm's 128).
TEST(ReportStripPages, EveryStripOfAMarkShowsTheMarkedBeatAndItsRrInterval) {
  ReportRecordBuilder b(20000);
  b.beats(std::string(40, 'N'), 200, 128);  // the last at 5192
  const std::int64_t ahead = 5192, r = 5262;
  b.beats("V", r, 1).record(r + 1, kVBigeminy, 2000).printMark(r, kReasonBeat);
  for (std::int64_t n = r + 168, i = 0; i < 12; ++i, n += 235) b.beats("NV", n, 67);
  const ReportRecord record = b.Record();
  ReportContext c = ContextAt(300, ReportLanguage::English);
  const auto strips = CollectReportStrips(c, record, true, true);
  ASSERT_EQ(strips.size(), 2u);
  EXPECT_EQ(strips[0].EventName, "VES");
  EXPECT_EQ(strips[1].EventName, "VES bigeminy");
  EXPECT_EQ(strips[1].StartSample, ahead - 102) << "8 mm at 10 mm/s before the beat ahead";
  EXPECT_EQ(strips[1].StartSample + strips[1].MarkIndex, r) << "the event mark stands at the marked beat";
  for (const ReportStrip& strip : strips) {
    SCOPED_TRACE(strip.EventName.toStdString());
    RecordingPageSink sink(A4At(300));
    ASSERT_TRUE(PrintStripPage(sink, c, record, std::span(&strip, 1)));
    const auto* rr = sink.Page(0).Find("546");
    ASSERT_TRUE(rr) << "the RR interval that ends at the marked beat";
    EXPECT_TRUE(sink.Page(0).Find("109")) << "and its rate";
    const auto* unit = sink.Page(0).Find("ms");
    ASSERT_TRUE(unit);
    EXPECT_GT(rr->x, unit->x + unit->width) << "clear of the unit at the strip's left edge";
  }
}

TEST(ReportStripPages, HeartRateAfterABeatNearTheRecordEnd) {
  ReportRecordBuilder b(1000);
  b.beats("NNN", 700, 64);
  const ReportRecord record = b.Record();
  EXPECT_EQ(HeartRateAfter(record, 700), "120") << "the two intervals there are: 64 samples, half a second";
  EXPECT_EQ(HeartRateAfter(record, 828), "-") << "no beat follows";
}

TEST(ReportStripPages, PassesTakeMarkedBeatsByCode) {
  ReportRecordBuilder b(20000);
  b.beats(std::string(150, 'N'), 200, 100);
  b.beats("V", 3000, 1).record(3001, kVBigeminy, 1000).printMark(3000, kReasonBeat);   // VES + bigeminy
  b.marker(6000 - 1, kMinRr).printMark(6000, kReasonMinRr);                           // an extreme value
  b.record(9000 + 5, kPause, 3).printMark(9000, kReasonRhythm);                      // a pause
  b.record(12000 + 5, kPause, 4);                                                     // no print mark
  const ReportRecord record = b.Record();
  auto names = [&](bool extremes, bool rhythm) {
    std::vector<QString> found;
    for (const ReportStrip& s : CollectReportStrips(ContextAt(300, ReportLanguage::English), record, extremes, rhythm))
      found.push_back(s.EventName + "@" + QString::number(s.Speed));
    return found;
  };
  EXPECT_EQ(names(true, true), (std::vector<QString>{"Min R-R@25", "Pause@10", "VES@25", "VES bigeminy@10"}));
  EXPECT_EQ(names(true, false), (std::vector<QString>{"Min R-R@25"}));
  EXPECT_EQ(names(false, true), (std::vector<QString>{"Pause@10", "VES@25", "VES bigeminy@10"}));
  EXPECT_TRUE(names(false, false).empty());
}

// An episode of the heart-rate pass that began at the end of an artefact zone, where no beat stands, is
// printed for a mark on the first beat after the zone: its strip runs from the zone's end with the
// episode's time and length (14 intervals and the closing 100 samples, x 7.8 ms). A mark on the next
// beat is not the episode's.
TEST(ReportStripPages, AnEpisodeAfterAnArtefactZonePrintsForTheFirstBeatAfterIt) {
  using zeph::test::kEpisodeZoneEnd;
  for (bool tachycardia : {true, false}) {
    SCOPED_TRACE(tachycardia ? "tachycardia" : "bradycardia");
    const std::int64_t interval = zeph::test::EpisodeInterval(tachycardia);
    for (int beat : {1, 2}) {
      ReportRecordBuilder b(6000);
      zeph::test::LayEpisodeAfterZone(b.marks, tachycardia);
      b.printMark(kEpisodeZoneEnd + beat * interval, kReasonRhythm);
      const auto strips = CollectReportStrips(ContextAt(300, ReportLanguage::English), b.Record(), false, true);
      if (beat == 2) {
        EXPECT_TRUE(strips.empty()) << "a mark on the second beat";
        continue;
      }
      ASSERT_EQ(static_cast<int>(strips.size()), b.marks.counts()[tachycardia ? kRowTachycardia : kRowBradycardia]);
      ASSERT_EQ(strips.size(), 1u);
      EXPECT_EQ(strips[0].EventName, tachycardia ? "Sin tachicardia" : "Sin bradicardia ");
      EXPECT_EQ(strips[0].StartSample + strips[0].MarkIndex, kEpisodeZoneEnd);
      EXPECT_EQ(strips[0].TimeText, "10:00:12") << "1556 samples at 128 a second";
      EXPECT_EQ(strips[0].EventValue, static_cast<int>((14 * interval + 100) * 7.8 / 1000));
    }
  }
}

TEST(ReportStripPages, SevenStripsMakePagesOfThreeThreeAndOne) {
  ReportRecordBuilder b(40000);
  b.beats(std::string(390, 'N'), 200, 100);
  for (int i = 0; i < 7; ++i) b.printMark(1000 + i * 4000, kReasonBeat);
  ReportContext c = ContextAt(300);
  const ReportRecord record = b.Record();
  const auto strips = CollectReportStrips(c, record, true, true);
  ASSERT_EQ(strips.size(), 7u);
  RecordingPageSink sink(A4At(300));
  for (std::size_t first = 0; first < strips.size(); first += kStripsPerPage) {
    const auto page = std::span(strips).subspan(first, std::min<std::size_t>(3, strips.size() - first));
    ASSERT_TRUE(PrintStripPage(sink, c, record, page));
  }
  ASSERT_EQ(sink.Pages().size(), 3u);
  std::vector<int> perPage;
  for (const auto& page : sink.Pages()) {
    int channels = 0;
    for (const auto& t : page->texts) channels += t.text == "K1";
    perPage.push_back(channels);
  }
  EXPECT_EQ(perPage, (std::vector<int>{3, 3, 1}));
  EXPECT_TRUE(sink.Page(2).Find("Стр.: 3")) << "pages numbered by the run's counter";
  EXPECT_EQ(c.pageCounter, 3);
}

TEST(ReportStripPages, StripPageBandsAndGrids) {
  ReportRecordBuilder b(40000);
  b.beats(std::string(390, 'N'), 200, 100);
  b.printMark(1000, kReasonBeat);
  ReportContext c = ContextAt(300);
  const ReportRecord record = b.Record();
  const auto strips = CollectReportStrips(c, record, true, true);
  RecordingPageSink sink(A4At(300));
  ASSERT_TRUE(PrintStripPage(sink, c, record, strips));
  const auto& page = sink.Page(0);
  ASSERT_FALSE(page.rectangles.empty());
  const ReportGeometry& g = c.geometry;
  const int gap = g.MmX(10);
  const int stripH = static_cast<int>((g.PrintPageHeight - 354 - 118 - 2 * gap) / 3 - g.PrintDotsPerMmY);
  EXPECT_EQ(page.rectangles[0].bounds.top(), gap / 2 + 354);
  EXPECT_EQ(page.rectangles[0].bounds.bottom(), gap / 2 + 354 + stripH - 1);
  EXPECT_EQ(page.rectangles[0].bounds.left(), 295);
}
