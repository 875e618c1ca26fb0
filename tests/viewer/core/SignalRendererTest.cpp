#include "RenderFixture.h"
#include "support/core/PageMeasures.h"
#include "viewer/core/SpeedCodes.h"

#include <gtest/gtest.h>

#include <set>

using namespace zeph::viewer;
using namespace zeph::viewer::test;
using namespace zeph::test;
using zeph::platform::Canvas;

namespace {

constexpr int Width = 400, Height = 255;
const float Base128 = BasePixelsPerSample(ScreenDpi, 128);

struct Window {
  GraphViewState view;
  Canvas canvas{QSize(Width, Height)};
  ScrollBarModel bar;
  PaintGeometry box{0, 0, Width, Height};
  RenderContext context = screenContext();

  void setup(int n) { SetupGraphWindow(view, canvas, box, bar, n, context); }
  void scrollTo(int n, int position) {
    bar.position = position;
    DrawSignalTrace(view, canvas, box, position, TraceMode::EraseFirst, n, context);
  }
};

}  // namespace

// An ECG window, and an SO2 window, whose percentages are written over its trace (its samples brought to
// 55 .. 100 %), scrolled by any step give the picture a fresh set-up draws there.
TEST(SignalRenderer, ScrollingGivesThePictureOfAFreshSetUpAtTheNewPosition) {
  const auto image = [](char letter, int samples) {
    std::vector<std::uint8_t> channel = channelImage(letter, samples);
    if (letter == 'S')
      for (std::size_t i = 8; i < channel.size(); ++i) channel[i] = std::uint8_t(55 + channel[i] / 5);
    return channel;
  };
  for (const char letter : {'E', 'S'}) {
    for (int speed : {SpeedCode50, SpeedCode25, SpeedCode2, SpeedCode05}) {
      const int samples = 40000;
      Window w;
      loadWindow(w.view, 2, image(letter, samples), Base128);
      w.view.GrSpeedCode[2] = speed;
      w.view.TraceColors[2] = Qt::red;
      w.view.GrScrollPos[2] = 1000;
      w.setup(2);
      ASSERT_EQ(w.bar.max, static_cast<int>(samples - Width / (2 * PixelsPerSample(Base128, speed))));
      // Forward, back, to the end of the range (half a window of data) and just before it, and back.
      for (int position : {1100, 1037, w.bar.max, w.bar.max - 7, 2000}) {
        w.scrollTo(2, position);
        Window fresh;
        loadWindow(fresh.view, 2, image(letter, samples), Base128);
        fresh.view.GrSpeedCode[2] = speed;
        fresh.view.TraceColors[2] = Qt::red;
        fresh.view.GrScrollPos[2] = static_cast<std::uint32_t>(position);
        fresh.setup(2);
        ASSERT_EQ(fresh.bar.position, position);
        EXPECT_EQ(differingPixels(w.canvas.image(), fresh.canvas.image(), {timeLabelRect(Height)}), 0)
            << letter << " speed " << speed << " position " << position;
        EXPECT_EQ(w.view.GrScrollPos[2], static_cast<std::uint32_t>(position));
      }
    }
  }
}

TEST(SignalRenderer, MixedViewScrollsAllBandsWithGr1) {
  auto make = [](Window& w, int position) {
    loadWindow(w.view, 1, channelImage('E', 5000), Base128);
    loadWindow(w.view, 3, channelImage('C', 3000, 8, 30), Base128);
    loadWindow(w.view, 4, channelImage('A', 6000), Base128);
    w.view.MixedMode = 1;
    w.view.MixedCount = 4;  // drifted above the open windows: three bands are drawn
    w.view.GrSpeedCode = {1, SpeedCode25, SpeedCode05, SpeedCode2, SpeedCode2};
    w.view.GrScrollPos[1] = static_cast<std::uint32_t>(position);
    w.setup(1);
  };
  Window w;
  make(w, 500);
  EXPECT_EQ(w.view.RenderScratch[3], w.view.VisibleSamples[1]);
  std::vector<QRect> labels;
  for (int bottom : {255, 170, 85}) {
    labels.push_back(timeLabelRect(bottom));
    labels.push_back(QRect(0, bottom - 85, 150, 30));  // band caption
  }
  for (int position : {640, 2950, 2990, 100}) {
    w.scrollTo(1, position);
    Window fresh;
    make(fresh, position);
    EXPECT_EQ(differingPixels(w.canvas.image(), fresh.canvas.image(), labels), 0) << "position " << position;
  }
  // Bands of 85 pixels: GR1's channel (E, drawn in its colour) lies in the bottom band.
  int bottomBand = 0, topBand = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 100; x < Width; ++x) {
      const QColor c = w.canvas.Pixel(x, y);
      if (c == QColor(0, 128, 192) || c == QColor(255, 127, 63)) (y >= 170 ? bottomBand : topBand) += 1;
    }
  EXPECT_GT(bottomBand, 0);
}

