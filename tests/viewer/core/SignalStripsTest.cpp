// The printed strip without any window: what it leaves in the view state for the routines that
// read it after a print, and the caption GR1 shows for it.
#include "support/core/PageMeasures.h"
#include "viewer/core/SignalStrips.h"
#include "viewer/core/StripPrintLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zeph::viewer {
namespace {

constexpr float kBasePixPerSample = 96.0f * 25.0f / (128.0f * 25.4f);

// Window `n` holds a channel of `samples` flat samples behind a header of `recorderKind`'s length
// whose time fields are the bytes 0x12 (day), 0x11 (month), 0x23 (hour), 0x45 (minute).
void PutChannel(GraphViewState& view, int n, char letter, int recorderKind, int samples) {
  std::vector<std::uint8_t> image = {std::uint8_t(letter), 0, 0x12, 0x11, 0x23, 0x45, 0, 'N'};
  image.resize(std::size_t(HeaderLength(recorderKind)));
  image.resize(image.size() + std::size_t(samples), 128);
  view.GrSamples[n] = image;
  view.GrBufferSize[n] = std::int32_t(image.size());
  view.GrBasePixPerSample[n] = kBasePixPerSample;
  view.GrOpen[n] = 1;
}

StripContext Context(int recorderKind) {
  StripContext context;
  context.render.recorderKind = recorderKind;
  return context;
}

const StripGeometry kPage{100, 500, 0, 2400, 300, 96.0f};

TEST(SignalStrips, ThePrintLeavesTheBandItPrintedInTheViewState) {
  const struct {
    int recorderKind;
    int speedCode;
    int printRight;
    int startHour, startMinute, startDay;
  } cases[] = {
      {2, 1, 2400, 0x23, 0x45, 0x12},   // ECG study: plain header bytes, 25 mm/s
      {2, -2, 2400, 0x23, 0x45, 0x12},  // 50 mm/s
      {1, 3, 7200, 23, 45, 12},         // multi-channel study: BCD, 5 mm/s stretches the strip
  };
  for (const auto& c : cases) {
    GraphViewState view;
    PutChannel(view, 2, 'E', c.recorderKind, 3000);
    view.GrSpeedCode[2] = c.speedCode;
    view.GrScrollPos[2] = 77;
    platform::Canvas canvas(QSize(2400, 700), Qt::white);
    DrawSignalStrips(view, canvas, 40, 2, kPage, Context(c.recorderKind));
    const int header = HeaderLength(c.recorderKind);
    EXPECT_EQ(view.WorkBuffer, view.GrSamples[2].data() + header) << c.speedCode;
    EXPECT_EQ(view.WorkBufferLength, 3000) << c.speedCode;
    EXPECT_EQ(view.CurScrollPos, 77u) << c.speedCode;
    EXPECT_EQ(view.CurSpeedCode, c.speedCode);
    EXPECT_EQ(view.PrintStartSample, 40) << c.speedCode;
    EXPECT_EQ(view.PrintRight, c.printRight) << c.speedCode;
    EXPECT_EQ(view.RecordStartHour, c.startHour) << c.speedCode;
    EXPECT_EQ(view.RecordStartMinute, c.startMinute) << c.speedCode;
    EXPECT_EQ(view.RecordStartDay, c.startDay) << c.speedCode;
    // In printer dots per sample, not the screen's pixels.
    EXPECT_FLOAT_EQ(view.CurPixPerSample, *StripDotsPerSample(kBasePixPerSample, 96.0f, 300, c.speedCode));
  }
}

TEST(SignalStrips, AStartBeyondTheChannelPrintsNothing) {
  GraphViewState view;
  PutChannel(view, 1, 'E', 2, 100);
  view.MixedMode = 0;
  platform::Canvas canvas(QSize(2400, 700), Qt::white);
  const QImage before = canvas.image();
  EXPECT_TRUE(DrawSignalStrips(view, canvas, 100, 1, kPage, Context(2)).empty());
  EXPECT_EQ(canvas.image(), before);
  EXPECT_EQ(view.PrintStartSample, 100);
}

TEST(SignalStrips, AWindowWithoutAChannelOrNumberPrintsNothing) {
  GraphViewState view;
  platform::Canvas canvas(QSize(2400, 700), Qt::white);
  for (int window : {0, 3, 5}) EXPECT_TRUE(DrawSignalStrips(view, canvas, 0, window, kPage, Context(2)).empty()) << window;
}

// The apnoea summary's event strip page, landscape A4 at 300 and 600 dpi in 8-point text: GR1's four
// bands (air flow, effort, SO2, ECG) stacked, then GR4's ECG alone below them; the channels run over
// their whole range (SO2 from 60 to 100 %) and the ECG keeps 128 samples a second beside the others'
// 32. No text stands on another or leaves its band, and the captions, the paper speed and the 1 mV
// step with its "1mV" stand above the trace's range.
TEST(SignalStrips, TextsStandApartInsideTheirBandsAndAboveTheTracesAt300And600Dpi) {
  for (int dpi : {300, 600}) {
    SCOPED_TRACE(dpi);
    GraphViewState view;
    const auto channel = [&](int n, char letter, std::uint8_t rateCode, int low, int high) {
      const int perSecond = 128 / (rateCode + 1);
      std::vector<std::uint8_t> image = {std::uint8_t(letter), rateCode, 0x07, 0x05, 0x22, 0x30};
      for (int i = 0; i < 600 * perSecond; ++i) image.push_back(std::uint8_t(low + (i * 7) % (high - low + 1)));
      view.GrSamples[n] = image;
      view.GrBufferSize[n] = std::int32_t(image.size());
      view.GrBasePixPerSample[n] = 96.0f * 25.0f / (32.0f * 25.4f);
      view.GrOpen[n] = 1;
      view.GrSpeedCode[n] = 4;  // 2 mm/s, as the summary prints
    };
    channel(1, 'A', 3, 0, 255);
    channel(2, 'B', 3, 0, 255);
    channel(3, 'S', 3, 60, 100);
    channel(4, 'E', 0, 0, 255);
    view.MixedMode = 1;
    view.MixedCount = 4;
    StripContext context = Context(1);
    context.render.sampleRate = 32;
    context.windowCaptions = {QString(), "Air Flow Graphic", "Respiratory Graphic", "Oxygen Saturation Graphic",
                              "ECG Graphic"};
    const int width = int(11.69 * dpi), height = int(8.27 * dpi), top = dpi * 4 / 3;
    platform::Canvas page(QSize(width, height), Qt::white);
    page.font.setPixelSize(8 * dpi / 72);
    StripGeometry g{top, (height - top) / 2 - 40, 0, width, dpi, 96.0f};
    std::vector<StripText> texts = DrawSignalStrips(view, page, 300, 1, g, context);
    g.top += g.bandHeight + 40;
    const auto ecg = DrawSignalStrips(view, page, 300, 4, g, context);
    texts.insert(texts.end(), ecg.begin(), ecg.end());

    for (const char* text : {"Air Flow Graphic", "Respiratory Graphic", "SO2 Graphic", "ECG1 Graphic", "ECG Graphic",
                             "2mm/s", "100%", "60%"})
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const StripText& t) { return t.text == text; })) << text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const StripText& t = texts[i];
      EXPECT_TRUE(t.frame.contains(t.box)) << t.text.toStdString() << " leaves its band";
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(t.box.intersects(texts[j].box)) << t.text.toStdString() << " on " << texts[j].text.toStdString();
    }
    // The trace's highest point in each band, in the middle of the page where no text stands, lies
    // below every caption and legend on the band's caption line.
    const QImage& picture = page.image();
    const auto highestTrace = [&](const StripText& t) {
      int highest = t.frame.bottom();
      for (int x = width / 3; x < 2 * width / 3; ++x)
        for (int y = t.frame.top(); y < highest; ++y)
          if (qGray(picture.pixel(x, y)) < 128) highest = y;
      return highest;
    };
    for (const StripText& t : texts) {
      if (t.box.top() != t.frame.top() + StripCaptionInset(t.box.height()) || t.text.isEmpty()) continue;
      EXPECT_GT(highestTrace(t), t.box.bottom()) << t.text.toStdString() << " stands over its trace";
    }
    // The 1 mV step and its "1mV" (one box, checked apart from the other texts above) stand in the top
    // band of each print, drawn in blue, above the trace.
    int steps = 0;
    for (const StripText& t : texts) {
      if (t.text != "1mV") continue;
      ++steps;
      EXPECT_GT(highestTrace(t), t.box.bottom()) << "the 1 mV step stands over its trace";
      int blue = 0;
      for (int y = t.box.top(); y <= t.box.bottom(); ++y)
        for (int x = t.box.left(); x <= t.box.right(); ++x) blue += (picture.pixel(x, y) | 0xff000000u) == qRgb(0, 0, 255);
      EXPECT_GT(blue, t.box.height()) << "the step is drawn in its box";
    }
    EXPECT_EQ(steps, 2);
  }
}

