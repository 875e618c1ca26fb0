#pragma once
// The ECG strip of the analysis window: both channels of the record from the strip's position, one
// column per pixel and `Decimation` samples per column, each sample in the colour of the beat class
// around it, and the picks highlighted over the traces.
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/ReviewState.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace zeph::ecganalysis {

inline const QColor kStripBackground{223, 239, 253};
inline const QColor kHighlightColour{255, 0, 255};
inline const QColor kNavy{0, 0, 128};

// The two channels and the marks of the record, all indexed by the same sample.
struct StripRecord {
  std::span<const std::uint8_t> channel1;
  std::span<const std::uint8_t> channel2;
  std::span<const std::uint8_t> marks;
  std::int64_t Length() const;  // the samples all three hold
};

// The colour of a class fill (bits 5..7 of a mark byte); none for the fills that draw no point.
std::optional<QColor> FillColour(std::uint8_t fill);
// The colour a sample is drawn in, or none when its byte is a single-byte marker or a record code
// (the trace then joins its neighbours). `previous` is the colour of the sample drawn before it,
// which a record's value byte takes over.
std::optional<QColor> SampleColour(std::uint8_t mark, std::optional<QColor> previous);
// The colour the trace has just before `sample`: that of the last byte below it that draws a point.
std::optional<QColor> ColourBefore(std::span<const std::uint8_t> marks, std::int64_t sample);

// The band each channel's trace is scaled into (LayOutStripBands, StripAnnotations.h).
struct StripBands {
  QRect channel1, channel2;
};
// The pixel row of a sample of 0..255 in its channel's band: its 255 units over the band's height.
int TraceY(const QRect& band, std::uint8_t sample);
// The microvolts that `rows` pixel rows of a band stand for, at the scale TraceY draws with and 53.5
// sample units to the millivolt: 4766 uV over the band's height; 0 in a band of no height.
int MicrovoltsOfRows(const QRect& band, int rows);
// The column of a sample in view and its pixel.
inline int StripColumn(const StripView& view, std::int64_t sample) {
  return static_cast<int>((sample - view.Position) / std::max<int>(view.Decimation, 1));
}

// The samples of the strip window that exist: from the position up to its end or the record's end.
struct SampleRange {
  std::int64_t first = 0;
  std::int64_t end = 0;  // exclusive
};
SampleRange VisibleSamples(const StripView& view, std::int64_t length);

// The samples of each pick drawn in the highlight: span k is drawn while every span before it drew a
// sample in view and ended inside it.
struct HighlightRun {
  int span = 0;
  SampleRange samples;
};
std::vector<HighlightRun> HighlightRuns(const ReviewState& r, std::int64_t length, int firstSpan = 0);
// The first pick that lies wholly inside the strip window, or the first free span when none does:
// the highlight starts there.
int FirstSpanInView(const ReviewState& r);

// Draws the traces into their bands, the index line under them at the plot's bottom and the
// highlighted picks.
void DrawStripTraces(QPainter& painter, const QRect& plot, const StripBands& bands, const StripRecord& record,
                     const ReviewState& r);

}  // namespace zeph::ecganalysis