TEST(SignalRenderer, DrawingATraceTwiceLeavesThePaperAsItWas) {
  for (int speed : {SpeedCode50, SpeedCode2}) {
    Window w;
    loadWindow(w.view, 3, channelImage('S', 9000), Base128);
    w.view.GrSpeedCode[3] = speed;
    w.view.TraceColors[3] = Qt::red;  // the SO2 percentage lines must hand the trace its colour back
    w.setup(3);
    const QImage drawn = w.canvas.image().copy();
    DrawSignalTrace(w.view, w.canvas, w.box, w.bar.position, TraceMode::Draw, 3, w.context);
    EXPECT_GT(differingPixels(drawn, w.canvas.image()), 100);
    DrawSignalTrace(w.view, w.canvas, w.box, w.bar.position, TraceMode::Draw, 3, w.context);
    EXPECT_EQ(differingPixels(drawn, w.canvas.image()), 0);
  }
}

TEST(SignalRenderer, SampleLevelsSpanTheBand) {
  struct Case {
    char letter;
    std::uint8_t sample;
    int row;
    int speed = -5;  // 125 mm/s: a line segment per sample
  };
  // 255 units over 255 pixels; SO2 45 units above 60 over the same height (176 units per 1000 px).
  // At 2 mm/s, many samples to a column, every column stands on the level's row too.
  const Case cases[] = {{'E', 0, 255}, {'E', 255, 0}, {'E', 128, 127}, {'S', 60, 255}, {'S', 100, 28},
                        {'E', 128, 127, SpeedCode2}};
  for (const Case& c : cases) {
    GraphViewState view;
    std::vector<std::uint8_t> image(8 + 8000, c.sample);
    image[0] = static_cast<std::uint8_t>(c.letter);
    image[1] = 0;  // 128 samples a second, the study's rate
    loadWindow(view, 2, image, Base128);
    view.GrSpeedCode[2] = c.speed;
    Canvas canvas(QSize(Width, Height + 10));
    DrawSignalTrace(view, canvas, PaintGeometry{0, 0, Width, Height}, 0, TraceMode::Draw, 2, screenContext());
    for (int row = std::max(c.row - 1, 0); row <= c.row + 1; ++row) {
      const bool black = canvas.Pixel(300, row) == QColor(Qt::black) || canvas.Pixel(301, row) == QColor(Qt::black);
      EXPECT_EQ(black, row == c.row) << c.letter << int(c.sample) << " " << row;
    }
  }
}

TEST(SignalRenderer, NothingIsDrawnOrReadOutsideTheData) {
  struct Case {
    const char* what;
    int speed;
    int bufferSize;  // as recorded, against 8 + 300 bytes held
    int position;
    int boxHeight;
  };
  const Case cases[] = {
      {"scrolled past the end", SpeedCode25, 308, 400, Height},
      {"header only", SpeedCode25, 8, 0, Height},
      {"shorter than a header", SpeedCode25, 3, 0, Height},
      {"size above what is held", SpeedCode25, 5000, 0, Height},
      {"speed code outside the table", 0, 308, 0, Height},
      {"no height", SpeedCode25, 308, 0, 0},
  };
  for (const Case& c : cases) {
    GraphViewState view;
    loadWindow(view, 2, channelImage('E', 300), Base128);
    view.GrBufferSize[2] = c.bufferSize;
    view.GrSpeedCode[2] = c.speed;
    Canvas canvas(QSize(Width, Height));
    const QImage blank = canvas.image().copy();
    DrawSignalTrace(view, canvas, PaintGeometry{0, 0, Width, c.boxHeight}, c.position, TraceMode::EraseFirst, 2,
                    screenContext());
    if (c.bufferSize <= 308) {
      EXPECT_EQ(differingPixels(blank, canvas.image()), 0) << c.what;
    }
    EXPECT_GE(view.VisibleSamples[2], 0) << c.what;
  }
  GraphViewState view;  // a window number outside 1..4 draws nothing
  Canvas canvas(QSize(10, 10));
  EXPECT_FALSE(DrawSignalTrace(view, canvas, PaintGeometry{0, 0, 10, 10}, 0, TraceMode::Draw, 5, screenContext()));
}

// A channel that keeps 128 samples a second in a study shown at 32 (a multi-channel study's faster
// channel, whose windows get the pixels per sample of 32 a second) is drawn at its own time scale and
// labels its time at its own rate: the picture is the one of a study at 128.
TEST(SignalRenderer, AFasterChannelKeepsItsOwnTimeScaleAndClock) {
  const auto draw = [](float studyRate) {
    Window w;
    w.context.sampleRate = studyRate;
    loadWindow(w.view, 2, channelImage('E', 40000), BasePixelsPerSample(ScreenDpi, studyRate));
    w.view.GrScrollPos[2] = 128 * 100;  // 100 s in: 7:06:40, not 7:11:40
    w.setup(2);
    return w.canvas.image();
  };
  EXPECT_EQ(differingPixels(draw(128), draw(32)), 0);
}

