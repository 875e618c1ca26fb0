// Edits of the main window's event map from GR1: single beats, similar beats, ranges; and the kept
// copy with its keep, discard and restore. Every edit draws both ECG traces before and after it.
#include "eventreview/EventReviewMainForm.h"
#include "eventreview/core/BeatEditing.h"
#include "eventreview/core/EventNavigator.h"
#include "eventreview/core/SearchSettings.h"
#include "eventreview/core/SimilarBeats.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The trace window's chart: the candidate's differences, the second series and the template, on a
// fixed 0..255 axis.
void PlotOnTraceWindow(const zeph::services::RecorderService::TraceChart& chart, const zeph::eventreview::SimilarityPlot& plot) {
  // Builds one point per template index, so x runs from 0 to kTemplateLength - 1, the same span
  // the chart's axis is given below.
  const auto series = [](const std::array<int, zeph::eventreview::kTemplateLength>& values, QColor colour) {
    std::vector<zeph::eventreview::ChartPoint> points;
    for (int i = 0; i < zeph::eventreview::kTemplateLength; ++i) points.push_back({i, values[i], colour});
    return points;
  };
  zeph::eventreview::DrawLineChart(chart.Chart1->Canvas,
                                   {series(plot.levels, Qt::red), series(plot.second, Qt::darkGreen), series(plot.templ, Qt::black)},
                                   0, zeph::eventreview::kTemplateLength - 1);
  chart.Chart1->update();
  // The maximum is one past the candidate and the value is the candidate itself. For example,
  // candidate 41 gives a maximum of 42 with the thumb at 41.
  chart.ScrollBar1->setMaximum(static_cast<int>(plot.candidate + 1));
  chart.ScrollBar1->setValue(static_cast<int>(plot.candidate));
  chart.Panel1->setText(plot.text);
}

// The band's window holds no channel: the upper band compares GR2's channel, the lower one GR1's.
QString NoChannelToCompare(std::uint8_t band) {
  // Any band other than 1 is the lower half, which compares GR1's own channel. This matches the
  // window that levelDiffOfBand picks for it.
  if (band != 1) return byLanguage("Няма канал за сравнение: в GR1 няма отворен канал.", "There is no channel to compare: GR1 holds none.");
  return byLanguage("Няма канал за сравнение: горната половина на GR1 сравнява канала на GR2, а в GR2 няма отворен "
                    "канал. Отворете канал в GR2 или щракнете в долната половина на GR1, която сравнява канала на GR1.",
                    "There is no channel to compare: the upper half of GR1 compares the channel of GR2, and GR2 holds "
                    "none. Open a channel in GR2, or click in the lower half of GR1, which compares GR1's own channel.");
}

}  // namespace

void EventReviewMainForm::ReclassifyBeat(std::uint8_t matchClass, std::uint8_t newClass, std::int32_t x) {
  // The pixel becomes a GR1 sample with the beat offset. The core edit searches for the beat to
  // reclassify around this sample.
  const std::int64_t C = gr1Sample(x, zeph::eventreview::kBeatOffset);
  // The map now differs from the kept copy, so keep and discard become available.
  // SpeedButton26Click and Restoredata1Click disable them again.
  mainWindow().SpeedButton26->setEnabled(true);
  mainWindow().SpeedButton27->setEnabled(true);
  RedrawEditedTraces();
  zeph::eventreview::ReclassifyBeat(EventMarks, gr1Size(), C, matchClass, newClass, MarkedEventCount);
  RedrawEditedTraces();
  // With the class box on "Печат"/"Print", GR1's Panel4 is hidden after every single-beat edit.
  if (ComboBox1 && ComboBox1->currentText() == byLanguage("Печат", "Print")) Gr1.Panel4->hide();
}

std::vector<std::uint8_t> EventReviewMainForm::levelDiffOfBand(std::uint8_t band) const {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  // The upper band compares GR2's channel; without GR2 there is nothing to compare.
  const int window = band == 1 ? 2 : 1;
  // The held length is the smaller of the stored samples and the buffer size, with a negative size
  // counting as 0. For example, 5000 stored samples and a size of 4800 give 4800. A size of -1
  // gives an empty span, and so an empty result.
  const std::size_t held = std::min(view.GrSamples[window].size(), static_cast<std::size_t>(std::max(view.GrBufferSize[window], 0)));
  return zeph::eventreview::BuildLevelDiff(std::span<const std::uint8_t>(view.GrSamples[window].data(), held),
                                           view.GrBufferSize[1]);
}

