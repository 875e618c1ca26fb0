// The whole analysis printout to PDF on a generated 8-hour multi-channel study with 20 ticked events:
// ECG, apnoea strips and summary, SO2 and blood-pressure pages, one numbered PDF file per job. Reports
// the time of one printout and the number of jobs (pages).
#include "GuiBenchmarkMain.h"
#include "diagrams/PrinterJobs.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void write(const QDir& dir, const char* name, const std::vector<std::uint8_t>& bytes) {
  QFile file(dir.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

void WholePrintout(benchmark::State& state) {
  QTemporaryDir home;
  // ZEPH_BENCH_KEEP=1 keeps the folder with the PDF files to look at them.
  home.setAutoRemove(qEnvironmentVariableIsEmpty("ZEPH_BENCH_KEEP"));
  if (!home.autoRemove()) std::fprintf(stderr, "PDF files in %s\n", qPrintable(home.path()));
  QDir::setCurrent(home.path());
  CreateForms();
  TForm1& f = *Form1;
  f.Timer1->stop();
  f.show();
  const auto study = zeph::synthetic::MakeStudy(zeph::synthetic::DefaultScript(8));
  const QDir watch(QDir(home.path()).filePath("data/watch"));
  write(watch, "AFL1.dat", study.airflow);
  write(watch, "BRT1.dat", study.effort);
  write(watch, "SAT1.dat", study.so2);
  write(watch, "ECG11.dat", study.ecg);
  write(watch, "BPR1.dat", zeph::synthetic::BpFile(zeph::synthetic::BpSchedule({7, 5, 22, 30}, 24, 15), {7, 5, 22, 30}));
  f.ShowStudyAtRate(32, 1);
  f.APNOEAReportSummary1Click();
  for (int line = 0; line < 20 && line < f.CheckListBox1->count(); ++line)
    f.CheckListBox1->item(line)->setCheckState(Qt::Checked);
  zeph::diagrams::PrintoutRequest request;
  request.ecg = request.apnoea = request.so2 = request.bloodPressure = true;
  int files = 0;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(home.path()).filePath("analysis.pdf"));
    PrinterJobs jobs(printer);
    f.PrintAnalysisPages(jobs, request, "Reviewer");
    files = int(jobs.files().size());
  }
  state.counters["jobs"] = files;
  DestroyForms();
}

}  // namespace

BENCHMARK(WholePrintout)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return RunGuiBenchmarks<QApplication>(argc, argv); }
