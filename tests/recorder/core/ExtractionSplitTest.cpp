#include "recorder/core/ExtractionFixtures.h"
#include "platform/core/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace zeph::recorder;
using zeph::test::CardFile;
using zeph::test::Extraction;
using zeph::test::studyHeaderBytes;

namespace {

struct Samples {
  QByteArray first, second, interleaved;
};

Samples samples(int pairs, bool extraOddByte) {
  Samples s;
  for (int i = 0; i < pairs; ++i) {
    const char a = static_cast<char>(i % 251), b = static_cast<char>(255 - i % 241);
    s.first.append(a);
    s.second.append(b);
    s.interleaved.append(a).append(b);
  }
  if (extraOddByte) s.interleaved.append('\x7F');
  return s;
}

QByteArray cardHeader(int hour, int minute) {
  CardPatient p;
  p.startTimeSet = true;
  p.startHour = hour;
  p.startMinute = minute;
  p.name = "X";
  return CardFile::patientHeader(p);
}

// A study in card form: layout A keeps the card header at image offset 0x4000 and samples from
// 16510; layout B has both at the front of the image (samples from 512).
QByteArray layoutAStudy(const Samples& s) {
  QByteArray image(16510, '\x11');
  image.replace(0, 16, CardFile::countingBytes());
  image.replace(0x4000, 126, cardHeader(13, 27).left(126));  // its last two bytes are the first samples
  return studyHeaderBytes() + image + s.interleaved;
}

QByteArray layoutBStudy(const Samples& s, char pacemaker = 'N') {
  QByteArray image(512, '\0');
  image.replace(0, 128, cardHeader(8, 5));
  image[120] = 30;
  return studyHeaderBytes(pacemaker) + image + s.interleaved;
}

QByteArray channelHeader(char letter, int hour, int minute, char pacemaker = 'N') {
  const char bytes[] = {letter, 0, 14, 12, static_cast<char>(hour), static_cast<char>(minute), 0x56, pacemaker};
  return QByteArray(bytes, sizeof bytes);
}

// A converted study of `pairs` sample pairs, as the extraction writes it.
QByteArray convertedStudy(int pairs) {
  const Samples s = samples(pairs, false);
  QByteArray study = studyHeaderBytes() + QByteArray(50, '\0');
  study[149] = 1;
  for (int i = 0; i < 16; ++i) study[150 + i] = static_cast<char>(i);
  return study + channelHeader('E', 9, 30) + s.first + channelHeader('C', 9, 30) + s.second;
}

// `size` random bytes (the same for a seed) with byte 149 set to `converted`.
QByteArray randomBytes(int size, unsigned seed, char converted) {
  std::mt19937 random(seed);
  QByteArray bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  bytes[149] = converted;
  return bytes;
}

}  // namespace

TEST_F(Extraction, LayoutAStudySplitsIntoExactChannelFilesAndIsConverted) {
  const Samples s = samples(1000, false);
  folder.write("data/study.dat", layoutAStudy(s));
  const SplitResult result = split();
  ASSERT_EQ(result.status, SplitStatus::Done);
  EXPECT_EQ(result.imageKind, 1);
  EXPECT_TRUE(result.convertedNow);
  EXPECT_EQ(channel(1), channelHeader('E', 13, 27) + s.first);
  EXPECT_EQ(channel(2), channelHeader('C', 13, 27) + s.second);

  const QByteArray converted = folder.read("data/study.dat");
  ASSERT_EQ(converted.size(), 200 + 2 * (8 + 1000));
  EXPECT_EQ(converted.left(149), studyHeaderBytes().left(149));
  EXPECT_EQ(converted[149], 1);
  EXPECT_EQ(converted.mid(200), channel(1) + channel(2));
}