// A landscape A4 page at `dpi` in 8-point text, and the geometry of the first of two strips on it, as
// the apnoea summary's event page prints them.
struct StripPage {
  platform::Canvas page;
  StripGeometry geometry;

  explicit StripPage(int dpi) : page(QSize(int(11.69 * dpi), int(8.27 * dpi)), Qt::white) {
    page.font.setPixelSize(8 * dpi / 72);
    const int top = dpi * 4 / 3;
    geometry = {top, (page.height() - top) / 2 - 40, 0, page.width(), dpi, 96.0f};
  }
};

// Window `n` holds channel `letter` at 128 samples a second; an ECG ('E', 'C') of known levels: for its
// first 600 samples a square wave of 54 units (1 mV is 53.5) on 100, then one of 214 units (4 mV) on 20,
// each level held for 64 samples; another channel at 98.
void PutLevels(GraphViewState& view, int n, char letter) {
  PutChannel(view, n, letter, 2, 1600);
  for (int i = 0; i < 1600; ++i) {
    const bool high = (i / 64) % 2 == 1;
    const int level = letter != 'E' && letter != 'C' ? 98 : i < 600 ? (high ? 154 : 100) : (high ? 234 : 20);
    view.GrSamples[n][std::size_t(8 + i)] = std::uint8_t(level);
  }
}

