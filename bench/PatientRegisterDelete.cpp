// Deleting a row of a 10,000-row patient table, with the renumbering of DBRec and the removal of the
// row's files, as the register does it when the user deletes a patient.
#include "shell/core/PatientRegister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

// A program folder whose table holds kRows studies, built once and copied for every run.
const QString& TemplateTable() {
  static QTemporaryDir folder;
  static const QString path = [] {
    zeph::shell::PatientRegister patients(folder.path());
    patients.open();
    QSqlDatabase db = patients.database();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO VK17Pat (DBRec, PatName, PatID, PatSex, PatWeight, PatHeight, PatDateBirth, "
                   "PatDateRec, PatPM, PatFile) VALUES (?, ?, ?, 'M', 80, 180, '01/02/50', '2026-12-01', 'N', ?)");
    for (int i = 0; i < kRows; ++i) {
      insert.addBindValue(i);
      insert.addBindValue(QString("Patient %1").arg(i, 5, 10, QChar('0')));
      insert.addBindValue(QString::number(i));
      insert.addBindValue(QString("Patient%1.dat").arg(i));
      insert.exec();
    }
    db.commit();
    return patients.databasePath();
  }();
  return path;
}

void DeleteAndRenumber(benchmark::State& state) {
  const int position = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("PatDB");
    QDir(folder.path()).mkpath("data");
    QFile::copy(TemplateTable(), QDir(folder.path()).filePath("PatDB/VK17Pat.db"));
    QFile study(QDir(folder.path()).filePath(QString("data/Patient%1.dat").arg(position)));
    study.open(QIODevice::WriteOnly);
    study.close();
    {
      zeph::shell::PatientRegister patients(folder.path());
      patients.open();
      state.ResumeTiming();
      if (!patients.deleteRow(position)) state.SkipWithError("delete failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(DeleteAndRenumber)->Arg(0)->Arg(kRows / 2)->Arg(kRows - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
