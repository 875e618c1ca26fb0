// The annotation pass of the strip: ticks, letters and RR labels between beats, record texts,
// print marks near the record's end, the one-shot flags and the caliper readouts.
#include "ecganalysis/review/StripAnnotations.h"
#include "ecganalysis/review/Calipers.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/MarkStreamBuilder.h"
#include "ecganalysis/engine/RecordClock.h"
#include "support/core/PageMeasures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

using namespace zeph::ecganalysis;

namespace {

struct Annotations : ::testing::Test {
  zeph::test::MarkStreamBuilder b{2000};
  ReviewState r;
  AnnotationContext context;
  void SetUp() override {
    r.Strip = {10, 600, 1};
    context.plot = QRect(40, 10, 600, 200);  // L 40, T 10, B 210, middle 105
    context.recordShown = true;
    context.metrics = {[](int) { return 10; }, [](const QString& t, int) { return 6 * static_cast<int>(t.size()); }};
  }
  StripAnnotations Run() { return AnnotateStrip(b.state, r, context); }
  static std::vector<AnnotationText> TextsOf(const StripAnnotations& a, const QString& text) {
    std::vector<AnnotationText> found;
    for (const auto& t : a.texts)
      if (t.text == text) found.push_back(t);
    return found;
  }
  static std::vector<AnnotationLine> Ticks(const StripAnnotations& a) {
    std::vector<AnnotationLine> ticks;
    for (const auto& l : a.lines)
      if (l.from.y() == 190 && l.to.y() == 200) ticks.push_back(l);
    return ticks;
  }
};

}  // namespace

TEST_F(Annotations, BeatsGetTicksLettersAndTheRrIntervalWithItsRateBetweenThem) {
  b.beat(100, kCodeNn).beat(228, kCodeVes).beat(356, kCodeNn);
  const StripAnnotations a = Run();
  const auto ticks = Ticks(a);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0].from.x(), 130);
  EXPECT_EQ(ticks[0].colour, QColor(0, 0, 128)) << "the first tick is navy";
  EXPECT_EQ(ticks[1].colour, QColor(0, 0, 0));
  // 128 samples of 7.8 ms: 998 ms, 60 bpm; the first beat has no interval before it.
  const auto rr = TextsOf(a, "998");
  ASSERT_EQ(rr.size(), 2u);
  EXPECT_EQ(rr[0].at, QPoint(194, 210 - 17 - 10));
  EXPECT_EQ(rr[0].colour, QColor(0, 128, 0));
  const auto rate = TextsOf(a, "60");
  ASSERT_EQ(rate.size(), 2u);
  EXPECT_EQ(rate[0].at, QPoint(194, 195));
  EXPECT_EQ(TextsOf(a, "N").size(), 2u);
  ASSERT_EQ(TextsOf(a, "V").size(), 1u);
  EXPECT_EQ(TextsOf(a, "V")[0].at, QPoint(258, 6));
}

// While a search marks beats "F" and picks mark them "M", the intervals and rates still run between
// the beats as they are classified: across a bigeminy whose VES were found, N-V and V-N, not N-N.
TEST_F(Annotations, FoundAndPickedBeatsCountWithTheirClassInTheRrRow) {
  b.beat(100, kCodeNn).beat(167, kCodeVes).beat(335, kCodeNn).beat(402, kCodeVes).beat(570, kCodeNn);
  b.state.BackupMarkStream = b.marks;
  b.marks[167] = kCodeFound;
  for (std::int64_t i = 402 - 17; i < 402 + 17; ++i) b.marks[i] = kFillFound;
  b.marks[405] = kCodeFound;  // found at its peak, beside the beat
  b.marks[570] = kCodePicked;
  b.marks[250] = kCodePicked;  // a picked sample between the beats (no beat there)
  const StripAnnotations a = Run();
  const auto ticks = Ticks(a);
  ASSERT_EQ(ticks.size(), 5u);
  EXPECT_EQ(ticks[3].from.x(), 40 + 402 - 10) << "the found beat's tick stands at the beat";
  EXPECT_EQ(TextsOf(a, "522").size(), 2u) << "67 samples, N to V";
  EXPECT_EQ(TextsOf(a, "114").size(), 2u) << "its rate";
  EXPECT_EQ(TextsOf(a, "1310").size(), 2u) << "168 samples, V to N";
  EXPECT_EQ(TextsOf(a, "45").size(), 2u);
  EXPECT_TRUE(TextsOf(a, "1833").empty()) << "no interval from N to N across the found VES";
  EXPECT_EQ(TextsOf(a, "F").size(), 2u) << "the found beats keep their letter";
  EXPECT_EQ(TextsOf(a, "M").size(), 2u);
}