// The first extraction keeps the study file as it was beside it, under a name the study dialogs never
// offer ("<study>.card"), before it rewrites it; a converted study's extraction keeps nothing. A later
// conversion under the same name keeps its own beside the first, and nothing that bears a name already
// (a kept file, a folder, a link that leads nowhere) is replaced or written through.
TEST_F(Extraction, TheConversionKeepsTheStudyAsItWasBesideIt) {
  const QByteArray first = layoutAStudy(samples(500, false)), second = layoutBStudy(samples(700, false));
  folder.write("data/study.dat", first);
  const SplitResult converted = split();
  ASSERT_TRUE(converted.convertedNow);
  EXPECT_EQ(converted.keptImage, folder.file("data/study.dat.card"));
  EXPECT_EQ(folder.read("data/study.dat.card"), first);
  EXPECT_EQ(keptImages(), QStringList{"study.dat.card"});
  const SplitResult again = split();
  EXPECT_FALSE(again.convertedNow);
  EXPECT_EQ(again.keptImage, QString());
  EXPECT_EQ(keptImages(), QStringList{"study.dat.card"});

  folder.write("data/study.dat", second);
  QDir().mkpath(folder.file("data/study.dat.card.2"));
  ASSERT_TRUE(QFile::link(folder.file("nowhere.dat"), folder.file("data/study.dat.card.3")));
  const SplitResult secondConversion = split();
  ASSERT_TRUE(secondConversion.convertedNow);
  EXPECT_EQ(secondConversion.keptImage, folder.file("data/study.dat.card.4"));
  EXPECT_EQ(folder.read("data/study.dat.card.4"), second);
  EXPECT_EQ(folder.read("data/study.dat.card"), first);
  EXPECT_FALSE(folder.exists("nowhere.dat"));
  EXPECT_EQ(QDir(folder.file("data")).entryList({"*.dat"}, QDir::Files), QStringList{"study.dat"});
}

TEST_F(Extraction, LayoutBTakesTheStartTimeFromItsOwnCardHeader) {
  const Samples s = samples(777, false);
  folder.write("data/study.dat", layoutBStudy(s));
  const SplitResult result = split();
  ASSERT_EQ(result.status, SplitStatus::Done);
  EXPECT_EQ(result.imageKind, 2);
  EXPECT_EQ(channel(1), channelHeader('E', 8, 5) + s.first);
  EXPECT_EQ(channel(2), channelHeader('C', 8, 5) + s.second);
}

// The channels carry the pacemaker mark of the study's own header ('Y' or 'N', else none), whichever
// patient page was confirmed last.
TEST_F(Extraction, TheChannelsCarryThePacemakerMarkOfTheStudy) {
  const Samples s = samples(300, false);
  const struct {
    char study, channel;
  } cases[] = {{'Y', 'Y'}, {'N', 'N'}, {'\0', '\0'}, {'?', '\0'}};
  for (const auto& c : cases) {
    folder.write("data/study.dat", layoutBStudy(s, c.study));
    ASSERT_EQ(split().status, SplitStatus::Done) << int(c.study);
    EXPECT_EQ(channel(1).left(8), channelHeader('E', 8, 5, c.channel)) << int(c.study);
    EXPECT_EQ(channel(2).left(8), channelHeader('C', 8, 5, c.channel)) << int(c.study);
  }
}

TEST_F(Extraction, ReExtractionIsByteIdenticalAndLeavesTheStudyAlone) {
  for (const QByteArray& study : {layoutAStudy(samples(500, false)), layoutBStudy(samples(500, false))}) {
    folder.write("data/study.dat", study);
    ASSERT_EQ(split().status, SplitStatus::Done);
    const QByteArray first = channel(1), second = channel(2), converted = folder.read("data/study.dat");
    const SplitResult again = split();
    ASSERT_EQ(again.status, SplitStatus::Done);
    EXPECT_FALSE(again.convertedNow);
    EXPECT_EQ(again.form, StudyForm::Converted);
    EXPECT_EQ(channel(1), first);
    EXPECT_EQ(channel(2), second);
    EXPECT_EQ(folder.read("data/study.dat"), converted);
  }
}

TEST_F(Extraction, OddSampleCountLeavesTheLastByteOut) {
  const Samples s = samples(301, true);
  folder.write("data/study.dat", layoutBStudy(s));
  ASSERT_EQ(split().status, SplitStatus::Done);
  EXPECT_EQ(channel(1).size(), 8 + 301);
  EXPECT_EQ(channel(2).size(), 8 + 301);
  EXPECT_EQ(channel(1).mid(8), s.first);
  EXPECT_EQ(folder.read("data/study.dat").size(), 200 + 2 * (8 + 301));
}

