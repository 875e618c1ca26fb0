// The patient register at 100,000 rows: opening it, a keystroke's name search with the grid moved to
// the found row, and deleting a row with the renumbering of DBRec.
#include "shell/core/PatientGridModel.h"
#include "shell/core/PatientRegister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kRows = 100000;
constexpr std::array<const char*, 40> kSurnames{
    "Angelov", "Atanasova", "Bogdanov", "Borisova", "Dimitrov", "Dimova",  "Georgiev", "Georgieva", "Hristov", "Hristova",
    "Iliev",   "Ilieva",    "Ivanov",   "Ivanova",  "Kolev",    "Koleva",  "Kostov",   "Marinov",   "Marinova", "Mihaylov",
    "Nikolov", "Nikolova",  "Pavlov",   "Pavlova",  "Petkov",   "Petrov",  "Petrova",  "Popov",     "Popova",   "Radev",
    "Stefanov","Stoyanov",  "Stoyanova","Todorov",  "Todorova", "Vasilev", "Vasileva", "Yordanov",  "Zhelev",   "Zlatev"};

// Names spread over the surnames in an order of their own, so name order is not DBRec order.
QString nameOf(int i) {
  const auto n = static_cast<std::uint64_t>(i);
  return QString("%1 %2").arg(kSurnames[(n * 7919) % kSurnames.size()]).arg((n * 104729) % 100000);
}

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
                   "PatDateRec, PatPM, PatFile, PatMed, PatReason, PatDia) "
                   "VALUES (?, ?, ?, 'M', 80, 180, '01/02/50', '2026-12-01', 'N', ?, '', '', '')");
    for (int i = 0; i < kRows; ++i) {
      insert.addBindValue(i);
      insert.addBindValue(nameOf(i));
      insert.addBindValue(QString::number(i));
      insert.addBindValue(QString("Patient%1.dat").arg(i));
      insert.exec();
    }
    db.commit();
    return patients.databasePath();
  }();
  return path;
}

// A fresh copy of the table in its own program folder.
struct Copy {
  Copy() {
    QDir(folder.path()).mkpath("PatDB");
    QDir(folder.path()).mkpath("data");
    QFile::copy(TemplateTable(), QDir(folder.path()).filePath("PatDB/VK17Pat.db"));
  }
  QTemporaryDir folder;
};

// What the browser shows: the grid over the table in its current order, moved to a row.
struct Grid {
  explicit Grid(zeph::shell::PatientRegister& patients) { model.reload(&patients); }
  bool showRow(int position) { return model.index(position, 1).data().isValid(); }
  zeph::shell::PatientGridModel model;
};

void OpenRegister(benchmark::State& state) {
  Copy copy;
  for (auto _ : state) {
    zeph::shell::PatientRegister patients(copy.folder.path());
    if (patients.open() != zeph::shell::PatientRegister::OpenResult::Opened) state.SkipWithError("open failed");
    Grid grid(patients);
    std::optional<int> position;
    patients.positionOf(kRows / 2, position);
    if (!position || !grid.showRow(*position)) state.SkipWithError("no row");
  }
}
BENCHMARK(OpenRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

// The prefixes typed: a broad one, a name in the middle, one near the end of the name order, none.
constexpr std::array<const char*, 4> kPrefixes{"P", "Kostov 5", "Zlatev 99", "Nobody"};

// The grid's order: DBRec (as opened), PatName, PatSex (a column with many equal values).
constexpr std::array<const char*, 3> kOrders{"DBRec", "PatName", "PatSex"};

void KeystrokeSearch(benchmark::State& state) {
  Copy copy;
  zeph::shell::PatientRegister patients(copy.folder.path());
  patients.open();
  const QString order = kOrders[static_cast<std::size_t>(state.range(1))];
  patients.sortBy(order);
  const QString prefix = kPrefixes[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(QString("\"%1\" by %2").arg(prefix, order).toStdString());
  for (auto _ : state) {
    state.PauseTiming();
    Grid grid(patients);  // the grid as the previous keystroke left it: at its top
    state.ResumeTiming();
    std::optional<int> position;
    if (!patients.findByName(prefix, position)) state.SkipWithError("search failed");
    if (position && !grid.showRow(*position)) state.SkipWithError("no row");
  }
}
BENCHMARK(KeystrokeSearch)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

void DeleteAndRenumber(benchmark::State& state) {
  const int dbRec = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Copy copy;
      zeph::shell::PatientRegister patients(copy.folder.path());
      patients.open();
      state.ResumeTiming();
      if (!patients.deleteRow(dbRec)) state.SkipWithError("delete failed");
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
