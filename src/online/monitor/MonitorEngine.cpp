/*
 * Draws the on-line monitor's sweeping bands and drives the per-frame work around them. SetUp
 * resets the shared state, sizes each band's history and paints the empty bands. Each Frame then
 * draws one sample per band that is not skipped, feeds the breath-rate meter and the ECG detector,
 * and refreshes the digital boxes on the lead band. It also wraps any band that reached the right
 * edge. Frame collects the columns it touched into a dirty range that frameDirty reports, and
 * Repaint redraws every band from its history of raw samples.
 */
#include "online/monitor/MonitorEngine.h"

#include <algorithm>
#include <cmath>

namespace zeph::online {

using zeph::platform::BrushStyle;
using zeph::platform::Canvas;
using zeph::platform::PenMode;
using zeph::platform::PenStyle;

namespace {

constexpr int kBandFontSize = 8;
constexpr std::int32_t kBandScale = 270000;

}  // namespace

MonitorEngine::MonitorEngine(MonitorState& state, MonitorSurfaces& surfaces, const Hooks& hooks)
    : s_(state),
      surfaces_(surfaces),
      hooks_(hooks),
      detector_(state, surfaces.complex, hooks.detector),
      alarms_(state, hooks.alarms),
      digital_(state, state.AlarmPending, surfaces.boxes) {}

std::int64_t MonitorEngine::framesMs(std::int64_t frames) const {
  // Truncates toward zero: with a period of 7.8, ten frames give 78.
  return static_cast<std::int64_t>(frames * double(s_.DetectorSamplePeriod));
}

void MonitorEngine::StreamRestarted() {
  detector_.StreamRestarted();
  s_.BreathStreamRestarted();
}

int MonitorEngine::bandY(int band, int value) const {
  // Bands are counted upward from bandsHeight. With a band height of 54, BandAmpScale is 5000, so
  // a value of 135 rises 27 rows, plus the 5-row offset.
  return surfaces_.bandsHeight - s_.BandHeight * band - value * 1000 / std::max(1, s_.BandAmpScale) - 5;
}

int MonitorEngine::labelY(int band) const { return surfaces_.bandsHeight + 1 - (band + 1) * s_.BandHeight + 5; }

void MonitorEngine::markDirty(int left, int right) {
  // The range is empty while right < left: the first mark sets it, and later marks widen it to
  // cover both.
  if (dirtyRight_ < dirtyLeft_) {
    dirtyLeft_ = left;
    dirtyRight_ = right;
    return;
  }
  dirtyLeft_ = std::min(dirtyLeft_, left);
  dirtyRight_ = std::max(dirtyRight_, right);
}

QRect MonitorEngine::frameDirty() const {
  // The rectangle spans the dirty columns over the full height of the bands.
  if (dirtyRight_ < dirtyLeft_) return {};
  return QRect(QPoint(dirtyLeft_, 0), QPoint(dirtyRight_, surfaces_.bandsHeight));
}

BandHistory* MonitorEngine::historyOf(char letter) {
  // Null for a letter with no history slot.
  const int index = bandLetterIndex(letter);
  return index < 0 ? nullptr : &s_.BandHistories[static_cast<std::size_t>(index)];
}

void MonitorEngine::SetUp(int bandHeight, int bandWidth) {
  s_.SweepLabelMargin = 60;
  s_.BandSkipCount.fill(0);
  s_.SpO2Shown = 100;
  s_.HrShown = 255;
  s_.RespShown = 255;
  // The pressure box is empty after the layout: it is drawn at the first refresh, not only once the
  // pressures change or the lead band first wraps.
  s_.ShownSys = s_.ShownDia = 255;
  s_.ResetBreathRateMeter();
  detector_.StartRun();
  s_.AlarmPending.fill(0);
  s_.AlarmActive.fill(0);
  s_.FrameCount = 0;
  s_.LastBreathFrame = 0;
  s_.BandHeight = std::max(0, bandHeight);
  s_.BandWidth = std::max(0, bandWidth);
  s_.BandHistoryLen = s_.BandWidth;
  // 270000 / 54 = 5000, so the highest byte value, 255, rises 51 of a 54-row band.
  s_.BandAmpScale = s_.BandHeight > 0 ? kBandScale / s_.BandHeight : kBandScale;
  const bool valid = s_.ChannelListsValid == 1;
  // BandCount keeps its earlier value when the lists are not valid, and is capped at
  // kListCapacity.
  if (valid) s_.BandCount = std::min<std::uint8_t>(s_.GraphicChannelCount, kListCapacity);
  s_.BandsTotalHeight = s_.BandHeight * s_.BandCount;
  // The state above is reset even when there is no canvas.
  if (!surfaces_.bands) return;
  Canvas& c = *surfaces_.bands;
  c.pen = {};
  c.pen.color = Qt::black;
  c.brush = {Qt::black, BrushStyle::Solid};
  c.FillRect(QRect(0, 0, c.width(), c.height()));
  c.pen.color = Silver;
  for (int i = 0; i < s_.BandCount; ++i) {
    s_.SweepX[i] = s_.SweepPrevX[i] = static_cast<float>(surfaces_.bandsLeft);
    c.Rectangle(0, s_.BandHeight * i, s_.BandWidth, s_.BandHeight * (i + 1));
  }
  c.font = QFont("Arial");
  c.font.setPointSize(kBandFontSize);
  for (int i = 0; i < s_.BandCount; ++i) {
    // Each trace starts at its band's lower edge as bandY counts it.
    s_.SweepPrevY[i] = surfaces_.bandsHeight - s_.BandHeight * i;
    const auto band = valid ? bandLetter(s_.GraphicChannels[static_cast<std::size_t>(i)]) : std::nullopt;
    if (!band) continue;
    c.fontColor = band->color;
    c.TextOut(s_.BandWidth - s_.SweepLabelMargin, labelY(i), QString::fromLatin1(band->setUpLabel));
    // Each labelled band gets a zeroed history of BandHistoryLen samples and a step of 1.
    BandHistory& history = *historyOf(band->letter);
    history.samples.assign(static_cast<std::size_t>(s_.BandHistoryLen), 0);
    history.position = 0;
    s_.SweepStep[i] = 1.0f;
  }
  // The lead band: the last of those with the largest step.
  s_.LeadSweepChannel = 0;
  // Ties go to the later band because of >=, so with equal steps the lead is the last band.
  for (int i = 0; i < s_.BandCount; ++i)
    if (s_.SweepStep[i] >= s_.SweepStep[s_.LeadSweepChannel]) s_.LeadSweepChannel = static_cast<std::uint8_t>(i);
}

bool MonitorEngine::Decimated(char letter) {
  // A and B draw one frame in 6: counts 0..4 are skipped and count 5 draws and resets. S draws one
  // frame in 130. Any other letter is never skipped.
  const int slot = letter == 'A' ? 0 : letter == 'B' ? 1 : letter == 'S' ? 2 : -1;
  if (slot < 0) return false;
  std::uint8_t& count = s_.BandSkipCount[static_cast<std::size_t>(slot)];
  const int limit = letter == 'S' ? 129 : 5;
  if (count < limit) {
    ++count;
    return true;
  }
  count = 0;
  return false;
}

void MonitorEngine::DrawSample(int i, const BandLetter& band, const FrameBytes& frame) {
  const std::uint8_t raw = frame[static_cast<std::size_t>(band.frameByte)];
  // Only the ECG band can draw the filtered value, and the history always stores the raw byte.
  const bool filtered = band.letter == 'E' && hooks_.filterOn && hooks_.filterOn();
  const int v = filtered ? s_.FilteredEcg : raw;
  if (BandHistory* history = historyOf(band.letter); history && !history->samples.empty()) {
    history->samples[std::min<std::size_t>(history->position, history->samples.size() - 1)] = raw;
    // The position wraps after the last slot: with a length of 400, position 399 goes back to 0.
    history->position = history->position > s_.BandHistoryLen - 2 ? 0 : history->position + 1;
  }
  if (!surfaces_.bands) return;
  Canvas& c = *surfaces_.bands;
  c.pen.color = band.color;
  c.fontColor = band.color;
  // Inside the label margin the trace runs over the label, so the label is rewritten for every
  // sample and marked dirty up to the canvas edge.
  if (s_.SweepX[i] > s_.BandWidth - s_.SweepLabelMargin) {
    c.TextOut(s_.BandWidth - s_.SweepLabelMargin, labelY(i), QString::fromLatin1(band.sweepLabel));
    markDirty(s_.BandWidth - s_.SweepLabelMargin, c.width());
  }
  const int x = static_cast<int>(s_.SweepX[i]);
  // The range covers the 2-pixel line from the previous x and the black column ahead of it.
  markDirty(static_cast<int>(s_.SweepPrevX[i]) - 1, x + 2);
  const int y = bandY(i, v);
  c.pen.mode = PenMode::Copy;
  c.MoveTo(static_cast<int>(s_.SweepPrevX[i]), s_.SweepPrevY[i]);
  c.LineTo(x, y);
  s_.SweepPrevY[i] = y;
  // A black column just ahead of the sweep over the band's height.
  c.pen.mode = PenMode::Black;
  const int top = s_.BandsTotalHeight - (i + 1) * s_.BandHeight + 1;
  const int bottom = s_.BandsTotalHeight - 1 - s_.BandHeight * i;
  // min and max order top and bottom for Rectangle.
  c.Rectangle(x + 1, std::min(top, bottom), x + 2, std::max(top, bottom));
  c.pen.mode = PenMode::Copy;
  s_.SweepPrevX[i] = s_.SweepX[i];
  // The step is a float, so x may advance by fractions of a pixel.
  s_.SweepX[i] += s_.SweepStep[i];
}

void MonitorEngine::Wrap(int i) {
  // Resetting both x values keeps the next line from being drawn across the band.
  s_.SweepX[i] = s_.SweepPrevX[i] = static_cast<float>(surfaces_.bandsLeft);
  if (!surfaces_.bands) return;
  Canvas& c = *surfaces_.bands;
  c.pen.mode = PenMode::Black;
  c.Rectangle(surfaces_.bandsLeft, 0, surfaces_.bandsLeft + static_cast<int>(s_.SweepStep[i]), surfaces_.bandsHeight);
  markDirty(surfaces_.bandsLeft, surfaces_.bandsLeft + static_cast<int>(s_.SweepStep[i]));
  c.pen.mode = PenMode::Copy;
}

void MonitorEngine::Frame(const FrameBytes& frame) {
  ++s_.FrameCount;
  // Emptying the range makes frameDirty report only this frame's columns.
  dirtyRight_ = dirtyLeft_ - 1;
  // The filter runs on every frame, even with invalid lists, so FilteredEcg stays current.
  s_.RunOnlineFilter(frame[0]);
  if (s_.ChannelListsValid != 1) return;
  const int lead = s_.LeadSweepChannel;
  for (int i = 0; i < std::min<int>(s_.BandCount, kListCapacity); ++i) {
    const auto band = bandLetter(s_.GraphicChannels[static_cast<std::size_t>(i)]);
    if (!band || Decimated(band->letter)) continue;
    DrawSample(i, *band, frame);
    if (band->letter == 'B') {
      // The time elapsed since the previous breath sample drawn; skipping makes this six frames'
      // worth. Only the meter's low byte is kept.
      const std::int64_t elapsed = framesMs(s_.FrameCount) - framesMs(s_.LastBreathFrame);
      s_.LastBreathFrame = s_.FrameCount;
      s_.RespRate = static_cast<std::uint16_t>(
          s_.PeakRateMeter(frame[1], static_cast<std::int32_t>(elapsed), s_.RespShown) & 0xFF);
    }
    // The detector runs only in mode 0.
    if (band->letter == 'E' && s_.MonitorMode == 0) detector_.ProcessOnlineEcgSample(frame[0], frame[2], s_.FilteredEcg);
    // The boxes refresh once per lead-band sample, so at the lead band's skip rate.
    if (i == lead) {
      ++refreshes_;
      DigitalValues values{&frame, s_.OnLineHeartRate, hooks_.limits ? hooks_.limits() : AlarmLimits{}};
      if (digital_.Refresh(s_, values) && hooks_.showSpO2Marker) hooks_.showSpO2Marker();
    }
    // This runs after each band drawn while the lead band is within 3 pixels of the edge, up to
    // its own wrap at i == lead.
    if (s_.SweepX[lead] > s_.BandWidth - 3) {
      s_.ShownSys = s_.ShownDia = 255;  // the pressure box is drawn again at least once per sweep
      alarms_.StartCycle();
    }
    if (s_.SweepX[i] > s_.BandWidth - 3) Wrap(i);
  }
}

void MonitorEngine::Repaint() {
  // Nothing is drawn unless the display is active and the canvas exists.
  if (s_.OnLineDisplayActive != 1 || !surfaces_.bands) return;
  Canvas& c = *surfaces_.bands;
  c.pen = {};
  c.pen.color = Silver;
  c.brush = {Qt::black, BrushStyle::Solid};
  // The black brush clears each band inside its silver frame.
  for (int i = 0; i < s_.BandCount; ++i) c.Rectangle(0, i * s_.BandHeight, s_.BandWidth, (i + 1) * s_.BandHeight);
  c.font = QFont("Arial");
  c.font.setPointSize(kBandFontSize);
  for (int j = 0; j < std::min<int>(s_.BandCount, kListCapacity); ++j) {
    const auto band = bandLetter(s_.GraphicChannels[static_cast<std::size_t>(j)]);
    if (!band) continue;
    c.fontColor = band->color;
    c.pen.color = band->color;
    c.TextOut(s_.BandWidth - s_.SweepLabelMargin, labelY(j), QString::fromLatin1(band->setUpLabel));
    const BandHistory& history = *historyOf(band->letter);
    const int length = std::min<int>(s_.BandHistoryLen, static_cast<int>(history.samples.size()));
    for (int x = 0; x < length; ++x) {
      const std::uint8_t v = history.samples[static_cast<std::size_t>(x)];
      // A zero ends a non-ECG trace because SetUp fills histories with zeros; ECG bands draw zeros
      // too.
      if (v == 0 && !band->ecg) break;
      // The history is drawn from its first slot at x 0, one pixel per sample, not from the ring's
      // current position.
      if (x == 0) c.MoveTo(x, bandY(j, v));
      else c.LineTo(x, bandY(j, v));
    }
  }
  c.pen.color = Qt::black;
}

}  // namespace zeph::online