// A file shorter than its form, or one that holds no sample of a channel (a card cut at its first sample
// or one byte after it, a converted study of empty channels), is refused as too short.
TEST_F(Extraction, ShortStudiesAreRefusedAndNothingChanges) {
  const QByteArray convertedEmpty = convertedStudy(0);
  const QByteArray cases[] = {
      layoutAStudy(samples(0, false)).left(16659),
      layoutAStudy(samples(0, false)),
      layoutAStudy(samples(0, false)) + "\x01",
      layoutBStudy(samples(0, false)).left(661),
      layoutBStudy(samples(0, false)),
      layoutBStudy(samples(0, false)) + "\x01",
      convertedEmpty.left(215),
      convertedEmpty,
      studyHeaderBytes().left(100),
  };
  folder.write("data/watch/ECG11.dat", "previous study");
  for (const QByteArray& study : cases) {
    folder.write("data/study.dat", study);
    EXPECT_EQ(split().status, SplitStatus::TooShort) << study.size();
    EXPECT_EQ(folder.read("data/study.dat"), study);
    EXPECT_EQ(channel(1), "previous study");
    EXPECT_FALSE(folder.exists("data/watch/ECG21.dat"));
  }
}

TEST_F(Extraction, ConvertedFlagSplitsTheRestInHalves) {
  QByteArray study = studyHeaderBytes() + QByteArray(50, '\0');
  study[149] = 1;
  for (int i = 0; i < 16; ++i) study[150 + i] = static_cast<char>(i);
  const QByteArray one = channelHeader('E', 1, 2) + "abcdef", two = channelHeader('C', 1, 2) + "ghijkl";
  study += one + two;
  folder.write("data/study.dat", study);
  const SplitResult result = split();
  ASSERT_EQ(result.status, SplitStatus::Done);
  EXPECT_EQ(result.form, StudyForm::Converted);
  EXPECT_EQ(channel(1), one);
  EXPECT_EQ(channel(2), two);
  EXPECT_EQ(folder.read("data/study.dat"), study);
}

// A missing file is told as missing; a folder under the study's name, or a link to one, as a folder.
TEST_F(Extraction, AStudyThatCannotBeOpenedIsToldWhy) {
  QDir().mkpath(folder.file("data/folder.dat"));
  ASSERT_TRUE(QFile::link(folder.file("data/folder.dat"), folder.file("data/link.dat")));
  const struct {
    const char* name;
    int error;
  } cases[] = {{"data/none.dat", ENOENT}, {"data/folder.dat", EISDIR}, {"data/link.dat", EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString told = folder.file(c.name) + ": " + zeph::platform::systemErrorText(c.error);
    for (const SplitResult& result : {checkEcgStudy(folder.file(c.name), folder.file("data/watch")), split(c.name)}) {
      EXPECT_EQ(result.status, SplitStatus::CannotOpen);
      EXPECT_EQ(result.failure, told);
    }
  }
  EXPECT_TRUE(QFileInfo(folder.file("data/folder.dat")).isDir());
}

// A study longer than 48 hours at its rate is refused by its size before a sample is read: the files
// stand as they were (they are sparse here, so the test writes almost nothing).
TEST_F(Extraction, AStudyLongerThanTheLongestStudyIsRefusedBeforeItIsRead) {
  QByteArray converted = studyHeaderBytes() + QByteArray(50, '\0');
  converted[149] = 1;
  for (int i = 0; i < 16; ++i) converted[150 + i] = static_cast<char>(i);
  QByteArray slowChannel = channelHeader('E', 1, 2);
  slowChannel[1] = 3;  // 32 samples a second
  const qint64 at32 = qint64{48} * 3600 * 32, at128 = qint64{48} * 3600 * 128;
  const struct {
    const char* name;
    QByteArray front;
    qint64 size;
    qint64 largest;
  } cases[] = {
      {"card layout B", layoutBStudy(samples(0, false)), 150 + 512 + 2 * (at128 + 1), at128},
      {"converted at 32 per second", converted + slowChannel, 200 + 2 * (8 + at32 + 1), at32},
  };
  folder.write("data/watch/ECG11.dat", "previous study");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("data/study.dat", c.front);
    ASSERT_TRUE(QFile::resize(folder.file("data/study.dat"), c.size));
    if (c.front[149] != 0) {  // converted: the second channel's header half way
      QFile study(folder.file("data/study.dat"));
      QByteArray second = c.front.mid(200, 8);
      second[0] = 'C';
      ASSERT_TRUE(study.open(QIODevice::ReadWrite) && study.seek(convertedSecondChannelOffset(c.size)) &&
                  study.write(second) == 8);
    }
    const SplitResult result = split();
    EXPECT_EQ(result.status, SplitStatus::TooLong);
    EXPECT_EQ(result.samplesPerChannel, c.largest + 1);
    EXPECT_EQ(result.largestSamplesPerChannel, c.largest);
    EXPECT_EQ(QFileInfo(folder.file("data/study.dat")).size(), c.size);
    EXPECT_EQ(channel(1), "previous study");
    EXPECT_FALSE(folder.exists("data/watch/ECG21.dat"));
  }
}