TEST_F(Annotations, DecimationShrinksTheRrLabelsAndPlacesBeatsByColumn) {
  b.beat(100, kCodeNn).beat(228, kCodeNn);
  r.Strip.Decimation = 5;
  const StripAnnotations a = Run();
  const auto ticks = Ticks(a);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].from.x(), 40 + 90 / 5);
  EXPECT_EQ(TextsOf(a, "998").at(0).pointSize, 6);
}

TEST_F(Annotations, ASeriesAndAPauseOfOneBeatAreBothWrittenAndTheirValueBytesSkipped) {
  b.beat(100, kCodeVes);
  WriteMarkRecord(b.marks, 101, kVCouplet, 2);
  WriteMarkRecord(b.marks, 105, kPause, 3);
  const StripAnnotations a = Run();
  ASSERT_EQ(TextsOf(a, "VES couplet").size(), 1u);
  EXPECT_EQ(TextsOf(a, "VES couplet")[0].at, QPoint(40 + 91 + 5, 105));
  ASSERT_EQ(TextsOf(a, "Pause lenght - 3 [s]").size(), 1u);
  EXPECT_EQ(TextsOf(a, "Pause lenght - 3 [s]")[0].colour, QColor(255, 0, 0));
  const auto arrowHeads = std::count_if(a.lines.begin(), a.lines.end(), [](const AnnotationLine& l) {
    return l.style == Qt::SolidLine && l.from.y() == 20 && l.to.y() == 18;
  });
  EXPECT_EQ(arrowHeads, 2) << "one arrow for each record";
}

TEST_F(Annotations, EpisodeLengthsAndExtremeRatesReadAsTheReviewerSeesThem) {
  b.beat(100, kCodeNn);
  WriteMarkRecord(b.marks, 105, kTachycardia, 1000);
  b.state.Rhythm.HrPassMax = 143;
  b.marks[300] = kMaxHr;
  const StripAnnotations a = Run();
  EXPECT_EQ(TextsOf(a, "Sin Tachicardia lenght - 7.8 [s]").size(), 1u);
  EXPECT_EQ(TextsOf(a, "Max HR rithm 143 bpm").size(), 1u);
}

TEST_F(Annotations, PrintMarksAreFoundUpToTheRecordsEndWithoutReadingPastIt) {
  b.beat(1977, kCodeNn);
  WriteMarkRecord(b.marks, 1990, kPrintMark, 1);
  r.Strip.Position = 1400;
  const StripAnnotations a = Run();
  ASSERT_EQ(a.printMarks.size(), 1u);
  EXPECT_EQ(a.printMarks[0].second, 1977);
  EXPECT_EQ(a.printMarks[0].first, 40 + 577);
}

