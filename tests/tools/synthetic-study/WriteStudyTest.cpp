// A study written over an earlier one replaces it whole or not at all, whichever rename fails: the
// earlier files are moved aside first and put back after a failure.
#include "platform/core/SystemErrorText.h"
#include "support/core/ProgramFolder.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace synthetic = zeph::synthetic;

namespace {

const QStringList kNames = {"AFL1.dat", "BRT1.dat", "SAT1.dat", "ECG11.dat", "BPR1.dat", "truth.txt"};

synthetic::Study studyOfSeed(unsigned seed) {
  synthetic::StudyScript script = synthetic::DefaultScript(0.25);
  script.seed = seed;
  return synthetic::MakeStudy(script);
}

// The files of a folder with their contents.
std::map<QString, QByteArray> filesOf(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    QFile file(folder + '/' + name);
    files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(a folder)");
  }
  return files;
}

// A rename that fails as for a file that cannot be renamed where `fails` says so, the file system's
// rename elsewhere.
synthetic::RenameFile failingRename(const std::function<bool(const QString& from, const QString& to)>& fails) {
  return [fails](const QString& from, const QString& to) {
    if (fails(from, to)) return std::make_error_code(std::errc::operation_not_permitted);
    std::error_code failure;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
      failure = std::error_code(errno, std::generic_category());
    return failure;
  };
}

class WriteStudyOverAnEarlierOne : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(synthetic::WriteStudy(study(), studyOfSeed(1), &error)) << error.toStdString();
    QFile::remove(study() + "/BPR1.dat");  // an earlier study without one of the files
    earlier = filesOf(study());
  }
  QString study() const { return folder.file("disk/study"); }
  QString file(const QString& name) const { return study() + '/' + name; }
  // The folders beside the study's: none is left behind.
  QStringList besideTheStudy() const { return QDir(folder.file("disk")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

  zeph::test::ProgramFolder folder;
  std::map<QString, QByteArray> earlier;
};

}  // namespace

// A rename that fails while the earlier files are moved aside, or while the new ones are put in place
// (after a new file with no earlier namesake, BPR1.dat, is already in), leaves the earlier study as it was.
TEST_F(WriteStudyOverAnEarlierOne, AFailedRenameLeavesTheEarlierStudyAsItWas) {
  const QString earlierSat = file("SAT1.dat"), earlierAfl = file("AFL1.dat");
  const QString newTruth = file("truth.txt"), newAfl = file("AFL1.dat");
  const struct {
    const char* name;
    std::function<bool(const QString&, const QString&)> fails;
    QString told;  // the file named in the message
  } cases[] = {
      {"the earlier SAT1.dat cannot be moved aside", [&](const QString& from, const QString&) { return from == earlierSat; },
       earlierSat},
      {"the earlier AFL1.dat cannot be moved aside", [&](const QString& from, const QString&) { return from == earlierAfl; },
       earlierAfl},
      {"the new truth.txt cannot be put in place",
       [&](const QString& from, const QString& to) { return from.contains(".partial-") && to == newTruth; }, newTruth},
      {"the new AFL1.dat cannot be put in place",
       [&](const QString& from, const QString& to) { return from.contains(".partial-") && to == newAfl; }, newAfl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_FALSE(synthetic::WriteStudy(study(), studyOfSeed(2), &error, failingRename(c.fails)));
    EXPECT_EQ(error, "cannot write " + c.told + ": " + zeph::platform::systemErrorText(EPERM) +
                         "; the earlier study is left as it was");
    EXPECT_EQ(filesOf(study()), earlier);
    EXPECT_EQ(besideTheStudy(), QStringList{"study"});
  }
  QString error;
  ASSERT_TRUE(synthetic::WriteStudy(study(), studyOfSeed(2), &error)) << error.toStdString();
  EXPECT_EQ(filesOf(study()).size(), std::size_t(kNames.size()));
  EXPECT_NE(filesOf(study())["AFL1.dat"], earlier["AFL1.dat"]);
  EXPECT_EQ(besideTheStudy(), QStringList{"study"});
}

// When an earlier file cannot even be put back, the message says where it is kept, and it is kept there.
TEST_F(WriteStudyOverAnEarlierOne, AnEarlierFileThatCannotBePutBackIsKeptAndNamed) {
  const QString newEcg = file("ECG11.dat"), earlierBrt = file("BRT1.dat");
  const auto fails = [&](const QString& from, const QString& to) {
    return (from.contains(".partial-") && to == newEcg) || (from.contains(".earlier-") && to == earlierBrt);
  };
  QString error;
  EXPECT_FALSE(synthetic::WriteStudy(study(), studyOfSeed(2), &error, failingRename(fails)));
  const QStringList beside = besideTheStudy().filter(".earlier-");
  ASSERT_EQ(beside.size(), 1) << besideTheStudy().join(", ").toStdString();
  const QString kept = folder.file("disk/" + beside.front());
  EXPECT_EQ(error, "cannot write " + newEcg + ": " + zeph::platform::systemErrorText(EPERM) +
                       "; of the earlier study, BRT1.dat could not be put back: kept in " + kept);
  EXPECT_EQ(filesOf(kept), (std::map<QString, QByteArray>{{"BRT1.dat", earlier["BRT1.dat"]}}));
  std::map<QString, QByteArray> rest = earlier;
  rest.erase("BRT1.dat");
  EXPECT_EQ(filesOf(study()), rest);
}