// The apnoea view's mixed drawing of a study at 32 samples a second whose ECG keeps 128: the ECG band
// starts at the moment GR1 shows and keeps its own time scale, so a beat and an apnoea mark at one
// moment stand at one x in both bands.
TEST(SignalRenderer, TheMixedViewShowsAFasterChannelAtTheMomentOfGr1) {
  const auto spikeImage = [](char letter, std::uint8_t rateCode, int samples, int spikeAt) {
    std::vector<std::uint8_t> image(8 + std::size_t(samples), 100);
    image[0] = std::uint8_t(letter);
    image[1] = rateCode;
    image[8 + std::size_t(spikeAt)] = 200;
    return image;
  };
  Window w;
  w.context.sampleRate = 32;
  const float base32 = BasePixelsPerSample(ScreenDpi, 32);
  loadWindow(w.view, 1, spikeImage('A', 3, 4000, 1000), base32);   // 31.25 s in
  loadWindow(w.view, 4, spikeImage('E', 0, 16000, 4000), base32);  // the same moment at 128 a second
  w.view.MixedMode = 1;
  w.view.MixedCount = 2;
  w.view.GrSpeedCode[1] = SpeedCode25;
  std::vector<std::int32_t> marks(4000, 0);
  marks[1000] = 1;
  w.context.viewMode = ApnoeaViewMode;
  w.context.apnoeaMarks = marks;
  w.context.eventLeadIn = 100;
  w.view.GrScrollPos[1] = 900;
  w.setup(1);

  // Per band (GR1's at the bottom, the ECG's on top): the column of the trace's apex and the columns
  // of the red mark over the band's height.
  const auto band = [&](int top) {
    int apexX = -1, apexY = Height;
    std::vector<int> red;
    for (int x = 0; x < Width; ++x) {
      int redRows = 0;
      for (int y = top + 3; y < top + Height / 2 - 3; ++y) {
        const QColor c = w.canvas.Pixel(x, y);
        const bool isRed = c.red() > 150 && c.green() < 60;
        // The trace: dark, right of the texts and inside the window's border.
        if (!isRed && qGray(c.rgb()) < 150 && y < apexY && x > 200 && x < Width - 3) {
          apexY = y;
          apexX = x;
        }
        redRows += isRed;
      }
      if (redRows > 20) red.push_back(x);  // a dotted line over the band's trace
    }
    return std::pair(apexX, red);
  };
  const auto [gr1Apex, gr1Marks] = band(Height / 2 + 1);
  const auto [ecgApex, ecgMarks] = band(0);
  const float px = PixelsPerSample(base32, SpeedCode25);
  EXPECT_NEAR(gr1Apex, 101 * px, 2);  // sample 100 of the window, drawn one step on
  // Within one sample of GR1's channel (a sample's step is drawn after it).
  EXPECT_NEAR(ecgApex, gr1Apex, px) << "the ECG's beat at the moment of GR1's";
  ASSERT_EQ(gr1Marks.size(), 1u);
  ASSERT_EQ(ecgMarks.size(), 1u);
  EXPECT_NEAR(ecgMarks[0], gr1Marks[0], px);
  EXPECT_NEAR(gr1Marks[0], gr1Apex, 1);
  EXPECT_EQ(w.view.GrPixPerSample[1], px) << "GR1 keeps the time scale of its own channel";
  EXPECT_EQ(w.view.CurPixPerSample, px);
}

TEST(SignalRenderer, TimeLabelCountsFromTheRecordStart) {
  struct Case {
    std::uint32_t sample;
    double rate;
    int hour, minute;
    const char* text;
  };
  const Case cases[] = {
      {0, 128, 7, 5, "7:05:00  "},
      {9 * 128 + 127, 128, 7, 5, "7:05:09  "},
      {90 * 32, 32, 23, 59, "0:00:30  "},
      {3u * 86400 * 128 + 61 * 128, 128, 23, 59, "0:00:01  "},  // three days on: the hour wraps every day
      {100, 0, 12, 0, "12:00:00  "},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeLabel(c.sample, c.rate, c.hour, c.minute), c.text);

  GraphViewState view;  // a multi-channel header holds its start in BCD
  std::vector<std::uint8_t> image(6 + 100, 128);
  image[0] = 'T';
  image[4] = 0x23;
  image[5] = 0x59;
  loadWindow(view, 1, image, Base128);
  Canvas canvas(QSize(50, 50));
  RenderContext context = screenContext();
  context.recorderKind = 1;
  DrawSignalTrace(view, canvas, PaintGeometry{0, 0, 50, 50}, 0, TraceMode::Draw, 1, context);
  EXPECT_EQ(view.RecordStartHour, 23);
  EXPECT_EQ(view.RecordStartMinute, 59);
  EXPECT_EQ(view.WorkBufferLength, 100);
  EXPECT_EQ(view.WorkBuffer, view.GrSamples[1].data() + 6);
}

