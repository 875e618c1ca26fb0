// The printed strips at their stated gain, measured on the printed page: a 1 mV and a 2 mV square wave
// stand as high as one and two of the strip's calibration pulses, at the printers' resolutions, no
// trace runs over the beat letters, the event's length or the RR and heart-rate figures, and the
// heading that states the speed and the gain stands over the strip.
#include "ReportFixtures.h"

#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportStripPages.h"
#include "support/core/PageMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zeph::ecganalysis;
using zeph::platform::ImagePageSink;
using zeph::platform::PageMetrics;
using zeph::platform::RecordingPageSink;
using zeph::test::A4At;
using zeph::test::ContextAt;
using zeph::test::ReportRecordBuilder;

namespace {

constexpr std::int64_t kR = 5000;

// Black ink: the trace and the pulse, not the light grid the tests print on.
bool IsBlack(QRgb pixel) { return qGray(pixel) < 40; }

// A print-marked NN beat at kR ("Selected area", 25 mm/s), or one that begins a VES bigeminy (10 mm/s,
// with its length), among beats every 100 samples; both channels then take the waves given.
ReportRecordBuilder RecordWith(bool bigeminy, const std::function<std::uint8_t(std::int64_t)>& channel1,
                               const std::function<std::uint8_t(std::int64_t)>& channel2) {
  ReportRecordBuilder b(20000);
  b.beats(std::string(190, 'N'), 200, 100);
  b.printMark(kR, kReasonBeat);
  if (bigeminy) b.record(kR + 1, kVBigeminy, 1282);
  for (std::size_t i = 0; i < b.channel1.size(); ++i) {
    b.channel1[i] = channel1(static_cast<std::int64_t>(i));
    b.channel2[i] = channel2(static_cast<std::int64_t>(i));
  }
  return b;
}

// A square wave of `units` on 100, each level held for half a second.
std::function<std::uint8_t(std::int64_t)> SquareWave(int units) {
  return [units](std::int64_t i) { return static_cast<std::uint8_t>((i / 64) % 2 == 1 ? 100 + units : 100); };
}

struct PrintedPage {
  QImage image;
  std::unique_ptr<RecordingPageSink> recordings;
  ReportContext context;
  const zeph::platform::RecordingPageCanvas& Recording() const { return recordings->Page(0); }
};

// The first strip page of the record, printed on a light grid, as dots and as its recording.
PrintedPage PrintFirstStripPage(const ReportRecordBuilder& builder, const PageMetrics& metrics,
                                ReportLanguage language = ReportLanguage::Bulgarian) {
  ReportRecordBuilder b = builder;
  PrintedPage page;
  page.context = ContextAt(300, language);
  page.context.geometry = SetupPrinterMetrics(metrics);
  page.context.grid.level = {230, 215, 200};
  const ReportRecord record = b.Record();
  const std::vector<ReportStrip> strips = CollectReportStrips(page.context, record, true, true);
  EXPECT_FALSE(strips.empty());
  ImagePageSink images(metrics);
  page.recordings = std::make_unique<RecordingPageSink>(metrics);
  ReportContext imageContext = page.context, recordingContext = page.context;
  EXPECT_TRUE(PrintStripPage(images, imageContext, record, strips));
  EXPECT_TRUE(PrintStripPage(*page.recordings, recordingContext, record, strips));
  page.image = images.Pages().front();
  return page;
}

// The two bands of a page's strip (0 the first), as the page lays them out.
std::pair<ReportRect, ReportRect> StripBands(const ReportGeometry& g, int strip) {
  const int gap = g.MmX(10);
  const int stripH = static_cast<int>((g.PrintPageHeight - g.ReportTopMargin - g.ReportBottomMargin - 2 * gap) / 3 -
                                      g.PrintDotsPerMmY);
  const int y0 = gap / 2 + g.ReportTopMargin + strip * (stripH + gap), y1 = y0 + stripH;
  return {{g.ReportLeftMargin, y0, g.Right(), y1 - stripH / 2}, {g.ReportLeftMargin, y0 + stripH / 2, g.Right(), y1}};
}

std::pair<ReportRect, ReportRect> FirstStripBands(const ReportGeometry& g) { return StripBands(g, 0); }

// The height of a band's calibration pulse, between the rows of its top and of its base line.
int PulseHeight(const QImage& page, const ReportGeometry& g, const ReportRect& band) {
  const double dY = g.PrintDotsPerMmY;
  const int cx = static_cast<int>(band.left - 8 * dY), inset = 4;
  const QRect base(cx + inset, band.top, static_cast<int>(2 * dY) - 2 * inset, band.Height());
  const QRect top(static_cast<int>(cx + 2 * dY) + inset, band.top, static_cast<int>(2 * dY) - 2 * inset, band.Height());
  const std::vector<int> baseRows = zeph::test::LevelRows(page, base, IsBlack);
  const std::vector<int> topRows = zeph::test::LevelRows(page, top, IsBlack);
  if (baseRows.empty() || topRows.empty()) return -1;
  return baseRows.back() - topRows.back();  // the text over the pulse lies above its top
}

// The two levels of a square wave over two of its periods (50 mm at 25 mm/s, each level half of it) from
// 10 mm into a band: the first two rows under the strip's frame that the trace covers (the line under the
// RR figures lies below them).
int WaveHeight(const QImage& page, const ReportGeometry& g, const ReportRect& band) {
  const int frame = 5;
  const QRect periods(band.left + g.MmX(10), band.top + frame, g.MmX(50), band.Height() - frame);
  const std::vector<int> levels = zeph::test::LevelRows(page, periods, IsBlack);
  return levels.size() >= 2 ? levels[1] - levels[0] : -1;
}

}  // namespace

