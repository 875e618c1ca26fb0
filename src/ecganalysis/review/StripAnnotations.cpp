#include "ecganalysis/review/StripAnnotations.h"

#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/Calipers.h"
#include "ecganalysis/review/StripRender.h"
#include "viewer/core/EventRecord.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zeph::ecganalysis {
namespace {

const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};
const QColor kGreen{0, 128, 0};
const QColor kMaroon{128, 0, 0};
const QColor kOrange{255, 128, 0};
const QColor kBlack{0, 0, 0};
constexpr int kRecordTextSize = 8;
// The line step before the first RR label of a pass, the largest the record texts take.
constexpr int kFirstLineStepSize = 9;
// The RR row under channel 2, up from the strip's bottom: the ticks from B - 20 to B - 10, the
// interval's text ending at B - 17, the row's line at B - 15 with the rate's text under it. These and
// the strip's other lengths below are those of texts at their point size (TextMetrics::Scaled).
constexpr int kTickTop = 20, kTickBottom = 10, kIntervalBottom = 17, kRrLine = 15;
// The top of the beat letters above the plot; the gap between lines of the record texts.
constexpr int kLetterTop = 6, kLineGap = 2;
// Where an event marker's arrows stand: the upper one at the top of the strip's plot (under the beat
// letters), the lower one up from the strip's bottom, clear of the RR row.
constexpr int kUpperArrow = 20, kLowerArrow = 35;

QString Real(double value) { return QString::number(value, 'g', 15); }

// The value of the record at `at`; 0 when its bytes run past the record.
std::uint16_t RecordValue(const std::vector<std::uint8_t>& marks, std::int64_t at) {
  if (at < 0 || at + 3 >= static_cast<std::int64_t>(marks.size())) return 0;
  return zeph::viewer::DecodeEventRecord(marks.data() + at).value;
}

// The strip's corners as the drawing refers to them: left, top, bottom and the middle height.
struct Frame {
  int L, T, B, R, mid;
  explicit Frame(const QRect& plot)
      : L(plot.left()), T(plot.top()), B(plot.top() + plot.height()), R(plot.left() + plot.width()),
        mid((plot.top() + plot.height()) / 2) {}
};

class Annotator {
 public:
  Annotator(const AnalysisEngineState& s, ReviewState& r, const AnnotationContext& c)
      : s_(s), r_(r), c_(c), f_(c.plot), d_(std::max<int>(r.Strip.Decimation, 1)) {}

  StripAnnotations run() {
    warnings();
    brackets();
    if (r_.MeasureMode && CaliperSpanned(r_)) calipers();
    if (c_.recordShown && s_.RecordLoaded) {
      frameTexts();
      scan();
    }
    return std::move(out_);
  }

 private:
  void text(int x, int y, const QString& t, const QColor& colour, int size = kRecordTextSize) {
    out_.texts.push_back({{x, y}, t, colour, size});
  }
  void line(QPoint from, QPoint to, const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    out_.lines.push_back({from, to, colour, style});
  }
  int columnX(std::int64_t sample) const { return f_.L + static_cast<int>((sample - r_.Strip.Position) / d_); }
  int px(int length) const { return c_.metrics.Scaled(length); }
  int lineStep() const { return c_.metrics.height(lastRrSize_) + px(kLineGap); }

  void warnings() {
    if (r_.ArtefactWarning) {
      const QString warning = QStringLiteral("ATTENTION! - ZONE MARKED AS ARTEFACT");
      text((r_.Strip.Width - c_.metrics.width(warning, 24)) / 2 + f_.L, f_.mid, warning, kRed, 24);
    }
    r_.ArtefactWarning = false;
    if (r_.GotoMarkPending) {
      r_.GotoMarkPending = false;
      const int x = f_.L + c_.plot.width() / 4;
      line({x, f_.T}, {x, f_.B}, kBlack, Qt::DotLine);
    }
  }

  // Dashed brackets around the place where steps put the event while playback or group steps run.
  void brackets() {
    if (!r_.VesGroupStepping && !r_.PageJumpMark && !r_.EventPlayOn) return;
    const int o = r_.PageJumpMark ? 5 : 2;
    const QColor colour = r_.PageJumpMark ? kOrange : kGreen;
    int cx = r_.Strip.Width / 2 + f_.L;
    if (r_.EventPlayOn && r_.RowIsEpisode) cx = r_.Strip.Width / 10 + f_.L;
    if ((r_.VesGroupStepping || r_.PageJumpMark) && r_.VesStepPos < d_ * r_.Strip.Width / 2) cx = f_.L + r_.VesStepPos;
    const int half = s_.W() * o / d_;
    for (int x : {cx - half, cx + half}) line({x, f_.T + 5}, {x, f_.B - 5}, colour, Qt::DashLine);
    r_.PageJumpMark = false;
  }