TEST(SignalRenderer, ApnoeaMarksShowAsRedLinesOverTheBand) {
  Window w;
  loadWindow(w.view, 1, channelImage('A', 2000), Base128);
  w.view.GrSpeedCode[1] = SpeedCode25;
  std::vector<std::int32_t> marks(1500, 0);
  marks[1010] = marks[1100] = 1;
  w.context.viewMode = ApnoeaViewMode;
  w.context.apnoeaMarks = marks;
  w.context.eventLeadIn = 10;
  w.view.GrScrollPos[1] = 1000;
  w.setup(1);
  // Columns holding a dotted red line over the band height, and red pixels anywhere.
  auto redColumns = [&] {
    int columns = 0, pixels = 0;
    for (int x = 0; x < Width; ++x) {
      int rows = 0;
      for (int y = 0; y < Height; ++y) rows += w.canvas.Pixel(x, y).red() > 150 && w.canvas.Pixel(x, y).green() < 60;
      columns += rows > 60;
      pixels += rows;
    }
    return std::pair(columns, pixels);
  };
  const auto [columns, pixels] = redColumns();
  EXPECT_EQ(columns, 2);
  EXPECT_GT(pixels, 2 * 100 + 9);  // with the arrow at the lead-in sample
  w.scrollTo(1, 1600);  // beyond the marks: they vanish with the old trace
  EXPECT_EQ(redColumns(), std::pair(0, 0));
}

namespace {

// A flat trace at 128 (row 127 of a 255-pixel band) with a one-sample R peak of 250 (row 5) at x 180
// and a one-sample S trough of 5 (row 250) at x 270, at px pixels per sample.
std::vector<std::uint8_t> spikeChannel(float px) {
  std::vector<std::uint8_t> image = channelImage('E', 4000);
  std::fill(image.begin() + 8, image.end(), std::uint8_t{128});
  image[8 + static_cast<std::size_t>(std::lround(180 / px))] = 250;
  image[8 + static_cast<std::size_t>(std::lround(270 / px))] = 5;
  return image;
}

// The black pixels of a picture right of the time label: their rows' range and how many 8-connected
// pieces they form.
struct TracePixels {
  int top = Height, bottom = -1, pieces = 0;
};

TracePixels tracePixels(const Canvas& canvas) {
  const int left = 100, width = Width - left, height = canvas.height();
  std::vector<char> black(static_cast<std::size_t>(width * height));
  auto at = [&](int x, int y) -> char& { return black[static_cast<std::size_t>(y * width + x - left)]; };
  TracePixels t;
  for (int y = 0; y < height; ++y)
    for (int x = left; x < Width; ++x)
      if ((at(x, y) = canvas.Pixel(x, y) == QColor(Qt::black))) {
        t.top = std::min(t.top, y);
        t.bottom = std::max(t.bottom, y);
      }
  std::vector<QPoint> todo;
  for (int y = 0; y < height; ++y)
    for (int x = left; x < Width; ++x) {
      if (!at(x, y)) continue;
      ++t.pieces;
      todo.push_back({x, y});
      at(x, y) = 0;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = p.x() + dx, ny = p.y() + dy;
            if (nx < left || nx >= Width || ny < 0 || ny >= height || !at(nx, ny)) continue;
            at(nx, ny) = 0;
            todo.push_back({nx, ny});
          }
      }
    }
  return t;
}

}  // namespace

// A one-sample R peak and S trough are drawn from the baseline out to their own rows and back, as one
// line, whether a sample spans a third of a pixel, about one pixel (25 and 50 mm/s on a 96-dpi screen at
// 128 samples a second) or three pixels.
TEST(SignalRenderer, ANarrowPeakIsDrawnToItsApexAsOneConnectedLine) {
  for (const float px : {1.0f / 3, Base128, 1.0f, 2 * Base128, 3.0f}) {
    GraphViewState view;
    loadWindow(view, 2, spikeChannel(px), px);
    Canvas canvas(QSize(Width, Height + 10));
    canvas.pen.mode = zeph::platform::PenMode::NotXor;  // as the window draws its trace
    DrawSignalTrace(view, canvas, PaintGeometry{0, 0, Width, Height}, 0, TraceMode::Draw, 2, screenContext());
    const TracePixels t = tracePixels(canvas);
    EXPECT_EQ(t.top, 5) << "the R peak's row, px " << px;
    EXPECT_EQ(t.bottom, 250) << "the S trough's row, px " << px;
    EXPECT_EQ(t.pieces, 1) << "px " << px;
  }
}

