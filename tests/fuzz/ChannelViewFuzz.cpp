// A channel file in the graphic windows: the loader's checks, the resampling of a multi-channel
// study to the display rate (SO2 raised to its floor), the window set up and scrolled at a paper
// speed, the same channel in two bands of GR1's mixed view, and the printed signal strip.
#include "FuzzSupport.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/SignalRenderer.h"
#include "viewer/core/SignalStrips.h"
#include "viewer/core/SpeedCodes.h"

#include <array>
#include <memory>

using namespace zeph::viewer;

namespace {

constexpr int kWidth = 400, kHeight = 200;
constexpr std::array<int, 6> kSpeedCodes{SpeedCode50, SpeedCode25, SpeedCode10, SpeedCode5, SpeedCode2, SpeedCode05};
constexpr std::array<float, 4> kDisplayRates{32, 64, 128, 256};

// Fills slot n of the view. The image is taken by value and moved in, so the caller's copy stays
// whole for loading into a second slot.
void load(GraphViewState& view, int n, std::vector<std::uint8_t> image, double rate, int speedCode) {
  view.GrBufferSize[n] = std::int32_t(image.size());
  view.GrSamples[n] = std::move(image);
  view.GrLoaded[n] = view.GrOpen[n] = 1;
  view.GrSpeedCode[n] = speedCode;
  view.GrBasePixPerSample[n] = BasePixelsPerSample(96, rate);
}

// Each position byte scales the scroll range: 0 gives min and 255 gives max. With min 0 and max
// 1000, byte 128 gives 1000 * 128 / 255 = 501 in integer arithmetic.
void showAndScroll(GraphViewState& view, int n, const RenderContext& context, std::span<const std::uint8_t> positions) {
  zeph::platform::Canvas canvas(QSize(kWidth, kHeight));
  const PaintGeometry box{0, 0, kWidth, kHeight};
  ScrollBarModel bar;
  SetupGraphWindow(view, canvas, box, bar, n, context);
  for (std::uint8_t p : positions) {
    const int position = bar.min + (bar.max - bar.min) * p / 255;
    DrawSignalTrace(view, canvas, box, position, TraceMode::EraseFirst, n, context);
  }
}

// Prints the channel of slot n as strips on a fresh 800 × 400 page, with the same render context
// as the screen.
void printStrip(GraphViewState& view, int n, const RenderContext& render) {
  zeph::platform::Canvas page(QSize(800, 400));
  StripContext context;
  context.render = render;
  const StripGeometry geometry{40, 160, 0, 800, 100, 96.0f};
  DrawSignalStrips(view, page, 0, n, geometry, context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  // Kind 1 is resampled to the chosen display rate; kind 2 keeps the rate given by the file's
  // header byte.
  const int recorderKind = input.flag() ? 1 : 2;
  const int speedCode = kSpeedCodes[std::size_t(input.pick(int(kSpeedCodes.size())))];
  const float displayRate = kDisplayRates[std::size_t(input.pick(int(kDisplayRates.size())))];
  std::array<std::uint8_t, 4> positions{};
  for (std::uint8_t& p : positions) p = input.byte();
  const auto file = input.rest();
  // Files the loader's check refuses end here, before image[0] and image[1] are read.
  if (ChannelFileProblem(file, HeaderLength(recorderKind))) return 0;

  std::vector<std::uint8_t> image(file.begin(), file.end());
  double rate = zeph::recorder::channelSampleRate(image[1]);
  if (recorderKind == 1) {
    // When resampling gives nothing, the original image and its own rate are kept.
    if (auto resampled = ResampleChannel(image, displayRate)) {
      image = std::move(*resampled);
      rate = displayRate;
      // The letter 'S' in the first byte marks the SO2 channel, whose samples are raised to their
      // floor only after resampling.
      if (image[0] == 'S') RaiseSo2Floor(image);
    }
  }
  ChannelLetter(char(image[0]));
  RenderContext context;
  context.recorderKind = recorderKind;
  context.sampleRate = rate;
  context.grid.pixelsPerMm = float(96 / 25.4);

  auto view = std::make_unique<GraphViewState>();
  load(*view, 2, image, rate, speedCode);
  showAndScroll(*view, 2, context, positions);
  printStrip(*view, 2, context);

  // Slot 1 gets the same image again and is shown in the mixed view with two bands.
  load(*view, 1, image, rate, speedCode);
  view->MixedMode = 1;
  view->MixedCount = 2;
  showAndScroll(*view, 1, context, positions);
  printStrip(*view, 1, context);
  return 0;
}
