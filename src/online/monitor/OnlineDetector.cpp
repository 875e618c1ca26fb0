/*
 * Runs the on-line beat detector on detector time, which is the sample count times the sample
 * period. Each sample shifts the filtered detection window and both raw ECG histories. A centred
 * peak above an adaptive threshold is a beat; its RR interval feeds a nine-interval mean heart
 * rate, and the complex one interval back is cut out. After 100 learnt beats, matching beats are
 * averaged per channel, and the shown channel's average is measured and drawn a segment at a time.
 * PrepareOnLineDetector and StartRun come before the first sample.
 */
#include "online/monitor/OnlineDetector.h"

#include "viewer/core/EcgGrid.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

namespace zeph::online {

namespace {

constexpr std::int32_t kStartThreshold = 150;
constexpr std::int64_t kRefractoryMs = 200;
constexpr std::int64_t kLostRhythmMs = 24000;
constexpr std::int64_t kTooLongRrMs = 6000;
constexpr std::int32_t kLongestCountedRrMs = 2500;
constexpr int kLearntBeats = 100;
constexpr std::int64_t kMeasureEveryMs = 10000;
constexpr std::int64_t kRelearnAfterS = 40;

}  // namespace

// The captures are sized once, so each sample is stored by index. At the two-channel period,
// 160000 samples hold 1250 s.
OnlineDetectorState::OnlineDetectorState() : EcgCapture1(kCaptureLen), EcgCapture2(kCaptureLen) {}

void OnlineDetector::PrepareOnLineDetector(float samplePeriodMs, bool twoEcgChannels) {
  // A non-positive period falls back to the two-channel one, so nowMs keeps rising with the sample
  // count.
  s_.DetectorSamplePeriod = samplePeriodMs > 0 ? samplePeriodMs : kTwoChannelSamplePeriodMs;
  for (std::size_t i = 0; i < s_.EcgHistory1.size(); ++i) {
    const std::uint8_t fill = twoEcgChannels ? (i % 2 == 0 ? 0 : 15) : 128;
    s_.EcgHistory1[i] = s_.EcgHistory2[i] = fill;
  }
  s_.DetectWindow.fill(0);
  s_.BeatComplex1.fill(0);
  s_.BeatComplex2.fill(0);
  s_.AveragedComplex1.fill(0);
  s_.AveragedComplex2.fill(0);
  s_.ComplexShown.fill(0);
  s_.ComplexDrawn.fill(0);
  ForgetTemplates();
  s_.ComplexAccumulator1.Clear();
  s_.ComplexAccumulator2.Clear();
}

void OnlineDetector::StartRun() {
  s_.DetectorSamples = 0;
  s_.StreamStartSample = 0;
  s_.TemplateCount = 0;
  // TemplateDirty makes the first DecayThreshold call clear the histograms. LastBeatTick set to
  // kNoBeat makes the first beat start the intervals instead of closing one.
  s_.TemplateDirty = 1;
  s_.BeatWatchStart = 0;
  ResetOnlineEcg();
  s_.LastDecayTick = 0;
  s_.LastBeatTick = kNoBeat;
  s_.BeatSeen = 0;
  s_.HrUpdateEnabled = 1;
  s_.OnLineHeartRate = 0;
  s_.LastComplexTick = 0;
  s_.ComplexDue = true;
  s_.MatchingSince = 0;
  s_.ComplexDrawPos = s_.ComplexDrawActive = s_.ComplexDrawTick = 0;
  s_.DetectThreshold = kStartThreshold;
  s_.RrBuffer.fill(0);
}

void OnlineDetector::StreamRestarted() {
  s_.StreamStartSample = s_.DetectorSamples;
  s_.LastBeatTick = kNoBeat;
}

void OnlineDetector::ResetOnlineEcg() {
  s_.ClearComplexMeasures();
  s_.ComplexPlace = {};
  DrawComplexGrid();
  if (hooks_.complexButtons) hooks_.complexButtons(false);
  s_.OnLineHeartRate = 0;
  if (hooks_.panelMessage) hooks_.panelMessage(QString());
  std::fill(s_.RrBuffer.begin(), s_.RrBuffer.begin() + 9, 0);
  s_.BeatComplex1.fill(0);
}

void OnlineDetector::ForgetTemplates() {
  s_.TemplateHistogram1.Clear();
  s_.TemplateHistogram2.Clear();
  s_.TemplateCount = 0;
}

void OnlineDetector::DecayThreshold(std::int64_t now) {
  // Decay runs only while searching, meaning no heart rate yet or no beat within two expected
  // intervals. Each such call also zeroes TemplateCount, so the 100 learnt beats must come in one
  // unbroken stretch.
  if (s_.OnLineHeartRate != 0 && s_.BeatSeen != 0) return;
  if (s_.TemplateDirty) {
    ForgetTemplates();
    s_.TemplateDirty = 0;
  }
  s_.TemplateCount = 0;
  if ((now - s_.LastDecayTick) / 1000 < 2) return;
  s_.LastDecayTick = now;
  // One step per full 2 s: 20 while the threshold is at least 40, 5 while at least 10, else 1.
  // From 150, six steps reach 30.
  s_.DetectThreshold -= s_.DetectThreshold >= 40 ? 20 : s_.DetectThreshold >= 10 ? 5 : 1;
}

void OnlineDetector::ProcessOnlineEcgSample(std::uint8_t ecg1, std::uint8_t ecg2, std::uint8_t filtered) {
  ++s_.DetectorSamples;
  const std::int64_t now = nowMs();
  DecayThreshold(now);
  if (s_.EcgCaptureCount >= 0 && s_.EcgCaptureCount < kCaptureLen) {
    s_.EcgCapture1[static_cast<std::size_t>(s_.EcgCaptureCount)] = ecg1;
    s_.EcgCapture2[static_cast<std::size_t>(s_.EcgCaptureCount)] = ecg2;
    ++s_.EcgCaptureCount;
  }
  if (s_.ComplexDrawActive == 1) DrawComplexMarkers();

  const std::int64_t beatElapsed = now - s_.BeatWatchStart;
  // 120000 / rate is two expected RR intervals in ms (2000 at 60 bpm). A longer wait clears
  // BeatSeen, which lets the threshold decay again.
  if (s_.OnLineHeartRate > 0 && 120000 / s_.OnLineHeartRate < beatElapsed) s_.BeatSeen = 0;
  // After 24 s without an accepted beat the search starts over. BeatWatchStart moves to now, so
  // this fires at most once per 24 s.
  if (beatElapsed > kLostRhythmMs) {
    s_.OnLineHeartRate = 0;
    s_.BeatSeen = 0;
    s_.DetectThreshold = kStartThreshold;
    std::fill(s_.RrBuffer.begin(), s_.RrBuffer.begin() + 9, 0);
    s_.BeatWatchStart = now;
    ForgetTemplates();
  }

  std::copy(s_.DetectWindow.begin() + 1, s_.DetectWindow.end(), s_.DetectWindow.begin());
  s_.DetectWindow.back() = filtered;
  std::copy(s_.EcgHistory1.begin() + 1, s_.EcgHistory1.end(), s_.EcgHistory1.begin());
  s_.EcgHistory1.back() = ecg1;
  std::copy(s_.EcgHistory2.begin() + 1, s_.EcgHistory2.end(), s_.EcgHistory2.begin());
  s_.EcgHistory2.back() = ecg2;
  // After a restart of the stream the window first fills with new samples: the step at the gap is no beat.
  if (s_.DetectorSamples - s_.StreamStartSample < kDetectWindowLen || !DetectBeat()) return;

  s_.BeatSeen = 1;
  if (s_.LastBeatTick == kNoBeat) {
    // The first beat of a run starts the intervals: the time since the run's start is none of them.
    if (hooks_.beat) hooks_.beat();
    s_.LastBeatTick = s_.BeatWatchStart = now;
    s_.ComplexArmed = 1;
    return;
  }
  const std::int64_t dt = now - s_.LastBeatTick;
  if (dt < kRefractoryMs) return;
  if (hooks_.beat) hooks_.beat();
  s_.RrMs = static_cast<std::int32_t>(std::min<std::int64_t>(dt, INT32_MAX));
  s_.LastBeatTick = now;
  // An interval over 6 s before any rate exists clears the mean, the complex box and the
  // templates. LastBeatTick already stands at this beat, so the next interval counts from it.
  if (s_.RrMs > kTooLongRrMs && s_.OnLineHeartRate == 0) {
    if (hooks_.panelMessage) hooks_.panelMessage(QStringLiteral("Too Long R-R Interval"));
    s_.RrBuffer[10] = 0;
    s_.BeatSeen = 0;
    ResetOnlineEcg();
    ForgetTemplates();
    return;
  }
  if (s_.HrUpdateEnabled == 1) {
    // With rate updates on, an interval over 2500 ms is neither counted nor extracted, and
    // BeatWatchStart is not moved by it. With updates off, nothing is counted but extraction goes
    // on.
    if (s_.RrMs > kLongestCountedRrMs) return;
    CountRr();
  }
  s_.BeatWatchStart = now;
  // A complex is cut only from an interval under 6 s with extraction armed; otherwise the next
  // beat is armed.
  if (dt < kTooLongRrMs && s_.ComplexArmed == 1) ExtractComplex(dt, now);
  else s_.ComplexArmed = 1;
}

bool OnlineDetector::DetectBeat() {
  constexpr int c = (kDetectWindowLen - 1) / 2;
  const auto& w = s_.DetectWindow;
  const auto [min1, max1] = std::minmax_element(w.begin(), w.begin() + c + 1);
  const auto [min2, max2] = std::minmax_element(w.begin() + c, w.end());
  (void)min1;
  // With c = 8, a beat is a centre sample that is the maximum of both overlapping halves, and
  // whose fall to the second half's minimum exceeds the threshold.
  if (*max1 != *max2 || w[c] != *max2 || *max2 - *min2 <= s_.DetectThreshold) return false;
  // The next threshold is 60 % of this beat's amplitude: an amplitude of 200 gives 120.
  s_.DetectThreshold = (*max2 - *min2) * 60 / 100;
  return true;
}

void OnlineDetector::CountRr() {
  auto& rr = s_.RrBuffer;
  // The new interval is staged in slot 9 and shifted down with the others, so slots 0..8 hold the
  // last nine, newest at 8. The mean waits until slot 0 is filled.
  rr[9] = s_.RrMs;
  std::copy(rr.begin() + 1, rr.begin() + 10, rr.begin());
  if (rr[0] == 0) return;
  std::int64_t sum = 0;
  for (int i = 0; i < 9; ++i) sum += rr[static_cast<std::size_t>(i)];
  rr[10] = static_cast<std::int32_t>(sum / 9);
  // The rate in bpm comes from the mean: a mean of 800 ms gives 75.
  if (rr[10] > 0) s_.OnLineHeartRate = static_cast<std::uint16_t>(std::min<std::int32_t>(60000 / rr[10], 0xFFFF));
}

void OnlineDetector::ExtractComplex(std::int64_t dt, std::int64_t now) {
  // The interval in samples: 800 ms at 7.8125 ms per sample gives 102.
  const int rr = static_cast<int>(double(dt) / s_.DetectorSamplePeriod);
  s_.OnLineRrSpan = rr;
  constexpr int h = kEcgHistoryLen;
  // An interval longer than 531 samples leaves no room for the search, so nothing is cut.
  if (h - rr - 20 < 0) return;
  // The R peak one interval back: the last position of the maximum around it.
  int rPeak = h - rr - 20;
  // The search runs from 20 samples before to 19 after the position one interval back, clipped at
  // the history's end. The >= keeps the latest equal maximum.
  for (int i = h - rr - 20; i <= std::min(h - 1, h - rr + 19); ++i)
    if (s_.EcgHistory1[static_cast<std::size_t>(i)] >= s_.EcgHistory1[static_cast<std::size_t>(rPeak)]) rPeak = i;
  const int hr = s_.OnLineHeartRate;
  // The number of samples kept before R follows the rate band. Outside 31..249 bpm, the previous
  // offset stands.
  if (hr > 30 && hr < 100) s_.PreROffset = 35;
  else if (hr > 99 && hr < 200) s_.PreROffset = 20;
  else if (hr > 199 && hr < 250) s_.PreROffset = 10;
  // The beat's samples; the history ends before R samples when R lies late in it.
  const int start = std::max(0, rPeak - s_.PreROffset);
  const int taken = std::min(rr, h - start);
  std::copy_n(s_.EcgHistory1.begin() + start, taken, s_.BeatComplex1.begin());
  std::copy_n(s_.EcgHistory2.begin() + start, taken, s_.BeatComplex2.begin());

  if (!LearnTemplates(now)) return;
  s_.ComplexUpdated = 0;
  for (int channel = 1; channel <= 2; ++channel)
    if (AcceptBeat(channel, rr) && s_.OnLineEcgChannel == channel) {
      s_.ComplexUpdated = 1;
      s_.ComplexShown = channel == 1 ? s_.AveragedComplex1 : s_.AveragedComplex2;
    }
  // The templates are learnt again when the channel shown has accepted no beat for 40 s of matching.
  if ((now - s_.MatchingSince) / 1000 > kRelearnAfterS) {
    ForgetTemplates();
    s_.ComplexDue = true;
  }
  if (!s_.ComplexDue && now - s_.LastComplexTick < kMeasureEveryMs) return;
  if (s_.ComplexUpdated == 0) return;
  if (MeasureAndShow(rr, now) && hooks_.firstStageRow) hooks_.firstStageRow();
}

bool OnlineDetector::LearnTemplates(std::int64_t now) {
  s_.TemplateHistogram1.Count(s_.BeatComplex1.data());
  s_.TemplateHistogram2.Count(s_.BeatComplex2.data());
  ++s_.TemplateCount;
  s_.TemplateDirty = 1;
  if (s_.TemplateCount < kLearntBeats) return false;
  // MatchingSince is set when the count first reaches 100, and max keeps it from moving back. Past
  // 100, the histograms go on counting and the templates follow their column modes each beat.
  if (s_.TemplateCount == kLearntBeats) s_.MatchingSince = std::max(s_.MatchingSince, now);
  for (int i = 0; i < kComplexLen; ++i) {
    s_.Template1[static_cast<std::size_t>(i)] = s_.TemplateHistogram1.Mode(i);
    s_.Template2[static_cast<std::size_t>(i)] = s_.TemplateHistogram2.Mode(i);
  }
  return true;
}

bool OnlineDetector::AcceptBeat(int channel, int rrSamples) {
  const auto& beat = channel == 1 ? s_.BeatComplex1 : s_.BeatComplex2;
  const auto& shape = channel == 1 ? s_.Template1 : s_.Template2;
  const int wideFrom = s_.PreROffset - 5;
  const int wideTo = s_.PreROffset + (channel == 1 ? 5 : 20);
  // Samples are compared up to 11 before the interval's end, or up to the complex's length. Near R
  // the tolerance is 100, elsewhere 40. With PreROffset 35, channel 1 widens samples 31..39 and
  // channel 2 samples 31..54.
  for (int i = 0; i <= std::min(rrSamples - 11, kComplexLen - 1); ++i) {
    const int tolerance = i > wideFrom && i < wideTo ? 100 : 40;
    if (std::abs(beat[static_cast<std::size_t>(i)] - shape[static_cast<std::size_t>(i)]) > tolerance) return false;
  }
  AmplitudeColumns& accumulator = channel == 1 ? s_.ComplexAccumulator1 : s_.ComplexAccumulator2;
  ComplexSamples& averaged = channel == 1 ? s_.AveragedComplex1 : s_.AveragedComplex2;
  accumulator.Count(beat.data());
  for (int i = 0; i < std::min(rrSamples, kComplexLen); ++i)
    averaged[static_cast<std::size_t>(i)] = accumulator.Mean(i, averaged[static_cast<std::size_t>(i)]);
  return true;
}

bool OnlineDetector::MeasureAndShow(int rrSamples, std::int64_t now) {
  // Measuring restarts the 10 s clock and the relearn clock, and empties the accumulators so the
  // next average starts afresh. The complex drawn is frozen at the shown one.
  s_.LastComplexTick = now;
  s_.MatchingSince = now;
  s_.ComplexDue = false;
  s_.ComplexAccumulator1.Clear();
  s_.ComplexAccumulator2.Clear();
  s_.ComplexDrawn = s_.ComplexShown;
  s_.MeasuredRrSamples = std::clamp(rrSamples, 0, kComplexLen);
  // Under 15 bpm, or with no complex box, nothing is measured or drawn.
  if (s_.OnLineHeartRate < 15) return false;
  s_.OnLineDisplayActive = 1;
  if (s_.ComplexBoxShown != 1) return false;

  if (rrSamples > 0) s_.ComplexXScale = box_.width / 128.0f;
  MeasurementScale scale;
  // 7.8 ms at the two-channel period, scaled in proportion: half that period gives 3.9.
  scale.msPerSample = 7.8 * s_.DetectorSamplePeriod / kTwoChannelSamplePeriodMs;
  MeasureAveragedComplex(s_, s_.AveragedComplex1, s_.AveragedComplex2, s_.OnLineEcgChannel, s_.PreROffset, scale);
  if (hooks_.complexButtons) hooks_.complexButtons(true);
  if (s_.ComplexShown[0] == 0) return false;
  PlaceComplex();
  // A drawing in progress is not restarted. Otherwise the grid is redrawn and the grey pen is set
  // for the new drawing.
  if (s_.ComplexDrawActive == 1) return false;
  DrawComplexGrid();
  if (box_.canvas) {
    box_.canvas->pen.style = zeph::platform::PenStyle::Solid;
    box_.canvas->pen.color = QColor(192, 192, 192);
    box_.canvas->pen.width = 1;
  }
  s_.ComplexDrawActive = 1;
  return true;
}

void OnlineDetector::SwitchComplexChannel() {
  s_.ComplexDue = true;
  s_.ComplexDrawPos = 0;
  s_.ComplexDrawActive = 0;
  s_.OnLineEcgChannel = s_.OnLineEcgChannel == 1 ? 2 : 1;
}

void OnlineDetector::DrawComplexGrid() {
  if (!box_.canvas || box_.width <= 0 || box_.height <= 0) return;
  zeph::viewer::GridSurface surface;
  surface.onLineDisplay = s_.OnLineDisplayActive == 1;
  // An abandoned measurement leaves earlier means: no legend shows them as the current beats'.
  surface.complexMeasured = s_.ComplexMeasured == 1 && !s_.MeasurementAbandoned;
  surface.onLineBoxWidth = box_.width;
  surface.onLineStepGain = s_.ComplexPlace.gain;
  surface.measures = s_.OnLineEcgChannel == 2 ? s_.ComplexMeasures2 : s_.ComplexMeasures1;
  zeph::viewer::DrawGrid(*box_.canvas, {0, box_.width, box_.height}, zeph::viewer::OnLineGridMode, surface);
}

void OnlineDetector::PlaceComplex() {
  if (!box_.canvas) return;
  QFont font = box_.canvas->font;
  font.setPixelSize(zeph::viewer::GridFontPixels(zeph::viewer::GridSurface{}));
  const QRect legend = zeph::viewer::OnLineLegendRect(box_.width, font);
  ComplexBoxSpace space;
  space.free = QRect(QPoint(0, legend.bottom() + 3), QPoint(box_.width - 1, box_.height - 1));
  space.xScale = s_.ComplexXScale;
  // max(1, ...) keeps a zero scale from dividing by zero. A scale of 850 gives about 1.18 pixels
  // per unit.
  space.pixelsPerUnit = 1000.0 / std::max(1, s_.ComplexAmpScale);
  s_.ComplexPlace = placeComplex(s_.ComplexDrawn, s_.MeasuredRrSamples, s_.ShownPoints, space, QFontMetrics(font));
}

void OnlineDetector::DrawComplexMarkers() {
  if (++s_.ComplexDrawTick < 10) return;
  s_.ComplexDrawTick = 0;
  if (!box_.canvas) return;
  const ComplexPlacement& place = s_.ComplexPlace;
  if (!place.room) {
    s_.ComplexDrawActive = 0;
    s_.ComplexDrawPos = 0;
    return;
  }
  zeph::platform::Canvas& c = *box_.canvas;
  const int k = std::clamp(s_.ComplexDrawPos, 0, kComplexLen - 1);
  const QPoint at = place.point(s_.ComplexDrawn, k);
  c.pen.width = 2;
  if (k == 0) {
    c.pen.color = Qt::yellow;
    c.MoveTo(at.x(), at.y());
  } else {
    // Each segment is a vertical stroke at the sample's x, from the previous y to this one. At k =
    // 0 the move and line give a yellow dot.
    c.MoveTo(at.x(), s_.ComplexPrevY);
  }
  const ComplexPoints& p = s_.ShownPoints;
  // A colour set at a fiducial point stays for the segments after it.
  if (k == p.POnset) c.pen.color = QColor(0, 255, 0);
  if (k == p.Q) c.pen.color = Qt::red;
  if (k == p.S) c.pen.color = QColor(0, 255, 255);
  if (k == p.J) c.pen.color = Qt::white;
  if (k == p.TEnd) c.pen.color = Qt::yellow;
  c.LineTo(at.x(), at.y());
  c.pen.width = 1;
  s_.ComplexPrevY = at.y();
  // The letters are written once all MeasuredRrSamples segments are drawn, over a clear brush that
  // is then made solid again.
  if (++s_.ComplexDrawPos < s_.MeasuredRrSamples) return;
  c.fontColor = Qt::white;
  c.brush.style = zeph::platform::BrushStyle::Clear;
  for (int i = 0; i < kComplexLetterCount; ++i) {
    if (const std::optional<QRect>& letter = place.letters[static_cast<std::size_t>(i)])
      c.TextOut(letter->left(), letter->top(), QString(QLatin1Char(kComplexLetters[i])));
  }
  c.brush.style = zeph::platform::BrushStyle::Solid;
  s_.ComplexDrawActive = 0;
  s_.ComplexDrawPos = 0;
}

}  // namespace zeph::online