// Channel 1 holds a 1 mV wave (54 units, 53.5 to the millivolt), channel 2 a 2 mV one (107 units): on an
// A4 page at 300 and 600 dpi, upright and across, each stands as high as one and two of its pulses,
// within a dot and a half for each pulse.
TEST(ReportStripGain, AOneAndATwoMillivoltWaveStandAsHighAsOneAndTwoPulses) {
  const ReportRecordBuilder b = RecordWith(false, SquareWave(54), SquareWave(107));
  for (const int dpi : {300, 600})
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(std::to_string(dpi) + (landscape ? " dpi across" : " dpi upright"));
      const PageMetrics metrics = A4At(dpi, landscape);
      const PrintedPage page = PrintFirstStripPage(b, metrics);
      ASSERT_TRUE(page.Recording().Find("5mm/mV")) << "the strip states its gain";
      const auto [first, second] = FirstStripBands(page.context.geometry);
      const int pulse1 = PulseHeight(page.image, page.context.geometry, first);
      const int pulse2 = PulseHeight(page.image, page.context.geometry, second);
      EXPECT_NEAR(pulse1, 5 * page.context.geometry.PrintDotsPerMmY, 1.5) << "5 mm";
      EXPECT_NEAR(WaveHeight(page.image, page.context.geometry, first), pulse1 * 54 / 53.5, 1.5);
      EXPECT_NEAR(WaveHeight(page.image, page.context.geometry, second), 2 * pulse2, 3) << "107 units are 2 mV, within two pulses' dot";
    }
}