  void calipers() {
    const auto& p = r_.CaliperPoints;  // P1..P4
    const int dt = std::abs(p[0].x() - p[1].x()) * d_;
    // At the traces' scale: 53.5 sample units to the millivolt.
    const int amp = MicrovoltsOfRows(LayOutStripBands(c_.plot, c_.metrics).channel1, std::abs(p[2].y() - p[0].y()));
    const bool time = r_.CaliperKind == 1 || r_.CaliperKind == 3;
    const bool amplitude = r_.CaliperKind == 2 || r_.CaliperKind == 3;
    if (r_.CaliperKind == 1) {
      line(p[0], p[3], kBlue, Qt::DotLine);
      line(p[1], p[2], kBlue, Qt::DotLine);
    } else if (r_.CaliperKind == 2) {
      line(p[0], p[1], kBlue, Qt::DotLine);
      line(p[3], p[2], kBlue, Qt::DotLine);
    } else if (r_.CaliperKind == 3) {
      line(p[1], p[0], kBlue, Qt::DotLine);
      line(p[0], p[3], kBlue, Qt::DotLine);
    }
    if (amplitude) {
      const QPoint p2 = p[1], p3 = p[2];
      line(p3, p2, kGreen);
      line(p3, {p3.x() - 3, p3.y() - 5}, kGreen);
      line(p3, {p3.x() + 3, p3.y() - 5}, kGreen);
      line(p2, {p2.x() - 3, p2.y() + 5}, kGreen);
      line(p2, {p2.x() + 3, p2.y() + 5}, kGreen);
      line(p2, {p2.x() + 30, p2.y()}, kGreen);
      text(p3.x() + 3, p2.y() - 15, QString::number(amp) + " uV", kGreen);
    }
    if (time) {
      const QPoint p3 = p[2], p4 = p[3];
      line(p3, {p4.x() - 30, p4.y()}, kRed);
      line(p3, {p3.x() - 4, p3.y() - 4}, kRed);
      line(p3, {p3.x() - 4, p3.y() + 4}, kRed);
      line(p4, {p4.x() + 4, p4.y() - 4}, kRed);
      line(p4, {p4.x() + 4, p4.y() + 4}, kRed);
      text(p4.x() - 40, p4.y() - 15, CaliperTimeText(dt), kRed);
      text(p4.x() - 40, p4.y() - 30, CaliperRateText(dt), kRed);
    }
  }

  // The channels' names beside their traces; on a low strip they keep clear of "Time" and the clock
  // between them.
  void frameTexts() {
    const int h10 = c_.metrics.height(10), h9 = c_.metrics.height(9);
    const int timeTop = f_.mid - h10 - px(kLineGap), clockTop = f_.mid + px(kLineGap);
    text(5, timeTop, QStringLiteral("Time"), kBlue, 10);
    text(5, clockTop, RecordClockText(r_.Strip.Position, c_.start), kBlue, 9);
    text(5, std::min(f_.B / 4 + f_.T, timeTop - h9), QStringLiteral("Ch1"), kNavy, 9);
    text(5, std::max(3 * f_.B / 4 + f_.T, clockTop + h9), QStringLiteral("Ch2"), kNavy, 9);
    line({f_.L, f_.B - px(kRrLine)}, {f_.R, f_.B - px(kRrLine)}, kNavy);
  }

  // The event marker of a record: dotted lines up and down from the middle, each ending in an arrow.
  void arrows(std::int64_t sample, const QColor& colour) {
    const int x = columnX(sample);
    for (const int y : {px(kUpperArrow), f_.B - px(kLowerArrow)}) {
      line({x, f_.mid}, {x, y}, colour, Qt::DotLine);
      line({x, y}, {x + 30, y}, colour, Qt::DotLine);
      line({x + 30, y}, {x + 25, y - 2}, colour);
      line({x + 30, y}, {x + 25, y + 2}, colour);
    }
  }