// A pass flips each pixel its trace and marks cover once: drawn in not-XOR mode on white paper it gives
// the picture the same pass paints in copy mode, and drawn again it leaves the paper white.
TEST(SignalRenderer, APassFlipsEveryPixelItCoversOnce) {
  std::vector<std::int32_t> marks(9000, 0);
  marks[1010] = marks[1100] = marks[1400] = 1;
  for (const bool apnoea : {false, true})
    for (const int speed : {1, 2, 3, 4, 5, -2, -3, -4, -5}) {
      const auto draw = [&](Canvas& canvas) {
        GraphViewState view;
        loadWindow(view, 1, channelImage('E', 9000), Base128);
        view.GrSpeedCode[1] = speed;
        view.GrScrollPos[1] = 1000;
        RenderContext context = screenContext();
        if (apnoea) {
          context.viewMode = ApnoeaViewMode;
          context.apnoeaMarks = marks;
          context.eventLeadIn = 10;  // the arrow at sample 1010
        }
        canvas.pen.color = Qt::red;  // the trace in the marks' colour: where they cross, copy mode agrees
        DrawSignalTrace(view, canvas, PaintGeometry{0, 0, Width, Height}, 1000, TraceMode::Draw, 1, context);
      };
      Canvas painted(QSize(Width, Height)), flipped(QSize(Width, Height));
      const QImage paper = flipped.image().copy();
      draw(painted);
      flipped.pen.mode = zeph::platform::PenMode::NotXor;
      draw(flipped);
      EXPECT_GT(differingPixels(paper, flipped.image(), {timeLabelRect(Height)}), 300) << speed;
      EXPECT_EQ(differingPixels(painted.image(), flipped.image(), {timeLabelRect(Height)}), 0)
          << "speed " << speed << (apnoea ? ", apnoea view" : "");
      draw(flipped);
      EXPECT_EQ(differingPixels(paper, flipped.image(), {timeLabelRect(Height)}), 0) << speed;
    }
}

namespace {

// The boxes of the texts and marks written on the paper of `image` inside its black border: its pixels
// of pure blue (band captions, the 1 mV step and its "1mV") and pure black (time labels, SO2
// percentages), gathered into groups of pixels at most `reach` apart, each group's bounding box.
std::vector<QRect> inkBoxes(const QImage& image, int reach) {
  const QRgb blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
  std::vector<QRect> boxes;
  std::vector<char> seen(std::size_t(image.width()) * std::size_t(image.height()), 0);
  auto ink = [&](int x, int y) {
    if (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2) return false;
    const QRgb p = image.pixel(x, y) | 0xff000000u;
    return p == blue || p == black;
  };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (seen[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] || !ink(x, y)) continue;
      QRect box(x, y, 1, 1);
      std::vector<QPoint> open{{x, y}};
      seen[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = 1;
      while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        box |= QRect(p, QSize(1, 1));
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = p.x() + dx, ny = p.y() + dy;
            if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
            char& s = seen[std::size_t(ny) * std::size_t(image.width()) + std::size_t(nx)];
            if (s || !ink(nx, ny)) continue;
            s = 1;
            open.emplace_back(nx, ny);
          }
      }
      boxes.push_back(box);
    }
  return boxes;
}

}  // namespace

