// The review tools of the analysis window on a 24-hour record (record 100 of the MIT-BIH database
// repeated, analysed once): similar-beat search, zone reclassification, VES grouping, page drawing and
// the dominant beat panel.
#include "DayLongRecord.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/review/DominantPanel.h"
#include "ecganalysis/review/PageView.h"
#include "ecganalysis/review/SimilarSearch.h"
#include "ecganalysis/review/VesGroups.h"
#include "ecganalysis/review/ZoneEditing.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zeph::ecganalysis;
using zeph::bench::DayLongChannel;

constexpr std::int32_t kHourSamples = 3600 * 128;

// The analysed day, shared by every benchmark; each works on its own copy of the marks.
struct Day {
  AnalysisEngineState state;
  BiquadFilter filter;
  AnalysisEngine engine{state, filter};
  std::vector<std::uint8_t> analysed;
  Day() {
    engine.OpenFromBuffers(DayLongChannel("ECG11.dat"), DayLongChannel("ECG21.dat"), RecordOptions{});
    engine.RunAnalysis();
    analysed = state.MarkStream;
  }
  void Restore() {
    state.MarkStream = analysed;
    state.BackupMarkStream = analysed;
  }
  std::int64_t FirstBeatAfter(std::int64_t from) const {
    for (std::int64_t i = from; i < state.N; ++i)
      if (analysed[i] == kCodeNn) return i;
    return from;
  }
};

Day& TheDay() {
  static Day day;
  return day;
}

void BM_SearchSimilarBeats(benchmark::State& st) {
  Day& day = TheDay();
  const std::int64_t beat = day.FirstBeatAfter(100'000);
  const int w = day.state.W();
  std::int64_t found = 0;
  for (auto _ : st) {
    st.PauseTiming();
    day.Restore();
    // The picked beat's stretch of 2W - 1 samples on channel 1, as a pick on it gives it.
    ReviewState review;
    int k = 0;
    for (std::int64_t i = beat - w + 1; i < beat + w; ++i)
      review.SearchPattern[k++] = std::max<std::uint8_t>(day.state.Channel1[i], 1);
    review.SelectedBeatCode = kCodeNn;
    day.state.MarkStream[beat] = kCodePicked;
    SimilarSearch search;
    search.Mode = static_cast<SearchMode>(st.range(0));
    search.SearchPosition = 2 * w;
    st.ResumeTiming();
    found = SearchSimilarBeats(day.state, review, search, 1).found;
  }
  st.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchSimilarBeats)->Arg(1)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReclassifyZoneOneHour(benchmark::State& st) {
  Day& day = TheDay();
  for (auto _ : st) {
    st.PauseTiming();
    day.Restore();
    st.ResumeTiming();
    ReclassifyZone(day.engine, 5 * kHourSamples, 6 * kHourSamples, kCodeVes);
  }
}
BENCHMARK(BM_ReclassifyZoneOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// Beats of the day become VES evenly over the record: single ones (shape 0); couplets (1), whose
// second VES lies within 160 samples of the first and so waits for a later pass; or VES whose channel
// 2 is flat (2), each of which becomes a seed of its own.
void BM_GroupVes(benchmark::State& st) {
  Day& day = TheDay();
  day.Restore();
  const std::vector<std::uint8_t> channel2 = day.state.Channel2;
  std::vector<std::int64_t> beats;
  for (std::int64_t i = 0; i < day.state.N; ++i)
    if (day.analysed[i] == kCodeNn) beats.push_back(i);
  const int shape = static_cast<int>(st.range(1));
  const std::size_t run = shape == 1 ? 2 : 1;
  const std::size_t every = std::max<std::size_t>(run, beats.size() * run / static_cast<std::size_t>(st.range(0)));
  int ves = 0;
  for (std::size_t k = 0; k + run <= beats.size() && ves < st.range(0); k += every) {
    for (std::size_t j = k; j < k + run; ++j, ++ves) {
      const std::int64_t r = beats[j];
      FillBeatWindow(day.state.MarkStream, r, day.state.W(), kFillVes);
      day.state.MarkStream[r] = kCodeVes;
      if (shape == 2)
        std::fill(day.state.Channel2.begin() + std::max<std::int64_t>(0, r - 84),
                  day.state.Channel2.begin() + std::min<std::int64_t>(day.state.N, r + 84), 128);
    }
  }
  VesGroups groups;
  for (auto _ : st) GroupVes(day.state, groups, {});
  day.state.Channel2 = channel2;
  st.counters["ves"] = ves;
  st.counters["groups"] = groups.GroupCount();
  st.counters["rest"] = groups.UngroupedVesCount;
}
BENCHMARK(BM_GroupVes)
    ->ArgsProduct({{5000, 20000}, {0, 1, 2}})
    ->ArgNames({"ves", "shape"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_PageRedraw(benchmark::State& st) {
  Day& day = TheDay();
  day.Restore();
  const int stripWidth = 1400;
  PageView view;
  view.PageRect = QRect(60, 10, 1400, 700);
  const PageGeometry g{view.PageRect, stripWidth, static_cast<int>(st.range(0))};
  zeph::platform::Canvas canvas(QSize(1480, 730));
  const std::int64_t anchor = PageStartOf(PageOfSample(12 * kHourSamples, g, PageCountOf(day.state.N, g)), g);
  for (auto _ : st) {
    DrawPage(canvas, day.state, view, g, anchor, 96);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}
BENCHMARK(BM_PageRedraw)->Arg(10)->ArgName("P")->Unit(benchmark::kMillisecond);

void BM_DominantTemplateBothChannels(benchmark::State& st) {
  Day& day = TheDay();
  day.Restore();
  zeph::platform::Canvas box1, box2;
  for (auto _ : st) {
    BuildDominantPanel(day.engine, static_cast<int>(st.range(0)));
    PaintDominantBox(box1, day.state, 1);
    PaintDominantBox(box2, day.state, 2);
    benchmark::DoNotOptimize(box2.image().constBits());
  }
}
BENCHMARK(BM_DominantTemplateBothChannels)->Arg(kTemplateKindSinus)->Arg(kTemplateKindVes)->ArgName("kind")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