TEST_F(Annotations, OneShotFlagsAreShownOnceAndNothingOfTheRecordBeforeItIsOpen) {
  b.beat(100, kCodeNn);
  r.ArtefactWarning = true;
  r.GotoMarkPending = true;
  context.recordShown = false;
  StripAnnotations a = Run();
  const auto warning = TextsOf(a, "ATTENTION! - ZONE MARKED AS ARTEFACT");
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_EQ(warning[0].at, QPoint((600 - 6 * 36) / 2 + 40, 105));
  EXPECT_EQ(warning[0].pointSize, 24);
  EXPECT_TRUE(TextsOf(a, "N").empty());
  EXPECT_FALSE(r.ArtefactWarning);
  EXPECT_FALSE(r.GotoMarkPending);
  context.recordShown = true;
  a = Run();
  EXPECT_TRUE(TextsOf(a, "ATTENTION! - ZONE MARKED AS ARTEFACT").empty());
  EXPECT_EQ(TextsOf(a, "N").size(), 1u);
  EXPECT_EQ(TextsOf(a, "Ch1").size(), 1u);
}

TEST_F(Annotations, CaliperReadoutsAndACaliperOfNoWidth) {
  EXPECT_EQ(CaliperTimeText(64), "499.2 ms");
  EXPECT_EQ(CaliperRateText(64), "120 bpm");
  EXPECT_EQ(CaliperRateText(0), "-");
  EXPECT_EQ(HeartRateText(0), "-");
  r.MeasureMode = true;
  r.CaliperKind = 3;
  r.CaliperPoints = {QPoint(100, 50), QPoint(100, 50), QPoint(100, 70), QPoint(100, 70)};
  const StripAnnotations a = Run();
  EXPECT_EQ(TextsOf(a, "0 ms").size(), 1u);
  EXPECT_EQ(TextsOf(a, "-").size(), 1u);
}

// The amplitude caliper spanned over a drawn square wave of 54 units (1.009 mV, 53.5 units to the
// millivolt) and of 107 units (2 mV) reads its height within a pixel's worth, on the least strip, the
// strip of a 1920 x 1080 screen at 1.5x and the one at 1x.
TEST_F(Annotations, TheAmplitudeCaliperReadsTheMillivoltsOfADrawnWave) {
  context.metrics = {[](int points) { return points * 16 / 10; }, [](const QString& t, int) { return 6 * static_cast<int>(t.size()); }};
  r.MeasureMode = true;
  r.CaliperKind = kAmplitudeCaliper;
  for (const int height : {214, 276, 564})
    for (const auto& [units, microvolts] : {std::pair{54, 1009.3}, std::pair{107, 2000.0}}) {
      SCOPED_TRACE(std::to_string(height) + " pixels, " + std::to_string(units) + " units");
      context.plot = QRect(34, 20, 600, height);
      const StripBands bands = LayOutStripBands(context.plot, context.metrics);
      std::vector<std::uint8_t> wave(2000), flat(2000, 100), marks(2000, 0);
      for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = (i / 64) % 2 == 1 ? static_cast<std::uint8_t>(100 + units) : 100;
      QImage strip(700, context.plot.bottom() + 10, QImage::Format_RGB32);
      strip.fill(kStripBackground);
      {
        QPainter painter(&strip);
        DrawStripTraces(painter, context.plot, bands, {wave, flat, marks}, r);
      }
      const QRect upper(context.plot.left(), bands.channel1.top(), context.plot.width(), bands.channel1.height());
      const std::vector<int> levels = zeph::test::LevelRows(strip, upper, zeph::test::IsDark);
      ASSERT_EQ(levels.size(), 2u);
      const int x = context.plot.left() + 100;
      r.CaliperPoints = {QPoint(x, levels[1]), QPoint(x + 20, levels[1]), QPoint(x + 20, levels[0]), QPoint(x, levels[0])};
      const StripAnnotations a = Run();
      const auto reading = std::find_if(a.texts.begin(), a.texts.end(), [](const AnnotationText& t) { return t.text.endsWith(" uV"); });
      ASSERT_NE(reading, a.texts.end());
      const double pixel = microvolts / (levels[1] - levels[0]);
      EXPECT_NEAR(reading->text.chopped(3).toDouble(), microvolts, pixel) << reading->text.toStdString();
    }
}