  void beatTick(std::int64_t s) {
    const int x = columnX(s);
    line({x, f_.B - px(kTickTop)}, {x, f_.B - px(kTickBottom)}, previousBeat_ < 0 ? kNavy : kBlack);
    if (previousBeat_ >= 0) {
      const int size = d_ < 3 ? kRecordTextSize : 6;
      const std::int64_t ms = RrMilliseconds(s - previousBeat_);
      const int labelX = (previousX_ + x) / 2;
      text(labelX, f_.B - px(kIntervalBottom) - c_.metrics.height(size), QString::number(ms), kGreen, size);
      text(labelX, f_.B - px(kRrLine), HeartRateText(ms), kMaroon, size);
      lastRrSize_ = size;
    }
    previousBeat_ = s;
    previousX_ = x;
  }

  // The texts of one mark byte; returns how many value bytes follow it.
  int markText(std::int64_t s, std::uint8_t b) {
    const int x = columnX(s);
    const int h = lineStep();
    const int mid = f_.mid;
    const std::uint16_t value = RecordValue(s_.MarkStream, s);
    const RhythmState& hr = s_.Rhythm;
    switch (b) {
      case kCodeNn: text(x, px(kLetterTop), "N", kNavy); return 0;
      case kCodeVes: text(x, px(kLetterTop), "V", kNavy); return 0;
      case kCodeSves: text(x, px(kLetterTop), "S", kNavy); return 0;
      case kCodePicked: text(x, px(kLetterTop), "M", kNavy); return 0;
      case kCodePm: text(x, px(kLetterTop), "P", kNavy); return 0;
      case kCodeFound: text(x, px(kLetterTop), "F", kNavy); return 0;
      case kPause:
        text(x + 10, mid, "Pause lenght - " + QString::number(value) + " [s]", kRed);
        arrows(s, kRed);
        return 3;
      case kTachycardia:
        text(x + 40, mid, "Sin Tachicardia lenght - " + Real(value * kMsPerSample / 1000) + " [s]", kRed);
        arrows(s, kRed);
        return 3;
      case kBradycardia:
        text(x + 40, mid, "Sin Bradicardia lenght - " + Real(value * kMsPerSample / 1000) + " [s]", kBlue);
        arrows(s, kBlue);
        return 3;
      case kMinSinusRr: text(x + 5, mid + 2 * h, "Min sin R-R", kBlue); return 0;
      case kMaxSinusRr: text(x + 5, mid + 2 * h, "Max sin R-R", kBlue); return 0;
      case kMinRr: text(x + 5, mid - 2 * h, "Min R-R", kGreen); return 0;
      case kMaxRr: text(x + 5, mid - 2 * h, "Max R-R", kGreen); return 0;
      case kMinSinusHr: extreme(s, x + 5, mid + h, "Min Sin rithm ", hr.HrPassSinusMin); return 0;
      case kMaxSinusHr: extreme(s, x + 5, mid + h, "Max Sin rithm ", hr.HrPassSinusMax); return 0;
      case kMinHr: extreme(s, x + 5, mid - h, "Min HR rithm ", hr.HrPassMin); return 0;
      case kMaxHr: extreme(s, x + 5, mid - h, "Max HR rithm ", hr.HrPassMax); return 0;
      case kArtefactZone:
        text(x - 4, mid - 3 * h, "Artefact", kBlack);
        text(x + 46, mid - 3 * h, "lenght - " + QString::number(value) + " [s]", kBlack);
        arrows(s, kMaroon);
        return 3;
      default: break;
    }
    if (IsVesSeriesCode(b)) {
      static const char* const kNames[] = {"VES bigeminy ", "VES trigeminy ", "VES quadgeminy",
                                            "VES tachicardia", "VES couplet", "VES triplet"};
      text(x + 5, mid, kNames[b - kVBigeminy], kNavy);
      arrows(s, kNavy);
      return 3;
    }
    if (IsSvesSeriesCode(b)) {
      static const char* const kNames[] = {"SVES bigeminy", "SVES trigeminy", "SVES quadgeminy",
                                            "SVES tachicardia", "SVES couplet", "SVES triplet"};
      text(b == kSQuadrigeminy ? x : x + 5, mid - h, kNames[b - kSBigeminy], kNavy);
      arrows(s, kNavy);
      return 3;
    }
    return 0;
  }

  void extreme(std::int64_t s, int x, int y, const char* name, std::uint16_t rate) {
    text(x, y, name + QString::number(rate) + " bpm", kOrange);
    arrows(s, kOrange);
  }