// GR1's mixed view as the apnoea summary shows it (ECG on top, SO2, breath effort and air flow) in
// GR1's sizes at 1x and 1.5x (where the SO2 percentages stand in two columns): no trace runs over a
// band's caption ("Ch 1", "SO2 Graphic"), a time label, the 1 mV step or its "1mV", nor does an apnoea
// event's line; the texts and the step stand apart. The SO2 percentages ("100%") stand on their levels
// over the SO2 trace's range, which runs on under them (SO2LabelsKeepEveryPixelOfTheTraceUnderThem).
// The traces and lines are what a second drawing removes; the texts and the step what stays.
TEST(SignalRenderer, InTheMixedViewNoTraceRunsOverATextOrTheStep) {
  for (const QSize size : {QSize(1920, 560), QSize(1280, 280)}) {
    for (const int speed : {SpeedCode25, SpeedCode2}) {
      SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", speed " +
                   std::to_string(speed));
      GraphViewState view;
      Canvas canvas(size);
      ScrollBarModel bar;
      const PaintGeometry box{0, 0, size.width(), size.height()};
      RenderContext context = screenContext();
      std::vector<std::uint8_t> so2 = channelImage('S', 20000);
      for (std::size_t i = 8; i < so2.size(); ++i) so2[i] = std::uint8_t(95 + i % 4);  // 95 to 98 %
      loadWindow(view, 1, channelImage('A', 20000), Base128);
      loadWindow(view, 2, channelImage('B', 20000), Base128);
      loadWindow(view, 3, std::move(so2), Base128);
      loadWindow(view, 4, channelImage('E', 20000), Base128);
      view.MixedMode = 1;
      view.MixedCount = 4;
      view.GrSpeedCode = {1, speed, speed, speed, speed};
      // The apnoea summary's view: an event's lines, at its lead-in with the arrow.
      std::vector<std::int32_t> marks(20000, 0);
      marks[40] = marks[90] = 1;
      context.viewMode = ApnoeaViewMode;
      context.apnoeaMarks = marks;
      context.eventLeadIn = 40;
      SetupGraphWindow(view, canvas, box, bar, 1, context);
      const QImage drawn = canvas.image().copy();
      DrawSignalTrace(view, canvas, box, bar.position, TraceMode::Draw, 1, context);
      const QImage paper = canvas.image().copy();
      const std::vector<QRect> texts = inkBoxes(paper, 2);
      ASSERT_GE(texts.size(), 9u);  // four captions, four time labels, the step, five percentages
      // The SO2 band (the second from the top) shows its five percentages at its right.
      const int bandHeight = size.height() / 4;
      const QRect so2Right(size.width() - 120, bandHeight, 120, bandHeight);
      int traced = 0;
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
          if (drawn.pixel(x, y) == paper.pixel(x, y)) continue;
          ++traced;
          for (const QRect& text : texts)
            if (!so2Right.contains(text))
              ASSERT_FALSE(text.contains(x, y)) << "a trace at " << x << "," << y << " over the text at " << text.x()
                                                << "," << text.y() << " " << text.width() << " x " << text.height();
        }
      EXPECT_GT(traced, 1000);
      // The five percentages stand apart: five lines of words (a percentage's digits may stand apart from
      // each other).
      std::set<int> percentageLines;
      for (const QRect& t : texts)
        if (so2Right.contains(t) && t.width() > 10) percentageLines.insert(t.top());
      EXPECT_EQ(percentageLines.size(), 5u);
      // Words and the step (not the parts of a glyph the font leaves apart) stand apart.
      for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k)
          if (texts[i].width() > 10 && texts[k].width() > 10)
            EXPECT_FALSE(texts[i].intersects(texts[k])) << texts[i].x() << "," << texts[i].y() << " " << texts[i].width()
                                                      << " x " << texts[i].height() << " and " << texts[k].x() << ","
                                                      << texts[k].y() << " " << texts[k].width() << " x " << texts[k].height();
    }
  }
}

