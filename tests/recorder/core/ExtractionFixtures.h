#pragma once
// Studies for the extraction tests: a study header, the demo card (record 100 of the MIT-BIH database,
// layout B) and the same record copied from a layout-A card, cards of the records 107 and 119 made as
// demo-card makes them, and a program folder whose data/watch holds an earlier study's channels.
#include "recorder/core/CardFixtures.h"
#include "recorder/core/StudyExtraction.h"
#include "support/core/ProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace zeph::test {

inline const QDate kExtractionDay(2026, 12, 14);

inline QByteArray studyHeaderBytes(char pacemaker = 'N') {
  recorder::StudyPatient p;
  p.name = QString::fromUtf8("Мария");
  p.pacemaker = pacemaker;
  p.sex = '0';
  p.weight = "60";
  p.height = "165";
  p.idNumber = "12";
  p.birthDate = "01/02/60";
  const recorder::StudyHeaderBytes h = recorder::encodeStudyHeader(p, 26);
  return QByteArray(reinterpret_cast<const char*>(h.data()), h.size());
}

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A layout-A card holding the record of the layout-B card `layoutB`, copied as the card download copies
// it (copyCardRecord): block 0 holds 0..15, then zeros, so that as a study its bytes 150..199 are the
// converted mark whole; the card patient header begins block 1; the last block is cut at its first
// erased sector.
inline QByteArray layoutACardCopy(const QByteArray& layoutB) {
  using namespace recorder;
  QByteArray written(kCardBlockSize, '\0');
  written.replace(0, 16, CardFile::countingBytes());
  written += layoutB.left(cardSampleOffset(CardLayout::A) - kCardBlockSize);  // the card patient header
  written += layoutB.mid(cardSampleOffset(CardLayout::B));
  written.truncate(written.size() / kCardSectorSize * kCardSectorSize);
  const int lastBlock = static_cast<int>(written.size() / kCardBlockSize);
  QByteArray cardBytes = written + QByteArray((lastBlock + 1) * kCardBlockSize - written.size(), '\xFF');
  QBuffer card(&cardBytes), image;
  card.open(QIODevice::ReadOnly);
  image.open(QIODevice::WriteOnly);
  CardDirectory directory;
  directory.state = CardDirectoryState::Found;
  directory.blockCount = lastBlock;
  copyCardRecord(card, image, CardLayout::A, directory);
  return image.data();
}

// A layout-B card of a record kept as channel files in tests/data (`record` the folder) as demo-card
// writes one: its card header (start 9:30) names its blocks, then its samples interleaved, cut to whole
// blocks.
inline QByteArray layoutBCardOfRecord(const QString& record) {
  using namespace recorder;
  const QByteArray first = fileBytes(testDataPath(record + "/ECG11.dat")).mid(kEcgChannelHeaderSize);
  const QByteArray second = fileBytes(testDataPath(record + "/ECG21.dat")).mid(kEcgChannelHeaderSize);
  const qint64 blocks = (cardSampleOffset(CardLayout::B) + 2 * std::min(first.size(), second.size())) / kCardBlockSize;
  CardPatient patient;
  patient.startTimeSet = true;
  patient.startHour = 9;
  patient.startMinute = 30;
  patient.name = "MIT-BIH " + record;
  QByteArray card = CardFile::patientHeader(patient);
  card[card_patient_header::kBlockCount] = static_cast<char>(blocks & 0xFF);
  card[card_patient_header::kBlockCount + 1] = static_cast<char>(blocks >> 8);
  card += QByteArray(cardSampleOffset(CardLayout::B) - card.size(), '\0');
  for (qint64 i = 0; card.size() < blocks * kCardBlockSize; ++i) card.append(first[i]).append(second[i]);
  return card;
}

// The demo card and its record copied from a layout-A card, each behind a study header.
struct CardStudy {
  const char* name;
  QByteArray bytes;
  recorder::StudyForm form;
};

inline std::vector<CardStudy> cardStudies() {
  const QByteArray demoCard = fileBytes(testDataPath("mitdb100/ECG1.DAT"));
  return {{"layout B", studyHeaderBytes() + demoCard, recorder::StudyForm::CardLayoutB},
          {"layout A", studyHeaderBytes() + layoutACardCopy(demoCard), recorder::StudyForm::CardLayoutA}};
}

class Extraction : public ::testing::Test {
 protected:
  void SetUp() override { QDir().mkpath(folder.file("data/watch")); }
  recorder::SplitResult split(const QString& study = "data/study.dat") {
    return recorder::splitEcgStudy({folder.file(study), folder.file("data/watch"), kExtractionDay});
  }
  QByteArray channel(int n) const { return folder.read(n == 1 ? "data/watch/ECG11.dat" : "data/watch/ECG21.dat"); }
  // An earlier study's channels in the watch folder, and `file` as the study to extract (with no card
  // image kept of an earlier one).
  void placeStudyOverAnEarlierOne(const QByteArray& file) {
    folder.write("data/watch/ECG11.dat", "previous study, first channel");
    folder.write("data/watch/ECG21.dat", "previous study, second channel");
    for (const QString& kept : keptImages()) QFile::remove(folder.file("data/" + kept));
    folder.write("data/study.dat", file);
  }
  // The files beside the study in data: the card images kept of it.
  QStringList keptImages() const {
    QStringList files = QDir(folder.file("data")).entryList(QDir::Files, QDir::Name);
    files.removeOne("study.dat");
    return files;
  }
  // The earlier study's channels as they were, and no other file beside them.
  void expectEarlierChannelsKept() const {
    EXPECT_EQ(channel(1), "previous study, first channel");
    EXPECT_EQ(channel(2), "previous study, second channel");
    EXPECT_EQ(QDir(folder.file("data/watch")).entryList(QDir::Files), QStringList({"ECG11.dat", "ECG21.dat"}));
  }
  // A converted study of the card study `card`, as its first extraction writes it.
  QByteArray convertedFrom(const QByteArray& card) {
    placeStudyOverAnEarlierOne(card);
    EXPECT_EQ(split().status, recorder::SplitStatus::Done);
    return folder.read("data/study.dat");
  }
  ProgramFolder folder;
};

}  // namespace zeph::test