  // Whether a beat as it is classified stands at s: a beat code, or a beat that a pick ("M") or the
  // search ("F", whose mark may stand a few samples beside the beat, in its found fill) has covered
  // and whose class the backup copy of the stream keeps. A picked or found sample that is no beat
  // there is none.
  bool classifiedBeatAt(std::int64_t s) const {
    const std::uint8_t b = s_.MarkStream[static_cast<std::size_t>(s)];
    if (IsBeatCode(b)) return true;
    const bool covered = b == kCodePicked || ClassBits(b) == kFillFound;
    const auto& backup = s_.BackupMarkStream;
    return covered && s < static_cast<std::int64_t>(backup.size()) && IsBeatCode(backup[static_cast<std::size_t>(s)]);
  }

  void scan() {
    const auto& marks = s_.MarkStream;
    const std::int64_t n = static_cast<std::int64_t>(marks.size());
    const std::int64_t p = r_.Strip.Position;
    const std::int64_t end = std::min<std::int64_t>(p + r_.Strip.Samples() - 5, n);
    for (std::int64_t s = std::max<std::int64_t>(p + 5, 0); s < end; ++s) {
      if (s + kPrintMarkOffset < n && marks[s + kPrintMarkOffset] == kPrintMark)
        out_.printMarks.push_back({columnX(s), s});
      const std::uint8_t b = marks[s];
      if (classifiedBeatAt(s)) beatTick(s);
      if (b >= kRecordValueBits) continue;
      s += markText(s, b);
    }
  }

  const AnalysisEngineState& s_;
  ReviewState& r_;
  const AnnotationContext& c_;
  Frame f_;
  int d_;
  StripAnnotations out_;
  std::int64_t previousBeat_ = -1;
  int previousX_ = 0;
  int lastRrSize_ = kFirstLineStepSize;
};

}  // namespace

StripBands LayOutStripBands(const QRect& plot, const TextMetrics& metrics) {
  const Frame f(plot);
  const int h = metrics.height(kFirstLineStepSize) + metrics.Scaled(kLineGap);
  const int textsTop = f.mid - 3 * h;
  const int textsBottom = f.mid + 2 * h + metrics.height(kRecordTextSize);
  const int rowsTop =
      f.B - std::max(metrics.Scaled(kTickTop), metrics.Scaled(kIntervalBottom) + metrics.height(kRecordTextSize));
  const int height = std::max(1, std::min(textsTop - f.T, rowsTop - textsBottom));
  return {QRect(f.L, textsTop - height, plot.width(), height), QRect(f.L, textsBottom, plot.width(), height)};
}

int TextMetrics::Scaled(int length) const { return static_cast<int>(std::lround(length * scale)); }

TextMetrics ScreenTextMetrics(double scale) {
  auto fontOf = [scale](int pointSize) {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(pointSize * scale);
    return font;
  };
  return {[fontOf](int size) { return QFontMetrics(fontOf(size)).height(); },
          [fontOf](const QString& text, int size) { return QFontMetrics(fontOf(size)).horizontalAdvance(text); },
          scale};
}

std::int64_t RrMilliseconds(std::int64_t samples) { return static_cast<std::int64_t>(samples * kMsPerSample); }

QString HeartRateText(std::int64_t milliseconds) {
  return milliseconds > 0 ? QString::number(60000 / milliseconds) : QStringLiteral("-");
}

QString CaliperTimeText(int dtSamples) { return Real(dtSamples * kMsPerSample) + " ms"; }

QString CaliperRateText(int dtSamples) {
  if (dtSamples == 0) return QStringLiteral("-");
  return QString::number(static_cast<std::int64_t>(60000 / (dtSamples * kMsPerSample))) + " bpm";
}

StripAnnotations AnnotateStrip(const AnalysisEngineState& s, ReviewState& r, const AnnotationContext& context) {
  return Annotator(s, r, context).run();
}

void DrawStripAnnotations(QPainter& painter, const StripAnnotations& annotations, double scale) {
  for (const AnnotationLine& l : annotations.lines) {
    painter.setPen(QPen(l.colour, 1, l.style));
    painter.drawLine(l.from, l.to);
  }
  QFont font = painter.font();
  for (const AnnotationText& t : annotations.texts) {
    font.setPointSizeF(t.pointSize * scale);
    painter.setFont(font);
    painter.setPen(t.colour);
    const QFontMetrics metrics(font);
    painter.drawText(t.at.x(), t.at.y() + metrics.ascent(), t.text);
  }
  // The print marks' glyphs and labels are drawn by DrawPrintMarkLabels (PrintMarkMenu.h).
}

}  // namespace zeph::ecganalysis