namespace {

// An ECG channel of known levels: for its first 1000 samples a square wave of 54 units (1 mV is 53.5) on
// 100, then one of 214 units (4 mV) on 20, each level held for 64 samples.
std::vector<std::uint8_t> millivoltChannel(char letter) {
  std::vector<std::uint8_t> image = channelImage(letter, 4000);
  for (std::size_t i = 0; i + 8 < image.size(); ++i) {
    const bool high = (i / 64) % 2 == 1;
    image[i + 8] = std::uint8_t(i < 1000 ? (high ? 154 : 100) : (high ? 234 : 20));
  }
  return image;
}

// What a second drawing removed from `drawn` to leave `paper`: the traces, black on white.
QImage tracesOf(const QImage& drawn, const QImage& paper) {
  QImage traces(drawn.size(), QImage::Format_RGB32);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      traces.setPixel(x, y, drawn.pixel(x, y) == paper.pixel(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  return traces;
}

// GR1's mixed view of the channels `letters` (GR1's at the bottom) drawn in a box of `size`: the picture
// with its traces and the one a second drawing left (the paper, its texts and the 1 mV step).
struct MixedPictures {
  QImage drawn, paper;
};

// How the view is drawn: at a paper speed, on a desktop whose scale makes a pixel of the window cover
// `screenPixels` pixels of the screen, as GR1's mixed view or (one channel) as a window of its own.
struct ViewSetting {
  int speed = SpeedCode25;
  float screenPixels = 1;
  bool mixed = true;
};

MixedPictures drawMixedView(const std::vector<std::vector<std::uint8_t>>& channels, QSize size,
                            const ViewSetting& setting = {}) {
  GraphViewState view;
  Canvas canvas(size);
  ScrollBarModel bar;
  const PaintGeometry box{0, 0, size.width(), size.height()};
  RenderContext context = screenContext();
  context.grid.screenPixels = setting.screenPixels;
  for (std::size_t i = 0; i < channels.size(); ++i) loadWindow(view, int(i) + 1, channels[i], Base128);
  view.MixedMode = setting.mixed ? 1 : 0;
  view.MixedCount = int(channels.size());
  view.GrSpeedCode.fill(setting.speed);
  SetupGraphWindow(view, canvas, box, bar, 1, context);
  MixedPictures pictures{canvas.image().copy(), {}};
  DrawSignalTrace(view, canvas, box, bar.position, TraceMode::Draw, 1, context);
  pictures.paper = canvas.image().copy();
  return pictures;
}

}  // namespace

// GR1's mixed view draws every ECG band at one gain, that of its one 1 mV step: a 1 mV square wave
// stands as high as the step in each ECG band, and a 4 mV one equally high in all of them, whether the
// step stands in an ECG band or over another channel, in bands of 250 pixels (1x) and of 150 (1.5x, a
// pixel of the window covering 1.5 of the screen).
TEST(SignalRenderer, EveryEcgBandOfTheMixedViewIsDrawnAtTheGainOfItsStep) {
  const std::vector<std::string> layouts = {"ECSE", "CAES", "EC"};
  for (const auto& [size, screenPixels] : {std::pair{QSize(1920, 1000), 1.0f}, std::pair{QSize(1280, 600), 1.5f}})
    for (const std::string& letters : layouts) {
      SCOPED_TRACE(letters + " in " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
      std::vector<std::vector<std::uint8_t>> channels;
      for (const char letter : letters)
        channels.push_back(letter == 'E' || letter == 'C' ? millivoltChannel(letter) : channelImage(letter, 4000));
      const MixedPictures pictures = drawMixedView(channels, size, {SpeedCode25, screenPixels});
      const QImage traces = tracesOf(pictures.drawn, pictures.paper);
      const int bands = int(letters.size()), bandHeight = size.height() / bands;
      const int step = LongestColumnRun(pictures.paper, QRect(0, 0, size.width(), bandHeight), IsPureBlue) - 1;
      ASSERT_GT(step, 15);
      const int oneMvEnd = int(1000 * PixelsPerSample(Base128, SpeedCode25));
      std::set<int> fourMv;
      for (int band = 0; band < bands; ++band) {
        if (letters[std::size_t(band)] != 'E' && letters[std::size_t(band)] != 'C') continue;
        const int top = (bands - 1 - band) * bandHeight;
        const std::vector<int> oneMv = LevelRows(traces, QRect(20, top, oneMvEnd - 40, bandHeight), IsDark);
        const std::vector<int> four = LevelRows(traces, QRect(oneMvEnd + 20, top, size.width() - oneMvEnd - 30, bandHeight), IsDark);
        ASSERT_EQ(oneMv.size(), 2u) << "band " << band;
        ASSERT_EQ(four.size(), 2u) << "band " << band;
        EXPECT_NEAR(oneMv[1] - oneMv[0], step * 54 / EcgUnitsPerMv, 1.5) << "1 mV in band " << band << " against the step";
        fourMv.insert(four[1] - four[0]);
      }
      EXPECT_EQ(fourMv.size(), 1u) << "4 mV stands " << *fourMv.begin() << " to " << *fourMv.rbegin() << " high";
    }
}

namespace {

// An ECG channel of a 1 mV square wave (54 units; 1 mV is 53.5) on a base that rises by one unit every
// `samplesPerBase` samples, from FirstBase on: each sample lies on the base or 54 units above it, so
// that every pixel column drawn shows the wave's whole height at its base.
constexpr int FirstBase = 40, Bases = 128;
std::vector<std::uint8_t> risingMillivoltChannel(int samplesPerBase) {
  std::vector<std::uint8_t> image = channelImage('E', Bases * samplesPerBase);
  for (int i = 0; i < Bases * samplesPerBase; ++i)
    image[8 + std::size_t(i)] = std::uint8_t(FirstBase + i / samplesPerBase + (i % 2 ? 54 : 0));
  return image;
}

// The pixels the traces take between rows `top` and `bottom` in the columns `from` .. `to`: the distance
// from the highest traced pixel to the lowest, -1 where nothing is traced.
int tracedHeight(const MixedPictures& p, int from, int to, int top, int bottom) {
  int highest = bottom + 1, lowest = top - 1;
  for (int x = from; x <= to; ++x)
    for (int y = top; y <= bottom; ++y)
      if (p.drawn.pixel(x, y) != p.paper.pixel(x, y)) {
        highest = std::min(highest, y);
        lowest = std::max(lowest, y);
      }
  return lowest >= highest ? lowest - highest : -1;
}

}  // namespace

// The 1 mV step of a graphic window falls short of the mV its ECG traces are drawn at by less than one
// pixel of the screen, as the step's truncation to whole pixels allows, on a desktop at 1x and at 1.5x
// (where a pixel of the window covers 1.5 of the screen): GR1's mixed view of the apnoea summary (the
// ECG in the top band, with the step), of two ECG channels, and an ECG window of its own, in boxes of
// many heights. The traces' mV is measured: the mean height of a 1 mV wave drawn on 128 bases.
TEST(SignalRenderer, TheStepFallsShortOfTheTracesMillivoltByLessThanAScreenPixel) {
  struct Desktop {
    float screenPixels;
    int width, mixedHeight, aloneHeight;  // GR1's box: in the apnoea summary, and a window of its own
  };
  const std::vector<std::string> layouts = {"ABSE", "EC", "E"};
  for (const Desktop desktop : {Desktop{1, 1920, 560, 900}, Desktop{1.5, 1280, 310, 600}})
    for (int more = 0; more < 40; more += 5)
      for (const std::string& letters : layouts) {
        const bool alone = letters.size() == 1;
        const QSize size(desktop.width, (alone ? desktop.aloneHeight : desktop.mixedHeight) + more);
        SCOPED_TRACE(letters + " in " + std::to_string(size.width()) + " x " + std::to_string(size.height()) + " at " +
                     std::to_string(desktop.screenPixels));
        // At 2 mm/s each base takes about 8 columns.
        const int samplesPerBase = 136;
        std::vector<std::vector<std::uint8_t>> channels;
        for (const char letter : letters) {
          channels.push_back(letter == 'E' ? risingMillivoltChannel(samplesPerBase) : channelImage(letter, 20000));
          if (letter == 'S') std::fill(channels.back().begin() + 8, channels.back().end(), std::uint8_t(95));
        }
        const MixedPictures pictures = drawMixedView(channels, size, {SpeedCode2, desktop.screenPixels, !alone});
        const int bands = int(letters.size()), bandHeight = size.height() / bands;
        // The ECG band ('E'): the top band of the summary, GR1's at the bottom of the others.
        const int band = int(letters.find('E'));
        const int top = (bands - 1 - band) * bandHeight;
        const int step = LongestColumnRun(pictures.paper, QRect(0, 0, size.width(), alone ? size.height() : bandHeight), IsPureBlue) - 1;
        ASSERT_GT(step, 5);
        const double px = PixelsPerSample(Base128, SpeedCode2);
        double heights = 0;
        for (int base = 0; base < Bases; ++base) {
          const int from = int(std::ceil(base * samplesPerBase * px)) + 1;
          const int to = int((base + 1) * samplesPerBase * px) - 1;
          const int height = tracedHeight(pictures, from, to, top + TimeLabelRise, top + bandHeight - TimeLabelRise - 2);
          ASSERT_GT(height, 0) << "base " << FirstBase + base;
          heights += height;
        }
        const double millivolt = heights / Bases * EcgUnitsPerMv / 54;
        EXPECT_GT(millivolt, step - 0.1) << "the step stands higher than the traces' mV";
        EXPECT_LT((millivolt - step) * desktop.screenPixels, 1.0)
            << "the step " << step << " for a mV of " << millivolt << " pixels";
      }
}

// The SO2 percentages stand over the SO2 trace's range at the right of its band, in GR1's mixed view
// and in an SO2 window of its own, at 1x and 1.5x: a level trace under a label keeps every pixel it has
// where no label stands (in the middle of the window), none of them blanked by the label's ground.
TEST(SignalRenderer, SO2LabelsKeepEveryPixelOfTheTraceUnderThem) {
  for (const QSize size : {QSize(1920, 560), QSize(1280, 280)})
    for (const bool mixed : {true, false})
      for (const int level : {100, 98, 90, 89, 80, 70, 69, 61}) {
        SCOPED_TRACE(std::to_string(size.height()) + (mixed ? " mixed, " : " alone, ") + std::to_string(level) + " %");
        std::vector<std::uint8_t> so2 = channelImage('S', 20000);
        std::fill(so2.begin() + 8, so2.end(), std::uint8_t(level));
        const std::vector<std::vector<std::uint8_t>> channels =
            mixed ? std::vector{channelImage('A', 20000), channelImage('B', 20000), so2, channelImage('E', 20000)}
                  : std::vector{1, so2};
        const MixedPictures pictures = drawMixedView(channels, size);
        const int bandHeight = size.height() / int(channels.size());
        const int bandTop = mixed ? bandHeight : 0;
        // The trace's rows: those a second drawing changed all along a stretch in the middle (the
        // percentages' dotted lines, drawn and removed with it, change every other pixel).
        const auto traced = [&](int x, int y) { return pictures.drawn.pixel(x, y) != pictures.paper.pixel(x, y); };
        std::vector<int> traceRows;
        for (int y = bandTop; y < bandTop + bandHeight; ++y) {
          bool row = true;
          for (int x = size.width() / 2; x < size.width() / 2 + 20; ++x) row = row && traced(x, y);
          if (row) traceRows.push_back(y);
        }
        ASSERT_FALSE(traceRows.empty());
        for (int x = size.width() - 130; x < size.width() - 5; ++x)
          for (const int y : traceRows)
            ASSERT_TRUE(IsDark(pictures.drawn.pixel(x, y))) << "the trace blanked at " << x << "," << y;
      }
}
