// One printed ECG strip: calibration pulse, heading, trace, beat letters, RR and heart-rate figures and
// the event mark.
#include "ReportFixtures.h"

#include "ecganalysis/report/ReportStrip.h"
#include "platform/core/RecordingPageCanvas.h"

#include <gtest/gtest.h>

#include <set>

using namespace zeph::ecganalysis;
using zeph::platform::PageText;
using zeph::platform::RecordingPageCanvas;
using zeph::test::ContextAt;
using zeph::test::ReportRecordBuilder;

namespace {

// Both bands run from x 295 to 2303, and the second starts at y 600 where the first ends: the
// channels' boundary on which EventLengthAndMark expects the event mark.
const ReportRect kFirstBand{295, 300, 2303, 600};
const ReportRect kSecondBand{295, 600, 2303, 900};

// The canvas sits behind a unique_ptr, so moving a DrawnStrip out of Draw leaves the canvas where
// it was, and the PageText pointers that Letters hands out keep pointing into its texts.
struct DrawnStrip {
  std::unique_ptr<RecordingPageCanvas> canvas = std::make_unique<RecordingPageCanvas>(300);
  // Picks the texts that are exactly one beat letter, in drawing order; a heading such as "VES" or
  // the label "K1" is not a whole-text match and is left out.
  std::vector<const PageText*> Letters() const {
    static const std::set<QString> kLetters = {"N", "V", "S", "P"};
    std::vector<const PageText*> letters;
    for (const auto& t : canvas->texts)
      if (kLetters.count(t.text)) letters.push_back(&t);
    return letters;
  }
};

// Draws one strip as the report would, from StartSample on: channel 1 samples go into the upper
// band and channel 2 samples into the lower.
DrawnStrip Draw(ReportRecordBuilder& b, const ReportStrip& strip, StripChannel channel,
                ReportLanguage language = ReportLanguage::Bulgarian) {
  DrawnStrip drawn;
  const ReportContext c = ContextAt(300, language);
  const ReportRecord record = b.Record();
  const auto& samples = channel == StripChannel::First ? b.channel1 : b.channel2;
  // Clamping the start to the sample count keeps subspan in range: a record of 400 samples drawn
  // from 300 passes 100 samples, and a start past the end passes none.
  const std::size_t from = std::min<std::size_t>(strip.StartSample, samples.size());
  // At most 900 samples are handed over, and the strip cuts them to its width, as the 871 trace
  // lines in the trace test show.
  const std::size_t count = std::min<std::size_t>(900, samples.size() - from);
  DrawEcgStripPrinted(*drawn.canvas, c, record, std::span(samples).subspan(from, count), strip, channel,
                      channel == StripChannel::First ? kFirstBand : kSecondBand);
  return drawn;
}

// A strip with fixed heading texts for the tests to find; Gain, EventValue and MarkIndex keep the
// struct's defaults unless a test sets them.
ReportStrip StripAt(std::int32_t start, std::int32_t speed = 25) {
  ReportStrip strip;
  strip.StartSample = start;
  strip.Speed = speed;
  strip.HrText = "76";
  strip.TimeText = "10:00:02 ";
  strip.EventName = "VES";
  return strip;
}

}  // namespace

// The pulse starts 8 mm left of the band at its mid-height; lines[1] rises Gain millimetres,
// lines[2] runs 2 mm across and lines[4] ends back at mid-height, so gains of 5, 10 and 20 give
// rises of 5, 10 and 20 times PrintDotsPerMmY, each within a dot.
TEST(ReportStrip, CalibrationPulseIsGainMillimetresHigh) {
  for (int gain : {5, 10, 20}) {
    ReportRecordBuilder b(3000);
    ReportStrip strip = StripAt(0);
    strip.Gain = gain;
    const DrawnStrip drawn = Draw(b, strip, StripChannel::First);
    const auto& lines = drawn.canvas->lines;
    ASSERT_GE(lines.size(), 5u);
    const double dY = ContextAt(300).geometry.PrintDotsPerMmY;
    // Mid-height of the first band, which is the pulse's base line.
    const int mid = kFirstBand.bottom - kFirstBand.Height() / 2;
    EXPECT_EQ(lines[0].from, QPoint(static_cast<int>(295 - 8 * dY), mid));
    EXPECT_NEAR(lines[1].from.y() - lines[1].to.y(), gain * dY, 1.0) << gain;
    EXPECT_NEAR(lines[2].to.x() - lines[2].from.x(), 2 * dY, 1.0) << "2 mm wide";
    EXPECT_EQ(lines[4].to.y(), mid);
    EXPECT_EQ(lines[0].width, 3);
    const auto* channelText = drawn.canvas->Find("K1");
    ASSERT_TRUE(channelText);
    // The channel label K1 stands two text heights above the pulse's top, so it rises with the
    // gain.
    EXPECT_EQ(channelText->y, static_cast<int>(mid - gain * dY - 2 * channelText->height));
  }
}

