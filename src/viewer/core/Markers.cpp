/*
 * Works out the marker interval and its rate, toggles beats in the 1-based pick array, decodes
 * header clock fields and turns a start time plus elapsed seconds into the cursor time text; each
 * function stands alone, with the caller's state passed in and returned by reference or value.
 */
#include "viewer/core/Markers.h"

#include "recorder/formats/Bcd.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace zeph::viewer {

bool InMarkerGrabZone(int markerX, int x) { return markerX - 2 < x && x < markerX + 2; }

std::optional<MarkerReadout> MarkerInterval(int x1, int x2, float pixelsPerMm, double mmPerSecond, int languageIndex) {
  // Written as negated comparisons so that a NaN scale is rejected as well.
  if (!(mmPerSecond > 0.0) || !(pixelsPerMm > 0.0f)) return std::nullopt;
  // At 4 px/mm and 25 mm/s a second is 100 px, so markers 159 px apart give 1.59 s, "T = 1590 ms"
  // and a rate of trunc(60 / 1.59) = 37.
  const double seconds = std::abs(x2 - x1) / (double(pixelsPerMm) * mmPerSecond);
  MarkerReadout readout;
  readout.intervalLine = QStringLiteral("T = %1 ms").arg(static_cast<long long>(std::trunc(seconds * 1000.0)));
  // An interval of a minute or more (markers far apart on a slow strip) is no beat's: it has no rate.
  const long long rate = seconds != 0.0 ? static_cast<long long>(std::trunc(60.0 / seconds)) : 0;
  if (rate >= 1) {
    readout.rate = QString::number(rate) +
                   (languageIndex == 0 ? QString::fromUtf8(" уд./мин.") : QStringLiteral(" bpm"));
  }
  return readout;
}

int BeatPickTolerance(int speedCode) {
  switch (speedCode) {
    case -2: return 20;
    case 1: return 10;
    case 2: return 5;
    default: return 0;
  }
}

BeatPick PickBeat(SelectedBeatArray& beats, std::uint8_t& count, std::int32_t x, int tolerance) {
  constexpr int kLastEntry = static_cast<int>(std::tuple_size_v<SelectedBeatArray>) - 1;
  // Keeps entries 1..count inside the array before any index is used.
  if (count > kLastEntry) count = kLastEntry;
  BeatPick pick;
  // Walking from the highest entry down means the entries shifted left after a removal have
  // already been tested, so none is skipped.
  for (int e = count; e >= 1; --e) {
    const std::int32_t at = beats[e];
    if (at - tolerance < x && x < at + tolerance) {
      pick.removed.push_back(at);
      for (int k = e; k < count; ++k) beats[k] = beats[k + 1];
      beats[count] = 0;
      --count;
    }
  }
  // At most 98 picks before the increment, so the new pick lands at entry 99 at most.
  if (pick.removed.empty() && count < kLastEntry) {
    ++count;
    beats[count] = x;
    pick.added = x;
  }
  return pick;
}

int HeaderClockField(std::uint8_t value, int recorderKind) {
  return recorderKind == 1 ? zeph::recorder::BcdToByte(value) : value;
}

TimeOfDay AddSecondsToStart(int startHour, int startMinute, std::int64_t seconds) {
  std::int64_t hour = startHour, minute = startMinute;
  // 23:59 plus 75 s gives minute 60 and second 15, then hour 24, which folds to 0:00:15.
  if (seconds >= 60) {
    minute += seconds / 60;
    seconds %= 60;
  }
  if (minute >= 60) {
    hour += minute / 60;
    minute %= 60;
  }
  hour %= 24;
  return {int(hour), int(minute), int(seconds)};
}

QString CursorTimeText(const TimeOfDay& time, int languageIndex) {
  return (languageIndex == 0 ? QString::fromUtf8("Време ") : QStringLiteral("Time ")) +
         QStringLiteral("%1:%2:%3")
             .arg(time.hour)
             .arg(time.minute, 2, 10, QLatin1Char('0'))
             .arg(time.second, 2, 10, QLatin1Char('0'));
}

}  // namespace zeph::viewer
