// The printed strip without any window: what it leaves in the view state for the routines that
// read it after a print, and the caption GR1 shows for it.
#include "viewer/core/SignalStrips.h"
#include "viewer/core/StripPrintLayout.h"

#include <gtest/gtest.h>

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

const StripGeometry kPage{100, 100, 500, 0, 2400, 300, 96.0f};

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
