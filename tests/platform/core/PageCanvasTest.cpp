// Printed-page canvases: font sizes in dots, the same text widths on every kind of page, text placed
// by its top-left corner, and the page sinks' pages.
#include "platform/core/PageSink.h"
#include "platform/core/PainterPageCanvas.h"
#include "platform/core/RecordingPageCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace zeph::platform;

namespace {

// Builds page metrics with one resolution on both axes; width and height are given in dots.
PageMetrics Page(int dpi, int width, int height) {
  PageMetrics m;
  m.dpiX = m.dpiY = dpi;
  m.width = width;
  m.height = height;
  return m;
}

// The first row and column with a dark pixel.
QPoint FirstInk(const QImage& image) {
  // Starting from (width, height) means an image with no dark pixel returns its own size.
  int top = image.height(), left = image.width();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        top = std::min(top, y);
        left = std::min(left, x);
      }
  return {left, top};
}

}  // namespace

TEST(PageCanvas, FontHeightIsPointsTimesDotsPerInchOver72) {
  // The height is size * dpi / 72, rounded to the nearest dot. For example, 8 pt at 300 dpi is
  // 33.3, giving 33; 10 pt at 300 dpi is 41.7, giving 42; 16 pt at 300 dpi is 66.7, giving 67; 6
  // pt at 1200 dpi is exactly 100.
  const std::tuple<int, int, int> cases[] = {{8, 300, 33}, {10, 300, 42}, {16, 300, 67}, {10, 600, 83}, {6, 1200, 100}};
  for (auto [size, dpi, height] : cases) {
    RecordingPageCanvas canvas(dpi);
    canvas.font.size = size;
    EXPECT_EQ(canvas.FontHeight(), height) << size << " pt at " << dpi;
  }
}

TEST(PageCanvas, TextWidthsAreTheSameOnImagesAndRecordingsAndScaleWithTheResolution) {
  QImage image(400, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  PainterPageCanvas onImage(painter, 300);
  RecordingPageCanvas recorded(300);
  RecordingPageCanvas doubled(600);
  // All three canvases are set through the base PageCanvas pointer, so the same font field is set
  // on each kind.
  for (PageCanvas* canvas : {static_cast<PageCanvas*>(&onImage), static_cast<PageCanvas*>(&recorded),
                             static_cast<PageCanvas*>(&doubled)})
    canvas->font.size = 10;
  const QString text = QStringLiteral("Пациент No.: 12345");
  EXPECT_EQ(onImage.TextWidth(text), recorded.TextWidth(text));
  // Glyph advances are whole dots at each size, so twice the resolution is only about twice as wide.
  EXPECT_NEAR(doubled.TextWidth(text), 2 * recorded.TextWidth(text), recorded.TextWidth(text) / 30);
  recorded.font.bold = true;
  EXPECT_GT(recorded.TextWidth(text), onImage.TextWidth(text)) << "bold is wider";
  // The report face has the metrics of Times New Roman: "Заключение" at 10 points is about 17.5 mm.
  EXPECT_NEAR(doubled.TextWidth(QStringLiteral("Заключение")) / (600 / 25.4), 17.5, 1.0);
}

TEST(PageCanvas, TextStandsByItsTopLeftCornerOnAPageImage) {
  // A page of 600 x 300 dots at 300 dpi, which is 2 x 1 inches.
  ImagePageSink sink(Page(300, 600, 300));
  PageCanvas* canvas = sink.BeginPage();
  ASSERT_TRUE(canvas);
  canvas->font.size = 16;
  // At 16 pt and 300 dpi the text is 67 dots high. If row 80 were taken as the baseline, the ink
  // would start above row 80 and the check on y would fail.
  canvas->TextOut(100, 80, QStringLiteral("Holter"));
  ASSERT_TRUE(sink.EndPage());
  const QPoint ink = FirstInk(sink.Pages().at(0));
  EXPECT_GE(ink.x(), 100);
  EXPECT_LT(ink.x(), 110);
  EXPECT_GE(ink.y(), 80);
  EXPECT_LT(ink.y(), 80 + 30);
}

TEST(PageCanvas, JoinedLinesDrawTheSameAsSingleOnes) {
  ImagePageSink sink(Page(300, 200, 200));
  PageCanvas* canvas = sink.BeginPage();
  canvas->pen.width = 3;
  // The first two segments share the 3-dot pen. Changing the width before the third segment starts
  // a separate stroke.
  canvas->MoveTo(10, 10);
  canvas->LineTo(100, 10);
  canvas->LineTo(100, 100);
  canvas->pen.width = 1;
  canvas->LineTo(10, 100);  // another pen: drawn on its own
  canvas->Rectangle(150, 150, 160, 160);
  ASSERT_TRUE(sink.EndPage());
  const QImage& image = sink.Pages().at(0);
  EXPECT_EQ(QColor(image.pixel(50, 10)), QColor(Qt::black));
  // Row 11 is inked by the 3-dot pen centred on row 10, while row 102 stays white under the 1-dot
  // pen on row 100.
  EXPECT_EQ(QColor(image.pixel(50, 11)), QColor(Qt::black)) << "3 dots wide";
  EXPECT_EQ(QColor(image.pixel(100, 50)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(50, 100)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(50, 102)), QColor(Qt::white)) << "1 dot wide";
  EXPECT_EQ(QColor(image.pixel(150, 155)), QColor(Qt::black));
  // Rectangle(150, 150, 160, 160) inks columns 150 to 159 and leaves column 160 white.
  EXPECT_EQ(QColor(image.pixel(159, 155)), QColor(Qt::black)) << "the rectangle's right edge is right - 1";
  EXPECT_EQ(QColor(image.pixel(160, 155)), QColor(Qt::white));
}

TEST(PageSink, PagesOfImagesAndRecordings) {
  // 2362 x 3389 dots at 300 dpi is about 200 x 287 mm.
  ImagePageSink images(Page(300, 2362, 3389));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(images.BeginPage());
    ASSERT_TRUE(images.EndPage());
  }
  ASSERT_EQ(images.Pages().size(), 2u);
  EXPECT_EQ(images.Pages()[0].size(), QSize(2362, 3389));
  // 300 dpi is 300 / 0.0254 = 11811 dots per metre, the unit in which QImage stores its
  // resolution.
  EXPECT_EQ(images.Pages()[0].dotsPerMeterX(), 11811);
  // Nothing was drawn on the second page, so it shows that each new page starts white.
  EXPECT_EQ(QColor(images.Pages()[1].pixel(5, 5)), QColor(Qt::white));

  RecordingPageSink recording(Page(600, 100, 100));
  PageCanvas* page = recording.BeginPage();
  page->TextOut(1, 2, "a");
  recording.EndPage();
  EXPECT_EQ(recording.Page(0).texts.at(0).text, "a");
  EXPECT_EQ(recording.Page(0).Dpi(), 600);
  // The only page has already been ended, so a second EndPage reports failure.
  EXPECT_FALSE(recording.EndPage()) << "no page left to end";

  PageMetrics noVertical = Page(300, 10, 10);
  noVertical.dpiY = 0;
  // With a vertical resolution of 0, the font resolution falls back to the horizontal 300.
  EXPECT_EQ(noVertical.FontDpi(), 300);
}
