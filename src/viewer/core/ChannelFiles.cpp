/*
 * Helpers for channel files and their one-letter channel codes: a lookup from letter to captions,
 * menu items and check box, the file names of the fixed view modes, the checks on a loaded image,
 * and rate conversions. ResampleChannel stretches a file to a higher display rate by linear
 * interpolation and rewrites its rate code, while ChannelClockRate, StudySampleRatio and
 * SameMoment convert positions between a channel's own rate and the study's. All of them work on
 * byte images with the header first and the rate code at kRateCode.
 */
#include "viewer/core/ChannelFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeph::viewer {

namespace {

const QStringList EcgMenuItems{"HRVarIndex1", "RRHistogram1", "PulseDiagram1", "RRIntervalAnalysis1"};

}  // namespace

std::optional<ChannelLetterEntry> ChannelLetter(char letter) {
  // Builds an entry whose two captions are the same text; only 'P' below has different ones.
  auto same = [letter](const QString& caption, QStringList menus = {}, QString box = {}) {
    return ChannelLetterEntry{letter, caption, caption, std::move(menus), std::move(box)};
  };
  switch (letter) {
    case 'A': return same("Air Flow Graphic");
    case 'B': return same("Respiratory Graphic");
    case 'C': return same("ECG Graphic", EcgMenuItems);
    case 'D': return same("EEG-3channel");
    case 'E': return same("ECG Graphic", EcgMenuItems, "CheckBox1");
    case 'F': return same("EEG-1channel");
    case 'J': return same("EEG-2channel");
    case 'P': return ChannelLetterEntry{'P', "Pulse Wave Graphic IRed channel", "Pulse Wave Graphic", {}, {}};
    case 'S': return same("Oxygen Saturation Graphic", {"SO2Histogram1", "SO2TrendDiagram1"}, "CheckBox4");
    case 'T': return same("Temperature Graphic");
    case 'V': return same("Voice channel");
    case 'W': return same("Pulse Wave Graphic Red channel");
    default: return std::nullopt;
  }
}

int RateLetterIndex(char letter) {
  for (int i = 0; i < RateLetterCount; ++i)
    if (RateLetters[i] == letter) return i;
  // Returns -1 for a letter that is not in RateLetters.
  return -1;
}

QString FixedChannelFileName(int viewMode) {
  switch (viewMode) {
    case 1: return "AFL1.dat";
    case 2: return "BRT1.dat";
    case 3: return "SAT1.dat";
    case 4: return "ECG11.dat";
    default: return {};
  }
}

std::optional<QString> ChannelFileProblem(std::span<const std::uint8_t> image, int headerLength) {
  // The checks run in order, so the length test guards the read of the rate code byte below.
  if (image.size() < static_cast<std::size_t>(headerLength))
    return QString("The file is shorter than a channel header (%1 bytes).").arg(headerLength);
  if (image.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return QString("The file is too large for a graphic window.");
  const std::uint8_t rateCode = image[zeph::recorder::channel_header::kRateCode];
  if (rateCode > 127) return QString("The file's sample rate code %1 is not valid.").arg(rateCode);
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResampleChannel(std::span<const std::uint8_t> q, float displayRate) {
  if (q.size() < MultiChannelHeader || !(displayRate > 0)) return std::nullopt;
  const auto fileRate = static_cast<float>(zeph::recorder::channelSampleRate(q[zeph::recorder::channel_header::kRateCode]));
  const float ratio = displayRate / fileRate;
  // Only upsampling is done; a display rate below the file's rate yields nothing.
  if (ratio < 1) return std::nullopt;
  const auto s = static_cast<std::int64_t>(q.size());
  // Example: header H, 1000 data bytes and ratio 2 give a length of 2000 + H, truncated.
  const double newLength = std::trunc(ratio * static_cast<double>(s - MultiChannelHeader) + MultiChannelHeader);
  if (newLength > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  const auto length = static_cast<std::int64_t>(newLength);

  // Positions after the last pair's run keep the last sample, so a ratio of 1 is an exact copy.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(length), q.back());
  for (std::int64_t k = MultiChannelHeader; k + 1 < s; ++k) {
    const int a = q[static_cast<std::size_t>(k)], b = q[static_cast<std::size_t>(k + 1)];
    // Example: ratio 2 with a = 10 and b = 20 gives a step of 5, so the pair fills two positions
    // with 10 and 15; values are truncated to int before narrowing to a byte.
    const float step = static_cast<float>(-(a - b)) / ratio;
    for (int c = 0; c < ratio; ++c) {
      const auto at = static_cast<std::int64_t>((k - MultiChannelHeader) * static_cast<double>(ratio) + c) +
                      MultiChannelHeader;
      if (at >= length) break;
      out[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(static_cast<int>(a + c * step));
    }
  }
  // The header is copied last; the loop writes only from MultiChannelHeader on, so nothing is
  // lost.
  std::copy(q.begin(), q.begin() + MultiChannelHeader, out.begin());
  // Example: a display rate of 64 stores (128 - 64) / 64 = 1, and 128 stores 0; the result is
  // rounded and clamped to 0..255.
  out[zeph::recorder::channel_header::kRateCode] = static_cast<std::uint8_t>(std::clamp(std::lround((128.0 - displayRate) / displayRate), 0L, 255L));
  return out;
}

float ChannelClockRate(std::span<const std::uint8_t> image, float studyRate) {
  // An image too short to hold the rate code is taken to run at the study rate.
  if (image.size() <= std::size_t(zeph::recorder::channel_header::kRateCode)) return studyRate;
  return static_cast<float>(zeph::recorder::channelSampleRate(image[zeph::recorder::channel_header::kRateCode]));
}

double StudySampleRatio(std::span<const std::uint8_t> image, float studyRate) {
  // A non-positive or NaN study rate gives ratio 1 rather than dividing by it.
  if (!(studyRate > 0.0f)) return 1.0;
  return ChannelClockRate(image, studyRate) / double(studyRate);
}

std::int64_t SameMoment(std::int64_t position, double from, double to) {
  if (from == to || !(from > 0.0) || !(to > 0.0)) return position;
  // Example: position 1000 from 128 to 64 gives 500; equal rates or a non-positive rate return the
  // position unchanged.
  return static_cast<std::int64_t>(std::trunc(double(position) * to / from));
}

void RaiseSo2Floor(std::vector<std::uint8_t>& image) {
  // Only data bytes after the header are changed.
  for (std::size_t i = MultiChannelHeader; i < image.size(); ++i)
    if (image[i] < 61) image[i] = 60;
}

}  // namespace zeph::viewer