// The heading sits one millimetre above the band, with its items at fixed distances from the left
// edge: time at 0, heart rate at 25 mm, event name at 70, speed at 130 and gain at 145; of these
// only the heart rate unit changes with the language.
TEST(ReportStrip, HeadingAboveTheFirstChannel) {
  ReportRecordBuilder b(3000);
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    const DrawnStrip drawn = Draw(b, StripAt(0), StripChannel::First, language);
    const ReportGeometry g = ContextAt(300).geometry;
    const bool english = language == ReportLanguage::English;
    const auto* time = drawn.canvas->Find("10:00:02 ");
    const auto* hr = drawn.canvas->Find(english ? "76 bpm" : "76 уд./мин.");
    const auto* name = drawn.canvas->Find("VES");
    const auto* speed = drawn.canvas->Find("25mm/s");
    const auto* gain = drawn.canvas->Find("5mm/mV");
    ASSERT_TRUE(time && hr && name && speed && gain);
    EXPECT_EQ(time->font.size, 10);
    EXPECT_EQ(time->x, 295);
    EXPECT_EQ(time->y, static_cast<int>(kFirstBand.top - time->height - g.PrintDotsPerMmY));
    EXPECT_EQ(hr->x, static_cast<int>(295 + 25 * g.PrintDotsPerMmX));
    EXPECT_EQ(name->x, static_cast<int>(295 + 70 * g.PrintDotsPerMmX));
    EXPECT_EQ(speed->font.size, 8);
    EXPECT_EQ(speed->x, static_cast<int>(295 + 130 * g.PrintDotsPerMmX));
    EXPECT_EQ(speed->y, static_cast<int>(kFirstBand.top - speed->height - g.PrintDotsPerMmY));
    EXPECT_EQ(gain->x, static_cast<int>(295 + 145 * g.PrintDotsPerMmX));
    EXPECT_TRUE(drawn.Letters().empty()) << "letters belong to the second channel";
  }
}

// Four beats from 300 give the trace something to draw; any line that ends left of the band
// belongs to the calibration pulse and is not counted.
TEST(ReportStrip, TraceStaysInsideTheBandAndEndsWithTheSamples) {
  ReportRecordBuilder b(3000);
  b.beats("NNNN", 300, 100);
  const DrawnStrip drawn = Draw(b, StripAt(250), StripChannel::First);
  int traceLines = 0;
  for (const auto& line : drawn.canvas->lines) {
    if (line.to.x() < kFirstBand.left) continue;  // the calibration pulse
    ++traceLines;
    EXPECT_LE(line.to.x(), kFirstBand.right);
    // The check lets the trace reach 2 dots above the band's top.
    EXPECT_GE(line.to.y(), kFirstBand.top - 2);
    EXPECT_LE(line.to.y(), kFirstBand.bottom);
  }
  EXPECT_EQ(traceLines, 871) << "the strip's width in samples at 25 mm/s";

  // 400 samples drawn from 300 leave 100, so the pulse's lines and the trace together stay under
  // 110 lines.
  ReportRecordBuilder shortRecord(400);
  const DrawnStrip cut = Draw(shortRecord, StripAt(300), StripChannel::First);
  EXPECT_LT(cut.canvas->lines.size(), 110u) << "a strip at the record's end draws the samples there are";
}

// Beats every 100 samples from 300, drawn from 250, put the first beat 50 samples in; px is dots
// per sample at 25 mm/s and 128 samples a second, so the i-th letter's x is 295 + (50 + 100 i) px,
// less 10.
TEST(ReportStrip, BeatLettersAndFiguresOnTheSecondChannel) {
  ReportRecordBuilder b(3000);
  b.beats("NNVNSNP", 300, 100);
  const DrawnStrip drawn = Draw(b, StripAt(250), StripChannel::Second);
  const double px = 25 * ContextAt(300).geometry.PrintDotsPerMmX / 128;
  const auto letters = drawn.Letters();
  ASSERT_EQ(letters.size(), 7u);
  const QString expected = "NNVNSNP";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(letters[i]->text, expected[static_cast<qsizetype>(i)]);
    EXPECT_EQ(letters[i]->x, static_cast<int>(295 + (50 + 100 * i) * px - 10));
    // 2 × 600 − 900 + 20 gives y 320, 20 dots below the top of the first band.
    EXPECT_EQ(letters[i]->y, 2 * kSecondBand.top - kSecondBand.bottom + 20) << "at the top of the first channel";
    // Only V and S print bold; N and P do not.
    EXPECT_EQ(letters[i]->font.bold, letters[i]->text == "V" || letters[i]->text == "S");
    EXPECT_EQ(letters[i]->font.size, 8);
  }
  // 100 samples: 780 ms and 76 bpm between every two beats, centred between them.
  int rrTexts = 0, hrTexts = 0;
  const int h = letters[0]->height;
  const double dY = ContextAt(300).geometry.PrintDotsPerMmY;
  for (const auto& t : drawn.canvas->texts) {
    // Seven beats give six intervals; 100 samples × 7.8 ms is 780, and 60 × 128 / 100 = 76.8
    // prints as 76.
    if (t.text == "780") {
      ++rrTexts;
      EXPECT_EQ(t.y, static_cast<int>(kSecondBand.bottom - 3 * h - dY));
    }
    if (t.text == "76") {
      ++hrTexts;
      EXPECT_EQ(t.y, static_cast<int>(kSecondBand.bottom - 2 * h + dY));
    }
  }
  EXPECT_EQ(rrTexts, 6);
  EXPECT_EQ(hrTexts, 6);
  // x0 and x1 are the x positions of the first two beats, and the first RR text must be centred
  // between them.
  const int x0 = static_cast<int>(295 + 50 * px), x1 = static_cast<int>(295 + 150 * px);
  const auto* firstRr = drawn.canvas->Find("780");
  EXPECT_EQ(firstRr->x, (x1 - x0 - firstRr->width) / 2 + x0);
  const auto* bpm = drawn.canvas->Find("bpm");
  const auto* ms = drawn.canvas->Find("ms");
  ASSERT_TRUE(bpm && ms) << "units at the first beat";
  // bpm is placed 2 mm in from the band's left edge, measured with the vertical dots per
  // millimetre.
  EXPECT_EQ(bpm->x, static_cast<int>(295 + 2 * dY));
}

