#pragma once
// The annotation layer of the ECG strip, drawn over the traces after every redraw: beat ticks and
// letters, RR intervals and heart rates between beats, the texts and arrows of rhythm events and
// series, the extreme values, print marks, the clock time, the playback brackets and the calipers.
// The pass first lists what to draw, so the list can be checked without a screen.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/review/ReviewState.h"
#include "ecganalysis/review/StripRender.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace zeph::ecganalysis {

struct AnnotationText {
  QPoint at;  // top-left corner of the text
  QString text;
  QColor colour;
  int pointSize = 8;
};

struct AnnotationLine {
  QPoint from, to;
  QColor colour;
  Qt::PenStyle style = Qt::SolidLine;
};

struct StripAnnotations {
  std::vector<AnnotationText> texts;
  std::vector<AnnotationLine> lines;
  std::vector<std::pair<int, std::int64_t>> printMarks;  // x and the beat of a print-mark record
};

// Sizes of the window's font in pixels, by point size, for texts drawn at `scale` times their point size.
struct TextMetrics {
  std::function<int(int pointSize)> height;
  std::function<int(const QString& text, int pointSize)> width;
  double scale = 1;
  // A length of the strip's layout about its texts (a gap, the RR row's offsets) at the texts' scale.
  int Scaled(int length) const;
};
TextMetrics ScreenTextMetrics(double scale = 1);

// The strip from top to bottom: channel 1's band; the lines of the record texts about the middle, from
// the artefact's at mid - 3h to the sinus RR extremes' at mid + 2h (h the largest line step); channel
// 2's band; the RR-interval and heart-rate rows with their line. The two bands are of one height, so
// both channels are drawn at one gain, and neither reaches a text line or the rows. A strip too low
// for both keeps bands of one pixel.
StripBands LayOutStripBands(const QRect& plot, const TextMetrics& metrics);

// What the pass draws besides the record: whether a record is shown and when it started.
struct AnnotationContext {
  QRect plot;               // StripRect
  bool recordShown = false; // the open has run and the record is there
  RecordStart start;
  TextMetrics metrics;
};

// The RR interval in whole ms between two beats `samples` apart, and its heart rate ("-" for none).
std::int64_t RrMilliseconds(std::int64_t samples);
QString HeartRateText(std::int64_t milliseconds);

// The caliper readouts of the measuring mode: time in ms with its rate, and amplitude in uV.
QString CaliperTimeText(int dtSamples);
QString CaliperRateText(int dtSamples);

// Lists the annotations of the strip as it stands; clears the one-shot flags of `r` it shows. The RR
// intervals and rates run between the beats as they are classified: a picked ("M") or found ("F") beat
// counts with its class in BackupMarkStream.
StripAnnotations AnnotateStrip(const AnalysisEngineState& s, ReviewState& r, const AnnotationContext& context);
// Draws the texts at `scale` times their point size (the scale of the metrics they were laid out with).
void DrawStripAnnotations(QPainter& painter, const StripAnnotations& annotations, double scale = 1);

}  // namespace zeph::ecganalysis