// Every ECG band of a printed strip is drawn at one gain, that of the strip's one 1 mV step: a 1 mV
// square wave stands as high as the step in each ECG band and a 4 mV one equally high in all of them,
// in the band with the time axis, in the band that holds the step, in a band between and over another
// channel's band holding the step; at 300 and 600 dpi.
TEST(SignalStrips, EveryEcgBandOfAStripIsDrawnAtTheGainOfItsStep) {
  using test::IsDark;
  const std::vector<std::string> prints = {"ECSE", "CAES", "EC", "E"};  // a single letter: GR1 alone
  for (const int dpi : {300, 600})
    for (const std::string& letters : prints) {
      SCOPED_TRACE(letters + " at " + std::to_string(dpi) + " dpi");
      GraphViewState view;
      for (std::size_t i = 0; i < letters.size(); ++i) PutLevels(view, int(i) + 1, letters[i]);
      view.MixedMode = letters.size() > 1 ? 1 : 0;
      view.MixedCount = int(letters.size());
      StripPage sheet(dpi);
      const StripGeometry& g = sheet.geometry;
      const std::vector<StripText> texts = DrawSignalStrips(view, sheet.page, 0, 1, g, Context(2));
      const auto step = std::find_if(texts.begin(), texts.end(), [](const StripText& t) { return t.text == "1mV"; });
      ASSERT_NE(step, texts.end());
      const int stepHeight = test::LongestColumnRun(sheet.page.image(), step->box, test::IsPureBlue) - 1;
      const int oneMvEnd = int(600 * *StripDotsPerSample(kBasePixPerSample, 96.0f, dpi, 1));
      const std::vector<StripBand> bands = StripBands(g.top, g.bandHeight, int(letters.size()));
      std::set<int> fourMv;
      for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] != 'E' && letters[i] != 'C') continue;
        const int top = bands[i].bottom - bands[i].height;
        const QRect first(dpi, top, oneMvEnd - dpi - 60, bands[i].height);
        const QRect then(oneMvEnd + 60, top, g.pageWidth - oneMvEnd - 120, bands[i].height);
        const std::vector<int> oneMv = test::LevelRows(sheet.page.image(), first, IsDark);
        const std::vector<int> four = test::LevelRows(sheet.page.image(), then, IsDark);
        ASSERT_EQ(oneMv.size(), 2u) << "band " << i;
        ASSERT_EQ(four.size(), 2u) << "band " << i;
        EXPECT_NEAR(oneMv[1] - oneMv[0], stepHeight * 54 / EcgUnitsPerMv, 1.5) << "1 mV in band " << i << " against the step";
        fourMv.insert(four[1] - four[0]);
      }
      EXPECT_EQ(fourMv.size(), 1u) << "4 mV stands " << *fourMv.begin() << " to " << *fourMv.rbegin() << " dots high";
    }
}

