#include "WindowsFixture.h"

#include "platform/core/Canvas.h"
#include "viewer/core/StripPrintLayout.h"

#include <QScrollBar>

namespace zeph::test {
namespace {

using StripPrint = WindowsFixture;

constexpr int kDpi = 300;
constexpr float kBasePixPerSample = 96.0f * 25.0f / (128.0f * 25.4f);  // 128 per second on a 96-dpi screen

// Puts a channel of flat samples (at the band top) into window n, as if it had been opened.
void PutFlatChannel(TForm1& f, int n, char letter, int seconds) {
  std::vector<std::uint8_t> image = {std::uint8_t(letter), 0, 14, 12, 10, 30, 26, 'N'};
  image.resize(8 + seconds * 128, 255);
  f.GrSamples[n] = image;
  f.GrBufferSize[n] = int(image.size());
  f.GrBasePixPerSample[n] = kBasePixPerSample;
  f.GrSpeedCode[n] = 1;
  f.GrOpen[n] = 1;
  f.SampleRate = 128.0f;
}

std::vector<int> DarkRuns(const QImage& image, int y) {
  std::vector<int> centres;
  int start = -1;
  for (int x = 0; x <= image.width(); ++x) {
    const bool dark = x < image.width() && qGray(image.pixel(x, y)) < 128;
    if (dark && start < 0) start = x;
    if (!dark && start >= 0) {
      centres.push_back((start + x - 1) / 2);
      start = -1;
    }
  }
  return centres;
}

int CountTexts(const std::vector<StripText>& texts, const QString& text) {
  return int(std::count_if(texts.begin(), texts.end(), [&](const StripText& t) { return t.text == text; }));
}

TEST_F(StripPrint, OneWindowOnA300DpiImage) {
  PutFlatChannel(f(), 2, 'E', 30);
  window(2)->setWindowTitle("ECG Graphic");
  platform::Canvas canvas(QSize(2400, 700), Qt::white);
  canvas.font.setPixelSize(30);
  StripGeometry geometry{100, 500, 0, 2400, kDpi, 96.0f};
  const auto texts = f().DrawSignalStrips(canvas, 0, 2, geometry);

  const float dots = *viewer::StripDotsPerSample(kBasePixPerSample, 96.0f, kDpi, 1);
  const int n = viewer::StripSamplesPerPage(2400, dots);
  const int bottom = geometry.top + geometry.bandHeight;
  std::vector<int> expected;
  for (int k : {0, n / 4, n / 2, 3 * n / 4}) expected.push_back(int(k * dots));
  const std::vector<int> ticks = DarkRuns(canvas.image(), bottom - 2);
  ASSERT_EQ(ticks.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(ticks[i], expected[i], 1) << i;

  // The header is not printed as samples: the trace starts at the top of the trace's part of the band
  // (below the caption line, which holds the 1 mV step), not at the letter's level.
  for (int y = geometry.top + 200; y < bottom - 60; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_GT(qGray(canvas.image().pixel(x, y)), 128) << x << "," << y;
  const viewer::StripBand trace =
      viewer::StripTraceArea({bottom, geometry.bandHeight}, canvas.TextHeight("0"), true, 'E', true);
  EXPECT_LT(qGray(canvas.image().pixel(10, trace.bottom - trace.height)), 128);

  EXPECT_EQ(CountTexts(texts, "25mm/s"), 1);
  EXPECT_EQ(CountTexts(texts, "ECG Graphic"), 1);
  EXPECT_EQ(CountTexts(texts, "10:30:00"), 1);
  EXPECT_EQ(CountTexts(texts, viewer::StripTimeLabel(10, 30, 3 * n / 4, 128.0f)), 1);
  EXPECT_EQ(f().PrintStartSample, 0);
}

// A channel that keeps 128 samples a second in a study shown at 32 (the faster channel of a
// multi-channel study) tells its own time, printed and under the cursor.
TEST_F(StripPrint, ClocksCountAtTheChannelsOwnRate) {
  PutFlatChannel(f(), 4, 'E', 600);
  f().SampleRate = 32.0f;
  platform::Canvas canvas(QSize(2400, 700), Qt::white);
  canvas.font.setPixelSize(30);
  const auto texts = f().DrawSignalStrips(canvas, 128 * 60, 4, {100, 500, 0, 2400, kDpi, 96.0f});
  EXPECT_EQ(CountTexts(texts, "10:31:00"), 1);

  f().GrPixPerSample[4] = kBasePixPerSample;
  window(4)->ScrollBar1->setRange(0, 128 * 600);
  window(4)->ScrollBar1->setValue(128 * 60);
  window(4)->PaintBox1MouseMove(0, 10);
  EXPECT_TRUE(window(4)->Edit1->text().endsWith("10:31:00")) << window(4)->Edit1->text().toStdString();
}

TEST_F(StripPrint, MixedPrintOfFourWindows) {
  const char letters[] = {0, 'E', 'C', 'S', 'B'};
  for (int n = 1; n <= 4; ++n) PutFlatChannel(f(), n, letters[n], 20);
  f().MixedMode = 1;
  f().MixedCount = 4;
  platform::Canvas canvas(QSize(2400, 1100), Qt::white);
  canvas.font.setPixelSize(30);
  const auto texts = f().DrawSignalStrips(canvas, 128, 1, {100, 800, 0, 2400, kDpi, 96.0f});

  int timeLabels = 0;
  for (const StripText& t : texts) timeLabels += t.text.count(':') == 2 ? 1 : 0;
  EXPECT_EQ(timeLabels, 4);  // only the bottom band has a time axis
  EXPECT_EQ(CountTexts(texts, "10:30:01"), 1);
  EXPECT_EQ(CountTexts(texts, "25mm/s"), 1);
  for (const char* caption : {"ECG1 Graphic", "ECG2 Graphic", "SO2 Graphic", "Respiratory Graphic"})
    EXPECT_EQ(CountTexts(texts, caption), 1) << caption;
  EXPECT_EQ(window(1)->windowTitle(), QString::fromUtf8("Апнеа графики"));
}

TEST_F(StripPrint, ApnoeaSummaryMarksEventsAcrossTheFourBands) {
  const char letters[] = {0, 'A', 'B', 'S', 'E'};
  for (int n = 1; n <= 4; ++n) PutFlatChannel(f(), n, letters[n], 600);
  f().GrSpeedCode[1] = 3;  // 5 mm/s: the strip's right edge lies three page widths out
  f().MixedMode = 1;
  f().MixedCount = 4;
  f().ViewMode = 7;
  f().EventLeadIn = 50;
  f().PrintStartSample = 1000;
  f().ApnoeaMarks.assign(600 * 128, 0);
  f().ApnoeaMarks[1050] = 1;  // an event that starts on the page and has not ended by its end
  f().ApnoeaMarks[1051] = 32;
  std::vector<QRect> boxes;
  std::vector<int> codes;
  f().ApnoeaMarkerPrinter = [&](platform::Canvas&, QRect box, int code) {
    boxes.push_back(box);
    codes.push_back(code);
  };
  platform::Canvas canvas(QSize(2400, 1100), Qt::white);
  canvas.font.setPixelSize(30);
  f().DrawSignalStrips(canvas, 0, 1, {100, 800, 0, 2400, kDpi, 96.0f});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].right(), 2400);
  EXPECT_EQ(boxes[0].top(), 100);
  EXPECT_EQ(boxes[0].bottom(), 900);
  EXPECT_EQ(codes[0], 32);
  EXPECT_EQ(f().PrintStartSample, 1000);  // the apnoea summary chose the page's start
}

}  // namespace
}  // namespace zeph::test
