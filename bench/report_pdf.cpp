// The printed Holter report of a 24-hour record (record 100 of the MIT-BIH database repeated and
// analysed) with 50 print marks and 50 chosen strips, to PDF at 300 dpi: each kind of page alone and
// the whole report, with the PDF's size and the peak resident memory as counters.
#include "DayLongRecord.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportRun.h"
#include "ecganalysis/report/ReportStripPages.h"
#include "ecganalysis/report/RhythmOverviewPage.h"
#include "ecganalysis/report/SelectedAreasPages.h"
#include "platform/PrinterPageSink.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zeph::ecganalysis;
using zeph::bench::DayLongChannel;

constexpr int kMarks = 50;
constexpr int kStrips = 50;

// The analysed day with 50 beats marked for printing (spread over the record, every fifth a VES
// beat when there is one nearby) and 50 chosen strips of 10 seconds.
struct AnalysedDay {
  AnalysisEngineState state;
  BiquadFilter filter;
  ReportRunInput input;

  AnalysedDay() {
    AnalysisEngine engine(state, filter);
    engine.OpenFromBuffers(DayLongChannel("ECG11.dat"), DayLongChannel("ECG21.dat"), RecordOptions{});
    engine.RunAnalysis();
    const std::int64_t step = state.N / (kMarks + 1);
    for (int i = 1; i <= kMarks; ++i) {
      std::int64_t r = i * step;
      while (r < state.N - 20 && !IsBeatCode(state.MarkStream[static_cast<std::size_t>(r)])) ++r;
      TogglePrintReason(state, r, kReasonBeat, 20, state.ColumnOf(r));
    }
    input.record = ReportRecordOf(state);
    for (int slot = 1; slot <= kStrips; ++slot) input.selections[slot] = {static_cast<std::int32_t>(slot * step + 500), 10};
    input.patient = {"N", "01/02/50", "80", "м", "180", "MITBIH100.DAT"};
    QString memo;
    for (int i = 0; i < 40; ++i) memo += QStringLiteral("Синусов ритъм с единични камерни екстрасистоли. ");
    input.memos = {memo, memo.left(600), memo.left(600)};
  }
};

AnalysedDay& Day() {
  static AnalysedDay day;
  return day;
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The peak before any page was printed: the analysed day itself.
double g_analysisPeakMb = 0;

ReportContext Context(const zeph::platform::PageMetrics& page) {
  ReportContext c;
  c.geometry = SetupPrinterMetrics(page);
  c.header = FillReportHeader({"Clinic", "MIT-BIH 100", "01/02/50", 100, "01.01.2024", "Reviewer"});
  c.start = {Day().state.RecordStartHour, Day().state.RecordStartMinute};
  c.memoIndent = MemoLimitsAt(page.FontDpi(), c.geometry.PrintableWidth()).indent;
  return c;
}

// Prints `pages` to a fresh PDF and reports its size, the pages and the peak memory. With
// ZEPH_BENCH_REPORT_FOLDER set, the PDFs are kept there under the benchmark's name for a look.
void PrintToPdf(benchmark::State& st, const char* name,
                const std::function<int(zeph::platform::PageSink&, ReportContext&)>& pages) {
  QTemporaryDir dir;
  const QString kept = qEnvironmentVariable("ZEPH_BENCH_REPORT_FOLDER");
  const QString path = (kept.isEmpty() ? dir.path() : kept) + "/" + name + ".pdf";
  int printed = 0;
  for (auto _ : st) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    zeph::platform::PrepareReportPrinter(printer, kReportJobTitle);
    zeph::platform::PrinterPageSink sink(printer);
    ReportContext c = Context(sink.Metrics());
    printed = pages(sink, c);
    sink.Finish();
  }
  st.counters["pages"] = printed;
  st.counters["pdf_kB"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
  st.counters["peak_rss_MB"] = PeakResidentMb();
  st.counters["analysis_peak_MB"] = g_analysisPeakMb;
}

void BM_ResultsPage(benchmark::State& st) {
  PrintToPdf(st, "ResultsPage", [](auto& sink, ReportContext& c) {
    ReportStatistics stats;
    ResetReportStatistics(stats);
    PrintResultsPage(sink, c, Day().input.patient, Day().input.memos, stats, Day().input.record.Length());
    return c.pageCounter;
  });
}

void BM_RhythmOverviewPage(benchmark::State& st) {
  PrintToPdf(st, "RhythmOverviewPage", [](auto& sink, ReportContext& c) {
    PrintRhythmOverviewPage(sink, c, Day().input.record);
    return c.pageCounter;
  });
}

void BM_RhythmStripPages(benchmark::State& st) {
  PrintToPdf(st, "RhythmStripPages", [](auto& sink, ReportContext& c) {
    const auto strips = CollectReportStrips(c, Day().input.record, true, true);
    for (std::size_t first = 0; first < strips.size(); first += kStripsPerPage)
      PrintStripPage(sink, c, Day().input.record,
                     std::span(strips).subspan(first, std::min<std::size_t>(kStripsPerPage, strips.size() - first)));
    return c.pageCounter;
  });
}

void BM_SelectedAreasPages(benchmark::State& st) {
  PrintToPdf(st, "SelectedAreasPages", [](auto& sink, ReportContext& c) {
    PrintSelectedEpochsPage(sink, c, Day().input.record, Day().input.selections);
    return c.pageCounter;
  });
}

void BM_ConclusionPage(benchmark::State& st) {
  PrintToPdf(st, "ConclusionPage", [](auto& sink, ReportContext& c) {
    PrintConclusionPage(sink, c, Day().input.patient, Day().input.memos.Conclusion);
    return c.pageCounter;
  });
}

void BM_WholeReport(benchmark::State& st) {
  PrintToPdf(st, "WholeReport", [](auto& sink, ReportContext& c) {
    ReportStatistics stats;
    CollectReportStatistics(stats, Day().state.MarkStream, Day().state.W(), c.start, {});
    return RunReport(sink, c, Day().input, stats).pages;
  });
}

BENCHMARK(BM_ResultsPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RhythmOverviewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RhythmStripPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectedAreasPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConclusionPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Day();
  g_analysisPeakMb = PeakResidentMb();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