// The SO2 labels stand on their levels at the left of the SO2 band, over the trace's range: a level
// trace under a label keeps every dot it has in the middle of the page, where no label stands, in an SO2
// strip of its own (black level lines) and in a mixed print (yellow ones), at 300 and 600 dpi.
TEST(SignalStrips, SO2LabelsKeepEveryDotOfTheTraceUnderThem) {
  for (const int dpi : {300, 600})
    for (const bool mixed : {true, false})
      for (const int level : {100, 90, 80, 70, 60}) {
        SCOPED_TRACE(std::to_string(dpi) + (mixed ? " dpi mixed, " : " dpi alone, ") + std::to_string(level) + " %");
        GraphViewState view;
        const std::string letters = mixed ? "ABSE" : "S";
        for (std::size_t i = 0; i < letters.size(); ++i) PutChannel(view, int(i) + 1, letters[i], 2, 1600);
        const int so2 = mixed ? 3 : 1;
        std::fill(view.GrSamples[so2].begin() + 8, view.GrSamples[so2].end(), std::uint8_t(level));
        view.MixedMode = mixed ? 1 : 0;
        view.MixedCount = int(letters.size());
        StripPage sheet(dpi);
        const std::vector<StripText> texts = DrawSignalStrips(view, sheet.page, 0, 1, sheet.geometry, Context(2));
        const auto label = std::find_if(texts.begin(), texts.end(),
                                        [&](const StripText& t) { return t.text == QString("%1%").arg(level); });
        ASSERT_NE(label, texts.end());
        const QImage& page = sheet.page.image();
        // The trace's rows: dark all along a stretch in the middle of the page, beside the label.
        std::vector<int> traceRows;
        for (int y = label->box.top(); y <= label->box.bottom(); ++y) {
          bool row = true;
          for (int x = page.width() / 2; x < page.width() / 2 + 40; ++x) row = row && test::IsDark(page.pixel(x, y));
          if (row) traceRows.push_back(y);
        }
        ASSERT_FALSE(traceRows.empty());
        for (int x = label->box.left(); x <= label->box.right(); ++x)
          for (const int y : traceRows) ASSERT_TRUE(test::IsDark(page.pixel(x, y))) << "the trace blanked at " << x << "," << y;
      }
}

TEST(SignalStrips, GrOneShowsTheMixedCaptionOrItsChannelCaption) {
  GraphViewState view;
  view.Gr1Caption = "ECG1 Graphic";
  EXPECT_EQ(StripPrintCaption(view, 1, 1), QString("ECG1 Graphic"));
  EXPECT_EQ(StripPrintCaption(view, 3, 1), QString("ECG1 Graphic"));
  view.MixedMode = 1;
  view.MixedCount = 3;
  EXPECT_EQ(StripPrintCaption(view, 1, 0), QString::fromUtf8("Апнеа графики"));
  EXPECT_EQ(StripPrintCaption(view, 1, 1), QString("Apnoea Graphics"));
  EXPECT_EQ(StripPrintCaption(view, 2, 1), std::nullopt);
  view.MixedCount = 1;
  EXPECT_EQ(StripPrintCaption(view, 1, 1), std::nullopt);
}

}  // namespace
}  // namespace zeph::viewer