zeph::eventreview::SimilarityRun EventReviewMainForm::similarityRun(std::int32_t x, std::uint8_t band,
                                                                   const std::vector<std::uint8_t>& levelDiff) {
  zeph::eventreview::SimilarityRun run;
  run.marks = EventMarks;
  run.limit = gr1Size();
  run.levelDiff = levelDiff;
  // Similar-beat runs locate the click with kSimilarOffset rather than the kBeatOffset used by
  // single-beat edits.
  run.clickSample = gr1Sample(x, zeph::eventreview::kSimilarOffset);
  run.band = band;
  run.sourceClass = EditSourceClass;
  run.popupBeatCode = PopupBeatCode;
  run.similarityFactor = SimilarityFactor;
  run.upLimit = TemplateUpLimit;
  run.dnLimit = TemplateDnLimit;
  const zeph::services::RecorderService::TraceChart chart = recorder().traceChart();
  // The chart is captured by value, so the callback stays usable after this method returns.
  // Without a trace chart the run gets no plot callback.
  if (chart.Chart1) run.plot = [chart](const zeph::eventreview::SimilarityPlot& plot) { PlotOnTraceWindow(chart, plot); };
  return run;
}

bool EventReviewMainForm::RunSimilarBeats(SimilarScan scan, std::uint8_t targetClass, std::int32_t x, std::uint8_t band) {
  const std::vector<std::uint8_t> levelDiff = levelDiffOfBand(band);
  // The count and Panel1's "0" are reset before the channel check, so a refused run also leaves 0
  // on show.
  FoundPatternCount = 0;
  mainWindow().Panel1->setText("0");
  // A "0 found" would read as a record without such beats: the user learns what is missing instead.
  if (levelDiff.empty()) {
    shell().ShowNotice(NoChannelToCompare(band));
    return false;
  }
  RedrawEditedTraces();
  // The scan returns how many beats it changed, and that number becomes FoundPatternCount for the
  // panel.
  FoundPatternCount = scan(similarityRun(x, band, levelDiff), targetClass);
  RedrawEditedTraces();
  return true;
}

bool EventReviewMainForm::ConvertSimilarBeats(std::uint8_t targetClass, std::int32_t x, std::uint8_t band) {
  if (!RunSimilarBeats(zeph::eventreview::ConvertSimilarBeats, targetClass, x, band)) return false;
  // A conversion shows the localised found-patterns text, while a deletion shows only the bare
  // number.
  ShowFoundPatterns();
  return true;
}

bool EventReviewMainForm::DeleteSimilarBeats(std::uint8_t targetClass, std::int32_t x, std::uint8_t band) {
  if (!RunSimilarBeats(zeph::eventreview::DeleteSimilarBeats, targetClass, x, band)) return false;
  mainWindow().Panel1->setText(QString::number(FoundPatternCount));
  return true;
}

void EventReviewMainForm::MarkRangeArtefact(std::int32_t x1, std::int32_t x2) {
  // Ordering the two pixels makes a <= b whichever way the span was dragged.
  const std::int64_t a = gr1Sample(std::min(x1, x2), zeph::eventreview::kBeatOffset);
  const std::int64_t b = gr1Sample(std::max(x1, x2), zeph::eventreview::kBeatOffset);
  RedrawEditedTraces();
  zeph::eventreview::MarkRangeArtefact(EventMarks, gr1Size(), a, b);
  RedrawEditedTraces();
}

void EventReviewMainForm::ConvertClassInRange(std::uint8_t fromClass, std::uint8_t toClass, std::int32_t end,
                                              std::int32_t start) {
  RedrawEditedTraces();
  // The bounds reach the core in the order end, start, as received.
  zeph::eventreview::ConvertClassInRange(EventMarks, gr1Size(), fromClass, toClass, end, start);
  RedrawEditedTraces();
}

void EventReviewMainForm::SpeedButton26Click() {
  mainWindow().SpeedButton26->setEnabled(false);
  mainWindow().SpeedButton27->setEnabled(false);
  // Keeping copies the current map over the kept copy, GR1's buffer size long. With nothing
  // unsaved left, both buttons are disabled.
  zeph::eventreview::CopyEventMarks(EventMarks, SavedEventMarks, viewer().graphView().GrBufferSize[1]);
}

void EventReviewMainForm::Restoredata1Click() {
  RedrawEditedTraces();
  // Restoring copies the kept map back between the two trace redraws. ComboBox1Change then redraws
  // the strip and its count for the restored map.
  zeph::eventreview::CopyEventMarks(SavedEventMarks, EventMarks, viewer().graphView().GrBufferSize[1]);
  RedrawEditedTraces();
  ComboBox1Change();
  mainWindow().SpeedButton26->setEnabled(false);
  mainWindow().SpeedButton27->setEnabled(false);
}

void EventReviewMainForm::SpeedButton27Click() {
  // Discarding is a restore that also clears the found-pattern count and its panel.
  Restoredata1Click();
  mainWindow().SpeedButton27->setEnabled(false);
  FoundPatternCount = 0;
  mainWindow().Panel1->setText("0");
}