// A wave over the whole range of the samples (channel 2's deep QRS troughs and more) on the strips of
// both speeds, the 10 mm/s one with the event's length: no dot of a trace falls on the letters over
// channel 1 or on the length and the figures under channel 2, also on a page across, whose bands are
// lower than the wave. The traces are found as what a flat record does not print.
TEST(ReportStripGain, NoTraceRunsOverTheLettersTheLengthOrTheFigures) {
  const auto fullRange = [](std::int64_t i) { return static_cast<std::uint8_t>((i / 32) % 2 == 1 ? 255 : 0); };
  const auto flat = [](std::int64_t) { return std::uint8_t{128}; };
  for (const bool bigeminy : {false, true})
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(std::string(bigeminy ? "10 mm/s" : "25 mm/s") + (landscape ? " across" : " upright"));
      const PageMetrics metrics = A4At(300, landscape);
      const PrintedPage waves = PrintFirstStripPage(RecordWith(bigeminy, fullRange, fullRange), metrics);
      const PrintedPage flats = PrintFirstStripPage(RecordWith(bigeminy, flat, flat), metrics);
      const auto [first, second] = FirstStripBands(waves.context.geometry);
      // The letters at the first band's top, the length and the figures at the second band's bottom.
      int lettersBottom = first.top, figuresTop = second.bottom;
      bool length = false;
      for (const auto& t : waves.Recording().texts) {
        if (t.x < first.left || t.y < first.top || t.y >= second.bottom) continue;
        if (t.y < first.top + first.Height() / 2) lettersBottom = std::max(lettersBottom, t.y + t.height);
        if (t.y > second.top + second.Height() / 2) figuresTop = std::min(figuresTop, t.y);
        length |= t.text.startsWith(QStringLiteral("дължина"));
      }
      ASSERT_GT(lettersBottom, first.top);
      ASSERT_LT(figuresTop, second.bottom);
      EXPECT_EQ(length, bigeminy);
      int traced = 0, overTexts = 0;
      for (int y = first.top; y < second.bottom; ++y)
        for (int x = first.left; x < first.right; ++x) {
          if (waves.image.pixel(x, y) == flats.image.pixel(x, y)) continue;
          ++traced;
          if (y < lettersBottom || y >= figuresTop) ++overTexts;
        }
      EXPECT_GT(traced, 0);
      EXPECT_EQ(overTexts, 0) << "letters end at " << lettersBottom << ", the figures begin at " << figuresTop;
    }
}

// A print-marked beat that begins a VES quadrigeminy prints two strips, the longest event name at
// 10 mm/s and "Selected area" at 25 mm/s. On a page upright and across (whose strip is 117 mm wide, less
// than where the gain stands on an upright page), in both languages, each heading stands over its strip:
// no dot of it right of the strip's end, and its texts one after the other, the speed and the gain
// among them.
TEST(ReportStripGain, TheHeadingStandsOverItsStrip) {
  ReportRecordBuilder b(20000);
  b.beats(std::string(190, 'N'), 200, 100);
  b.printMark(kR, kReasonBeat);
  b.record(kR + kSeriesOffset, kVQuadrigeminy, 1282);
  for (const ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English})
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(std::string(language == ReportLanguage::English ? "English" : "Bulgarian") +
                   (landscape ? ", across" : ", upright"));
      const PrintedPage page = PrintFirstStripPage(b, A4At(300, landscape), language);
      const ReportGeometry& g = page.context.geometry;
      for (const auto& [strip, speed] : {std::pair{0, "10mm/s"}, std::pair{1, "25mm/s"}}) {
        const ReportRect band = StripBands(g, strip).first;
        // The heading's rows: above the band's frame, up to a line of 10-point text and a millimetre.
        const QRect heading(0, band.top - g.MmY(6), page.image.width(), g.MmY(6) - 4);
        int inkRight = -1;
        for (int y = heading.top(); y <= heading.bottom(); ++y)
          for (int x = band.right + 1; x < page.image.width(); ++x)
            if (IsBlack(page.image.pixel(x, y))) inkRight = std::max(inkRight, x);
        EXPECT_EQ(inkRight, -1) << "strip " << strip << " ends at " << band.right;
        std::vector<const zeph::platform::PageText*> texts;
        for (const auto& t : page.Recording().texts)
          if (t.y + t.height <= band.top && t.y >= heading.top()) texts.push_back(&t);
        std::sort(texts.begin(), texts.end(), [](auto* l, auto* r) { return l->x < r->x; });
        ASSERT_EQ(texts.size(), 5u) << "the time, the rate, the name, the speed and the gain of strip " << strip;
        EXPECT_EQ(texts[3]->text, speed);
        EXPECT_EQ(texts[4]->text, "5mm/mV");
        EXPECT_GE(texts[0]->x, band.left);
        for (std::size_t i = 1; i < texts.size(); ++i)
          EXPECT_LT(texts[i - 1]->x + texts[i - 1]->width, texts[i]->x)
              << texts[i - 1]->text.toStdString() << " runs into " << texts[i]->text.toStdString();
        EXPECT_LE(texts[4]->x + texts[4]->width, band.right);
      }
    }
}
