// The ECG analysis of a 24-hour two-channel record (record 100 of the MIT-BIH database repeated),
// whole and phase by phase; the peak resident memory of the process is reported as a counter.
#include "DayLongRecord.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AtOnce.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace zeph::ecganalysis;
using zeph::bench::DayLongChannel;

const std::vector<std::uint8_t>& Channel(int c) {
  static const auto ch1 = DayLongChannel("ECG11.dat");
  static const auto ch2 = DayLongChannel("ECG21.dat");
  return c == 1 ? ch1 : ch2;
}

struct Fixture {
  AnalysisEngineState state;
  BiquadFilter filter;
  AnalysisEngine engine{state, filter};
  explicit Fixture(bool pacemaker = false) {
    RecordOptions options;
    options.pacemakerPatient = pacemaker;
    engine.OpenFromBuffers(Channel(1), Channel(2), options);
  }
};

void ReportMemory(benchmark::State& st) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  st.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  st.counters["samples"] = static_cast<double>(Channel(1).size());
}

void BM_WholeRun(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    Fixture f(st.range(0) != 0);
    st.ResumeTiming();
    f.engine.RunAnalysis();
    benchmark::DoNotOptimize(f.state.MarkStream.data());
  }
  ReportMemory(st);
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->ArgName("pacemaker")->Unit(benchmark::kMillisecond)->Iterations(2);

// A pacemaker patient's QRS search, on the pacemaker beats found before it: the bands and thresholds,
// the spikes judged with their spike taken out, the QRS scans, and the dropped spikes and long
// intervals looked at again.
void BM_PacedQrsSearch(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    Fixture f(true);
    f.engine.filter().ResetState();
    const BiquadState qrsStart = f.engine.DetectPmBeats();
    st.ResumeTiming();
    f.engine.DetectQrs(qrsStart);
    benchmark::DoNotOptimize(f.state.MarkStream.data());
  }
  ReportMemory(st);
}
BENCHMARK(BM_PacedQrsSearch)->Unit(benchmark::kMillisecond)->Iterations(2);

// Each phase is timed on the state left by the phases before it.
enum Phase { kPm, kQrs, kSves1, kTemplates, kCandidates, kVesTemplates, kMarkVes, kSves2, kPhaseCount };

void RunPhase(AnalysisEngine& e, int phase) {
  auto& s = e.state();
  switch (phase) {
    case kPm: e.DetectPmBeats(); break;
    case kQrs: e.DetectQrs(); break;
    case kSves1: e.ClassifySves(0, s.N); break;
    case kTemplates: e.BuildDominantTemplates(0); break;
    case kCandidates:
      e.FindVesCandidates();
      e.ScoreVesCandidatesOfBothChannels(std::max(1, PiecesFor(s.N) / 2));
      break;
    case kVesTemplates: e.BuildDominantTemplates(1); break;
    case kMarkVes: e.MarkVes(); break;
    case kSves2: e.ClassifySves(0, s.N); break;
  }
}

void BM_Phase(benchmark::State& st) {
  const int phase = static_cast<int>(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    Fixture f(phase == kPm);
    f.engine.filter().ResetState();
    for (int p = phase == kPm ? kPm : kQrs; p < phase; ++p) RunPhase(f.engine, p);
    st.ResumeTiming();
    RunPhase(f.engine, phase);
    benchmark::DoNotOptimize(f.state.MarkStream.data());
  }
  static const char* const kNames[] = {"DetectPmBeats", "DetectQrs", "ClassifySves(first)", "SinusTemplates",
                                       "VesCandidates", "VesTemplates", "MarkVes", "ClassifySves(last)"};
  st.SetLabel(kNames[phase]);
  ReportMemory(st);
}
BENCHMARK(BM_Phase)->DenseRange(kPm, kPhaseCount - 1)->ArgName("phase")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