// A file that departs from the form its byte 149 and bytes 150..165 give is no study: it is refused
// before anything is deleted, written or converted, and the channels of the study before stay.
TEST_F(Extraction, AFileThatIsNoStudyIsRefusedAndNothingChanges) {
  const QByteArray converted = convertedStudy(600);  // channels of 608 bytes: the second from 808
  auto with = [](QByteArray bytes, int at, char value) {
    bytes[at] = value;
    return bytes;
  };
  QByteArray cardCopy = layoutAStudy(samples(100, false)).mid(150);  // a card copy taken for a study
  cardCopy[149] = 0;
  constexpr int kAny = -1;
  const struct {
    const char* name;
    QByteArray file;
    StudyFormProblem problem;
    qint64 at;
  } cases[] = {
      {"random bytes, byte 149 zero", randomBytes(70000, 1, 0), StudyFormProblem::HeaderNotBlank, kAny},
      {"random bytes, byte 149 not zero", randomBytes(70000, 2, 0x5A), StudyFormProblem::HeaderNotBlank, kAny},
      {"random bytes behind a converted header", converted.left(200) + randomBytes(70000, 3, 0).mid(200),
       StudyFormProblem::FirstChannelMissing, 200},
      {"converted, cut in its second channel by one byte", converted.chopped(1), StudyFormProblem::OddChannelPart, 200},
      {"converted, cut in its second channel by two bytes", converted.chopped(2), StudyFormProblem::SecondChannelMissing,
       807},
      {"converted, a byte added", converted + "z", StudyFormProblem::OddChannelPart, 200},
      {"converted, channel headers differ", with(converted, 808 + 4, 10), StudyFormProblem::ChannelHeadersDiffer, 808},
      {"converted, no mark at 150", with(converted, 157, 0), StudyFormProblem::ConvertedMarkMissing, 157},
      {"converted, byte 199 not zero", with(converted, 199, 1), StudyFormProblem::ConvertedMarkMissing, 199},
      {"converted, header byte 0 not zero", with(converted, 0, 1), StudyFormProblem::HeaderNotBlank, 0},
      {"layout B, header byte 100 not zero", with(layoutBStudy(samples(300, false)), 100, 'x'),
       StudyFormProblem::HeaderNotBlank, 100},
      {"layout A, header byte 119 not zero", with(layoutAStudy(samples(300, false)), 119, '7'),
       StudyFormProblem::HeaderNotBlank, 119},
      {"a card copy", cardCopy, StudyFormProblem::HeaderNotBlank, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    placeStudyOverAnEarlierOne(c.file);
    const SplitResult result = split();
    EXPECT_EQ(result.status, SplitStatus::NotAStudy);
    EXPECT_EQ(result.fault.problem, c.problem);
    if (c.at != kAny) {
      EXPECT_EQ(result.fault.at, c.at);
    }
    EXPECT_EQ(folder.read("data/study.dat"), c.file);
    expectEarlierChannelsKept();
  }
}

// A converted study whose byte 149 was damaged to 0 still holds the converted mark in bytes 150..199
// (0..15, then zeros), which a layout-A card image may also begin with. With a channel header at 200
// or half way, it is a converted study, refused before anything changes, not taken for a card and
// rewritten from its channels. A card image that begins the same way, with card data at 200, still
// extracts, and any other value of byte 149 still marks a converted study.
TEST_F(Extraction, AConvertedStudyWithByte149ClearedIsRefusedNotTakenForACard) {
  auto with = [](QByteArray bytes, int at, char value) {
    bytes[at] = value;
    return bytes;
  };
  const QByteArray converted = convertedStudy(8300);  // 16816 bytes: long enough for a layout-A card image
  ASSERT_GE(converted.size(), minimumStudySize(StudyForm::CardLayoutA));
  const QByteArray shortConverted = convertedStudy(600);
  ASSERT_LT(shortConverted.size(), minimumStudySize(StudyForm::CardLayoutA));
  QByteArray card = layoutAStudy(samples(300, false));
  card.replace(166, 34, QByteArray(34, '\0'));  // the card image's bytes 16..49: zeros
  QByteArray cardWithE = card;  // an 'E' where a converted study's first channel begins, then card data
  cardWithE[200] = 'E';
  QByteArray cardWithChannelHeader = card;  // a whole channel header there: a converted study cut short
  cardWithChannelHeader.replace(200, 8, channelHeader('E', 9, 30));
  const struct {
    const char* name;
    QByteArray file;
    SplitStatus status;
    StudyForm form;
  } cases[] = {
      {"converted, byte 149 zero", with(converted, 149, 0), SplitStatus::NotAStudy, StudyForm::CardLayoutA},
      {"converted and too short for a card, byte 149 zero", with(shortConverted, 149, 0), SplitStatus::NotAStudy,
       StudyForm::CardLayoutA},
      {"converted and too short for a card, byte 149 zero, its first channel's letter gone",
       with(with(shortConverted, 149, 0), 200, 'x'), SplitStatus::NotAStudy, StudyForm::CardLayoutA},
      {"converted, byte 149 = 2", with(converted, 149, 2), SplitStatus::Done, StudyForm::Converted},
      {"converted, byte 149 = 0x20", with(converted, 149, 0x20), SplitStatus::Done, StudyForm::Converted},
      {"converted, byte 149 = 0xFF", with(converted, 149, '\xFF'), SplitStatus::Done, StudyForm::Converted},
      {"layout-A card image holding 0..15, then zeros", card, SplitStatus::Done, StudyForm::CardLayoutA},
      {"the same with an 'E' at 200", cardWithE, SplitStatus::Done, StudyForm::CardLayoutA},
      {"the same with an 'E' channel header at 200", cardWithChannelHeader, SplitStatus::NotAStudy,
       StudyForm::CardLayoutA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    placeStudyOverAnEarlierOne(c.file);
    const SplitResult checked = checkEcgStudy(folder.file("data/study.dat"), folder.file("data/watch"));
    EXPECT_EQ(checked.status, c.status == SplitStatus::Done ? SplitStatus::Accepted : c.status);
    EXPECT_EQ(checked.form, c.form);
    EXPECT_EQ(channel(1), "previous study, first channel") << "the check writes nothing";
    const SplitResult result = split();
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.form, c.form);
    if (c.status == SplitStatus::NotAStudy) {
      EXPECT_EQ(result.fault.problem, StudyFormProblem::ConvertedFlagCleared);
      EXPECT_EQ(result.fault.at, 149);
      EXPECT_EQ(folder.read("data/study.dat"), c.file);
      expectEarlierChannelsKept();
    } else if (c.form == StudyForm::Converted) {
      EXPECT_EQ(folder.read("data/study.dat"), c.file);
      EXPECT_EQ(channel(1) + channel(2), c.file.mid(200));
    } else {
      EXPECT_TRUE(result.convertedNow);
      EXPECT_EQ(channel(1).size(), 8 + 300);
    }
  }
}

// What the extraction writes and what a study carries in its free fields still extract: a converted
// study at any rate, a blank or non-numeric ID, a pacemaker or sex byte of any value, a card copy
// cut at any length.
TEST_F(Extraction, StudiesTheProgramWritesStillExtract) {
  QByteArray slow = convertedStudy(300);
  slow[201] = slow[200 + 308 + 1] = 3;
  auto withHeader = [](QByteArray study, int at, const QByteArray& bytes) { return study.replace(at, bytes.size(), bytes); };
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {
      {"converted", convertedStudy(300)},
      {"converted at 32 a second", slow},
      {"converted from layout A with byte 149 = 7", withHeader(convertedStudy(300), 149, "\x07")},
      {"blank ID", withHeader(layoutBStudy(samples(300, false)), 130, QByteArray(7, ' '))},
      {"ID with letters", withHeader(layoutBStudy(samples(300, false)), 130, "A12")},
      {"pacemaker and sex unknown", withHeader(layoutBStudy(samples(300, false)), 85, "?").replace(110, 1, "\xFF")},
      {"a card copy cut after its first sample pair", layoutAStudy(samples(0, false)) + "\x01\x02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("data/study.dat", c.file);
    EXPECT_EQ(split().status, SplitStatus::Done);
    ASSERT_EQ(split().status, SplitStatus::Done) << "the converted study extracts again";
  }
}

namespace {

// "mark", "E" and "C" for the signs of a converted study found, the last with where.
std::string signsFound(const ConvertedSigns& signs) {
  std::string found = signs.mark ? "mark" : "";
  if (signs.firstChannel) found += " E";
  if (signs.secondChannel) found += " C at " + std::to_string(signs.secondChannelAt);
  return found;
}

}  // namespace

// A converted study whose byte 149 was cleared and which took one more damage (bytes added or cut, a
// channel header's letter or byte changed, a byte of the mark changed, the file cut short) still bears
// signs of its form that no card of its layout bears: the 'E' channel header at 200, the 'C' one half
// way and, read as a layout-B image, the mark at 150..199. It is refused with them and left byte for
// byte; taken for a card it would lose 16,452 bytes of its recording (454 as a layout-B image) and be
// rewritten with its channels mixed. Real cards of both layouts, whole or cut short as the card download
// keeps them, still extract: a layout-A card's block 0 may carry the whole mark, but never a channel
// header.
TEST_F(Extraction, ADamagedConvertedStudyIsRefusedAndCardsStillExtract) {
  const QByteArray demoCard = zeph::test::fileBytes(zeph::test::testDataPath("mitdb100/ECG1.DAT"));
  ASSERT_EQ(demoCard.size(), 28 * kCardBlockSize);
  const QByteArray layoutB = studyHeaderBytes() + demoCard, layoutA = studyHeaderBytes() + zeph::test::layoutACardCopy(demoCard);
  ASSERT_LT(layoutA.size() - 150, 30 * kCardBlockSize) << "the copy ends in a cut block";
  auto converted = [&](const QByteArray& study) {
    folder.write("data/study.dat", study);
    EXPECT_EQ(split().status, SplitStatus::Done);
    QByteArray bytes = folder.read("data/study.dat");
    bytes[149] = 0;
    return bytes;
  };
  const QByteArray demo = converted(layoutB), fromLayoutA = converted(layoutA);
  ASSERT_EQ(demo.size(), 200 + 2 * (8 + 229120));
  const qint64 half = 200 + 8 + 229120;  // where the second channel header begins
  auto with = [](QByteArray bytes, qint64 at, char value) {
    bytes[at] = value;
    return bytes;
  };
  const std::string whole = "E C at " + std::to_string(half), wholeB = "mark " + whole;
  const struct {
    const char* name;
    QByteArray file;
    std::string signs;  // empty: the file is a card and extracts
    StudyForm form;
  } cases[] = {
      {"converted, byte 149 cleared", demo, " " + whole, StudyForm::CardLayoutA},
      {"and a byte added", demo + "z", " " + whole, StudyForm::CardLayoutA},
      {"and two bytes added", demo + "zz", " " + whole, StudyForm::CardLayoutA},
      {"and the last byte cut", demo.chopped(1), " " + whole, StudyForm::CardLayoutA},
      {"and its 'E' at 200 changed", with(demo, 200, 'x'), " C at " + std::to_string(half), StudyForm::CardLayoutA},
      {"and the 'C' of its second channel changed", with(demo, half, 'x'), " E", StudyForm::CardLayoutA},
      {"and byte 3 of its second channel header changed", with(demo, half + 3, 99), " E", StudyForm::CardLayoutA},
      {"and byte 199 changed", with(demo, 199, 7), " " + whole, StudyForm::CardLayoutA},
      {"and byte 150 changed", with(demo, 150, 7), wholeB, StudyForm::CardLayoutB},
      {"and byte 150 changed, a byte added", with(demo, 150, 7) + "z", wholeB, StudyForm::CardLayoutB},
      {"and cut to 20,000 bytes", demo.left(20000), " E", StudyForm::CardLayoutA},
      {"converted from layout A, byte 149 cleared, a byte added", fromLayoutA + "z",
       " E C at " + std::to_string(200 + (fromLayoutA.size() - 200) / 2), StudyForm::CardLayoutA},
      {"layout-A card", layoutA, "", StudyForm::CardLayoutA},
      {"layout-A card cut to 20,000 bytes", layoutA.left(20000), "", StudyForm::CardLayoutA},
      {"layout-A card cut after its first sample pair", layoutA.left(16662), "", StudyForm::CardLayoutA},
      {"layout-B card", layoutB, "", StudyForm::CardLayoutB},
      {"layout-B card cut to 20,000 bytes", layoutB.left(20000), "", StudyForm::CardLayoutB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    placeStudyOverAnEarlierOne(c.file);
    const SplitResult checked = checkEcgStudy(folder.file("data/study.dat"), folder.file("data/watch"));
    const SplitResult result = split();
    EXPECT_EQ(result.form, c.form);
    if (!c.signs.empty()) {
      for (const SplitResult& refused : {checked, result}) {
        EXPECT_EQ(refused.status, SplitStatus::NotAStudy);
        EXPECT_EQ(refused.fault.problem, StudyFormProblem::ConvertedFlagCleared);
        EXPECT_EQ(refused.fault.at, 149);
        EXPECT_EQ(signsFound(refused.fault.signs), c.signs);
        EXPECT_NE(refused.fault.cardField, CardField::None) << "its samples hold no card's start time or blocks";
      }
      EXPECT_EQ(folder.read("data/study.dat"), c.file);
      expectEarlierChannelsKept();
    } else {
      EXPECT_EQ(checked.status, SplitStatus::Accepted);
      ASSERT_EQ(result.status, SplitStatus::Done);
      EXPECT_TRUE(result.convertedNow);
      const qint64 samples = (c.file.size() - studySampleOffset(c.form)) / 2;
      EXPECT_EQ(channel(1).size(), 8 + samples);
      EXPECT_EQ(folder.read("data/study.dat").size(), 200 + 2 * (8 + samples));
    }
  }
}

// A card copy may be cut at any length. Whatever the length, a card of a real record bears no sign of a
// converted study: a layout-A image's block 0 may carry the whole mark (it does here), but that is its
// own, its bytes at 200 are no channel header, and its samples half way never hold one.
TEST(ConvertedSigns, ACardCutAtAnyLengthBearsNoSign) {
  for (const zeph::test::CardStudy& card : zeph::test::cardStudies()) {
    SCOPED_TRACE(card.name);
    StudyFormBytes bytes;
    bytes.front = card.bytes.left(kConvertedHeaderSize);
    bytes.firstChannelHeader = card.bytes.mid(kConvertedHeaderSize, kEcgChannelHeaderSize);
    // Two lengths, one byte apart, share their middle: every other length gives every middle.
    for (qint64 size = kConvertedHeaderSize + kEcgChannelHeaderSize; size <= card.bytes.size(); size += 2) {
      bytes.size = size;
      const qint64 start = middleSpanStart(size);
      const qint64 length = std::min<qint64>(kMiddleSpanSize, size - start);
      bytes.middle = QByteArray::fromRawData(card.bytes.constData() + start, length);
      ASSERT_FALSE(convertedSigns(bytes).any()) << size;
    }
  }
}

// The second channel header of a converted study is looked for beside the middle: it is found with up
// to 4 bytes added before the middle or 5 after it, and up to 5 cut before the middle or 4 after it,
// never one byte more.
TEST(ConvertedSigns, TheSecondChannelIsFoundWithAFewBytesAddedOrCut) {
  const QByteArray converted = convertedStudy(600);
  const struct {
    const char* name;
    std::function<QByteArray(int)> changed;
    int found;  // the most bytes with which the header is found
  } cases[] = {
      {"added before the middle", [&](int k) { return QByteArray(converted).insert(300, QByteArray(k, '\x80')); }, 4},
      {"added after it", [&](int k) { return converted + QByteArray(k, '\x80'); }, 5},
      {"cut before the middle", [&](int k) { return QByteArray(converted).remove(300, k); }, 5},
      {"cut after it", [&](int k) { return converted.chopped(k); }, 4},
  };
  for (const auto& c : cases) {
    for (int k = 0; k <= c.found + 1; ++k) {
      const QByteArray file = c.changed(k);
      StudyFormBytes bytes;
      bytes.size = file.size();
      bytes.front = file.left(kConvertedHeaderSize);
      bytes.firstChannelHeader = file.mid(kConvertedHeaderSize, kEcgChannelHeaderSize);
      bytes.middle = file.mid(middleSpanStart(file.size()), kMiddleSpanSize);
      EXPECT_EQ(convertedSigns(bytes).secondChannel, k <= c.found) << c.name << ", " << k << " bytes";
    }
  }
}