// The channels' names stand beside their traces and clear of "Time" and the clock between them, also
// on the lowest strip the window gives (160 pixels: a 1920 x 1080 screen at 1.5x).
TEST_F(Annotations, TheChannelNamesKeepClearOfTheTimeOnALowStrip) {
  b.beat(100, kCodeNn);
  context.metrics = {[](int points) { return points * 16 / 10; }, [](const QString& t, int) { return 6 * static_cast<int>(t.size()); }};
  for (const int height : {134, 400}) {
    SCOPED_TRACE(height);
    context.plot = QRect(34, 20, 600, height);
    const StripAnnotations a = Run();
    std::vector<std::pair<int, int>> rows;  // top and bottom of each text, in their order down the margin
    for (const QString& name : {QString("Ch1"), QString("Time"), RecordClockText(r.Strip.Position, context.start), QString("Ch2")}) {
      const auto found = TextsOf(a, name);
      ASSERT_EQ(found.size(), 1u) << name.toStdString();
      rows.emplace_back(found[0].at.y(), found[0].at.y() + context.metrics.height(found[0].pointSize));
    }
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_LE(rows[k - 1].second, rows[k].first) << k;
    if (height == 400) EXPECT_EQ(rows[0].first, (20 + height) / 4 + 20) << "a high strip keeps Ch1 at its trace";
  }
}

// Every record text and the RR row stand clear of the two channels' bands, which are of one height:
// on the least strip the window gives, on the strip of a 1920 x 1080 screen at 1.5x and on the one at
// 1x. The extreme samples are drawn on their band's edges.
TEST_F(Annotations, TheRecordTextsAndTheRrRowStandClearOfBothChannelsBands) {
  b.beat(100, kCodeNn).beat(228, kCodeVes).beat(356, kCodeNn).beat(484, kCodeNn);
  WriteMarkRecord(b.marks, 110, kPause, 3);
  WriteMarkRecord(b.marks, 130, kArtefactZone, 2);
  WriteMarkRecord(b.marks, 150, kSBigeminy, 2);
  b.marks[170] = kMaxSinusRr;
  b.marks[190] = kMinRr;
  b.marks[210] = kMaxSinusHr;
  b.marks[240] = kMaxHr;
  context.metrics = {[](int points) { return points * 16 / 10; }, [](const QString& t, int) { return 6 * static_cast<int>(t.size()); }};
  for (const int height : {214, 276, 564}) {
    SCOPED_TRACE(height);
    context.plot = QRect(34, 20, 600, height);
    const StripBands bands = LayOutStripBands(context.plot, context.metrics);
    EXPECT_EQ(bands.channel1.height(), bands.channel2.height()) << "one gain for both channels";
    EXPECT_GE(bands.channel1.height(), 40);
    EXPECT_TRUE(context.plot.contains(bands.channel1) && context.plot.contains(bands.channel2));
    EXPECT_EQ(TraceY(bands.channel2, 0), bands.channel2.bottom());
    EXPECT_EQ(TraceY(bands.channel2, 255), bands.channel2.top());
    const StripAnnotations a = Run();
    int recordTexts = 0;
    for (const AnnotationText& t : a.texts) {
      if (t.at.x() < context.plot.left()) continue;  // the margin's names and clock
      const QRect box(t.at, QSize(context.metrics.width(t.text, t.pointSize), context.metrics.height(t.pointSize)));
      EXPECT_FALSE(box.intersects(bands.channel1) || box.intersects(bands.channel2)) << t.text.toStdString() << " at " << t.at.y();
      recordTexts += t.text.size() > 1 && !t.text.front().isDigit() ? 1 : 0;
    }
    EXPECT_EQ(recordTexts, 8) << "the texts of the seven records, the artefact's in two parts";
    const int bottom = context.plot.top() + context.plot.height();
    for (const AnnotationLine& l : a.lines) {
      const bool rrRow = l.from.y() == l.to.y() ? l.from.y() == bottom - 15 : l.from.y() == bottom - 20;
      if (rrRow) EXPECT_FALSE(QRect(l.from, l.to).normalized().intersects(bands.channel2)) << l.from.y();
    }
  }
}
