// The time bar: the night band's pictures for records starting before and after 19:59, and the
// record's length label.
#include "ecganalysis/review/TimeBar.h"
#include "ecganalysis/engine/AnalysisEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace zeph::ecganalysis;

namespace {

// A record of `samples` starting at hh:mm, opened by the engine: its night band as the open leaves it.
AnalysisEngineState Opened(std::int32_t samples, std::uint8_t hour, std::uint8_t minute) {
  // Every sample is 128 except bytes 4 and 5, which carry the start hour and minute that the night
  // band is derived from. The same buffer serves both channels.
  std::vector<std::uint8_t> ch(samples, 128);
  ch[4] = hour;
  ch[5] = minute;
  AnalysisEngineState state;
  BiquadFilter filter;
  AnalysisEngine engine(state, filter);
  RecordOptions options;
  // This row width of 1000 is the bar width that the layout check at the end of the first test
  // relies on.
  options.rowWidth = 1000;
  // The expectation runs inside the helper, and the state is returned even when the open fails, so
  // a failure shows up here first.
  EXPECT_TRUE(engine.OpenFromBuffers(ch, ch, options).ok);
  return state;
}

}  // namespace

TEST(NightBand, ARecordStartingAfterEightInTheEveningStartsInsideTheNight) {
  const AnalysisEngineState s = Opened(11000000, 21, 30);  // 23.8 hours
  // 19:59 lies 91 minutes before 21:30. At 128 samples a second that is 91 × 60 × 128 = 698880
  // samples before sample 0.
  EXPECT_EQ(s.NightStartSample, -(60 + 31) * 60 * 128) << "19:59 on the record's clock, 1 h 31 min before the start";
  EXPECT_EQ(s.NightEndSample - s.NightStartSample, 12 * 3600 * 128) << "twelve hours on the record's clock";
  // The last argument is the morning picture's width in pixels, 40 here and 10 in the next test.
  const NightBandLayout layout = LayoutNightBand(s.N, s.SamplesPerRowPixel, s.NightStartSample, s.NightEndSample, 40);
  EXPECT_EQ(layout.widths[0], 0);
  EXPECT_EQ(layout.widths[1], static_cast<int>((layout.nightEndSample - 0) / s.SamplesPerRowPixel))
      << "the night picture runs from the record's start";
  for (int w : layout.widths) EXPECT_GE(w, 0);
  EXPECT_EQ(layout.shown, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(layout.lefts[2], layout.widths[0] + layout.widths[1]);
  EXPECT_LE(layout.lefts[3] + layout.widths[3], 1000 + 1) << "the four pictures fit the bar";
}

TEST(NightBand, PicturesForRecordsEndingBeforeInAndAfterTheNight) {
  struct Case {
    const char* what;
    std::int64_t length;
    std::int32_t start, end;
    std::array<bool, 4> shown;
    std::array<int, 4> widths;
    std::int32_t storedEnd;
  };
  // 100 samples per pixel, a morning picture of 10 pixels.
  const Case cases[] = {
      {"ends before the evening", 50000, 60000, 5598461, {true, false, false, false}, {500, 0, 0, 0}, 50000},
      {"ends in the night", 100000, 40000, 100000, {true, true, false, false}, {400, 600, 0, 0}, 100000},
      {"night inside", 100000, 20000, 70000, {true, true, true, true}, {200, 490, 10, 300}, 69000},
      {"starts in the night", 100000, -30000, 70000, {true, true, true, true}, {0, 690, 10, 300}, 69000},
  };
  for (const Case& c : cases) {
    // Trace of "night inside": 20000 / 100 gives the evening picture 200 pixels. The morning's 10
    // pixels take 1000 samples off the night, whose end is stored as 69000, so the night gets 490
    // pixels. The remaining 30000 samples give 300. When the record ends first, the stored end is
    // the record's length and the later pictures are not shown.
    const NightBandLayout layout = LayoutNightBand(c.length, 100, c.start, c.end, 10);
    EXPECT_EQ(layout.shown, c.shown) << c.what;
    EXPECT_EQ(layout.widths, c.widths) << c.what;
    EXPECT_EQ(layout.nightEndSample, c.storedEnd) << c.what;
  }
}

TEST(TimeBarTexts, LengthLabelAndHourRuler) {
  // Minutes are not zero-padded: 7 stays "7".
  EXPECT_EQ(DurationLabel(23, 7), "23:7");
  EXPECT_EQ(DurationLabel(0, 30), "0:30");
  QImage ruler(240, 20, QImage::Format_RGB32);
  ruler.fill(Qt::white);
  QPainter painter(&ruler);
  PaintHourRuler(painter, ruler.size(), {{0, 22}, {80, 23}, {160, 0}});
  painter.end();
  // Row 3 lies above the band the ruler draws in, so only the hour line at x 80 changes colour at
  // mid-height.
  EXPECT_EQ(ruler.pixelColor(80, 10), QColor(0, 0, 128)) << "the second hour's line";
  EXPECT_EQ(ruler.pixelColor(60, 3), QColor(Qt::white)) << "above the ruler's band";
}