// Letters and figures print at size 8 at 25 mm/s and at size 6 at 10 mm/s.
TEST(ReportStrip, FigureSizeFollowsTheSpeed) {
  ReportRecordBuilder b(5000);
  b.beats("NNNN", 300, 100);
  for (auto [speed, size] : {std::pair{25, 8}, std::pair{10, 6}}) {
    const DrawnStrip drawn = Draw(b, StripAt(250, speed), StripChannel::Second);
    ASSERT_FALSE(drawn.Letters().empty());
    EXPECT_EQ(drawn.Letters()[0]->font.size, size) << speed;
    EXPECT_EQ(drawn.canvas->Find("780")->font.size, size) << speed;
  }
}

// Drawn from 298, the first beat at 300 falls 2 samples in; it gets a vertical tick at 295 + 2 px
// but no letter, while the beat at 400 is lettered.
TEST(ReportStrip, ABeatAtTheLeftEdgeGetsItsTickButNoLetter) {
  ReportRecordBuilder b(3000);
  b.beats("NN", 300, 100);
  const DrawnStrip drawn = Draw(b, StripAt(298), StripChannel::Second);
  ASSERT_EQ(drawn.Letters().size(), 1u) << "only the second beat is lettered";
  const double px = 25 * ContextAt(300).geometry.PrintDotsPerMmX / 128;
  const int firstX = static_cast<int>(295 + 2 * px);
  bool tick = false;
  for (const auto& line : drawn.canvas->lines) tick |= line.from.x() == firstX && line.to.x() == firstX;
  EXPECT_TRUE(tick);
}

// At 10 mm/s a MarkIndex of 400 puts the mark 400 samples from the left edge; the length text
// starts within a dot of that x, and the mark is one ellipse of pen width 5 centred on y 600.
TEST(ReportStrip, EventLengthAndMark) {
  ReportRecordBuilder b(3000);
  b.beats("NNNN", 300, 100);
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    ReportStrip strip = StripAt(250, 10);
    strip.EventValue = 2;
    strip.MarkIndex = 400;
    const DrawnStrip drawn = Draw(b, strip, StripChannel::Second, language);
    const auto* length = drawn.canvas->Find(language == ReportLanguage::English ? "lenght 2 [s]" : "дължина 2 [s]");
    ASSERT_TRUE(length);
    const int markX = static_cast<int>(295 + 400 * (10 * ContextAt(300).geometry.PrintDotsPerMmX / 128));
    EXPECT_NEAR(length->x, markX, 1);
    ASSERT_EQ(drawn.canvas->ellipses.size(), 1u);
    EXPECT_EQ(drawn.canvas->ellipses[0].penWidth, 5);
    EXPECT_NEAR(drawn.canvas->ellipses[0].bounds.center().y(), kSecondBand.top, 1) << "on the channels' boundary";
  }
  // With EventValue at its default no length text appears, yet the ellipse is still drawn.
  ReportStrip noLength = StripAt(250);
  const DrawnStrip drawn = Draw(b, noLength, StripChannel::Second);
  EXPECT_FALSE(drawn.canvas->FindStarting("дължина"));
  EXPECT_EQ(drawn.canvas->ellipses.size(), 1u) << "the mark is drawn without a length";
}

// 700 samples drawn from 450 leave 250, which hold only the beats at 500 and 600;
// StripHeartRateText gives "-" for an interval of 0 and 76 for one of 100 samples.
TEST(ReportStrip, NoFiguresReadPastTheRecordEnd) {
  ReportRecordBuilder b(700);
  b.beats("NNNN", 300, 100);
  const DrawnStrip drawn = Draw(b, StripAt(450), StripChannel::Second);
  EXPECT_EQ(drawn.Letters().size(), 2u) << "the walk ends with the record";
  EXPECT_EQ(StripHeartRateText(0), "-");
  EXPECT_EQ(StripHeartRateText(100), "76");
}
