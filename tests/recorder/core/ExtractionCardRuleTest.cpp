// A file whose byte 149 is 0 is taken for a card image only where its card patient header holds the
// fields of its layout and it bears no sign of a converted study: converted studies damaged in every way
// are refused and left byte for byte, real cards of both layouts extract whole, cut, damaged or grown.
#include "recorder/core/DownloadSector.h"
#include "recorder/core/ExtractionFixtures.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace zeph::recorder;

namespace {

QByteArray overwritten(QByteArray bytes, qint64 at, const QByteArray& with) {
  return bytes.replace(at, std::min<qint64>(with.size(), bytes.size() - at), with.left(bytes.size() - at));
}

QByteArray inserted(QByteArray bytes, qint64 at, const QByteArray& with) { return bytes.insert(at, with); }

// A number 0..n-1.
qint64 below(std::mt19937& random, qint64 n) { return static_cast<qint64>(random() % n); }

// `count` bytes of `bytes`, every other one from `from`.
QByteArray everyOther(const QByteArray& bytes, qint64 from, qint64 count) {
  QByteArray picked(count, '\0');
  for (qint64 i = 0; i < count; ++i) picked[i] = bytes[from + 2 * i];
  return picked;
}

// A byte unlike `old`.
char otherThan(std::mt19937& random, char old) { return static_cast<char>(old + 1 + below(random, 255)); }

// Distinct offsets from [first, first + span).
std::vector<qint64> distinctOffsets(std::mt19937& random, qint64 first, int span, int count) {
  std::vector<qint64> offsets;
  while (static_cast<int>(offsets.size()) < count) {
    const qint64 at = first + below(random, span);
    if (std::find(offsets.begin(), offsets.end(), at) == offsets.end()) offsets.push_back(at);
  }
  return offsets;
}

QByteArray changedAt(std::mt19937& random, QByteArray bytes, const std::vector<qint64>& offsets) {
  for (qint64 at : offsets) bytes[at] = otherThan(random, bytes[at]);
  return bytes;
}

// A converted study with its byte 149 cleared; its second channel header begins at `half`.
struct ClearedStudy {
  const char* name;
  QByteArray bytes;
  qint64 half;
};

// Each kind of damage a converted study with its byte 149 cleared was seen to take, as the files it
// gives (seeded: the same files every run).
struct DamageKind {
  const char* name;
  std::function<std::vector<QByteArray>(const ClearedStudy&)> files;
};

std::vector<DamageKind> damageKinds() {
  return {
      {"a run of two or three bytes 00 or FF in the channel header at 200",
       [](const ClearedStudy& s) {
         std::vector<QByteArray> files;
         for (int length : {2, 3})
           for (char value : {'\0', '\xFF'})
             for (qint64 at = 201 - length; at <= 207; ++at)
               files.push_back(overwritten(s.bytes, at, QByteArray(length, value)));
         return files;
       }},
      {"two random bytes of the channel header at 200",
       [](const ClearedStudy& s) {
         std::mt19937 random(200);
         std::vector<QByteArray> files;
         for (int i = 0; i < 150; ++i) files.push_back(changedAt(random, s.bytes, distinctOffsets(random, 200, 8, 2)));
         return files;
       }},
      {"a byte of each channel header",
       [](const ClearedStudy& s) {
         std::mt19937 random(2);
         std::vector<QByteArray> files;
         for (int i = 0; i < 100; ++i)
           files.push_back(changedAt(random, s.bytes, {200 + below(random, 8), s.half + below(random, 8)}));
         return files;
       }},
      {"a byte inserted at 199, 200 or 204, or deleted at 200",
       [](const ClearedStudy& s) {
         std::vector<QByteArray> files{QByteArray(s.bytes).remove(200, 1)};
         for (qint64 at : {199, 200, 204})
           for (char value : {'\0', '\xFF', 'E', '\x30'}) files.push_back(inserted(s.bytes, at, QByteArray(1, value)));
         return files;
       }},
      {"4 KB zeroed from 0, 150 or 200",
       [](const ClearedStudy& s) {
         std::vector<QByteArray> files;
         for (qint64 at : {0, 150, 200}) files.push_back(overwritten(s.bytes, at, QByteArray(4096, '\0')));
         return files;
       }},
      {"FF over the mark", [](const ClearedStudy& s) { return std::vector{overwritten(s.bytes, 150, QByteArray(50, '\xFF'))}; }},
      {"three bytes of 150..199 and the letter 'E' changed",
       [](const ClearedStudy& s) {
         std::mt19937 random(3);
         std::vector<QByteArray> files;
         for (int i = 0; i < 30; ++i) {
           std::vector<qint64> offsets = distinctOffsets(random, 150, 50, 3);
           offsets.push_back(200);
           files.push_back(changedAt(random, s.bytes, offsets));
         }
         return files;
       }},
  };
}

class CardRule : public zeph::test::Extraction {
 protected:
  // The demo study and the same record from a layout-A card, the cards cut to `imageBytes` or whole,
  // each converted by its first extraction, then its byte 149 cleared.
  std::vector<ClearedStudy> clearedStudies(qint64 imageBytes = -1) {
    std::vector<ClearedStudy> studies;
    for (const zeph::test::CardStudy& card : zeph::test::cardStudies()) {
      QByteArray converted = convertedFrom(imageBytes < 0 ? card.bytes : card.bytes.left(kStudyHeaderSize + imageBytes));
      converted[study_header::kConverted] = 0;
      studies.push_back({card.name, converted, convertedSecondChannelOffset(converted.size())});
    }
    return studies;
  }
  // The file is refused before anything changes: it stays byte for byte, so do the earlier channels.
  void expectRefused(const QByteArray& file) {
    placeStudyOverAnEarlierOne(file);
    EXPECT_EQ(split().status, SplitStatus::NotAStudy);
    EXPECT_EQ(folder.read("data/study.dat"), file);
    expectEarlierChannelsKept();
  }
  // The card extracts: its samples go to the channels whole, and the study is converted with the file as
  // it was kept beside it.
  void expectExtracted(const QByteArray& file, StudyForm form) {
    placeStudyOverAnEarlierOne(file);
    EXPECT_EQ(checkEcgStudy(folder.file("data/study.dat"), folder.file("data/watch")).status, SplitStatus::Accepted);
    const SplitResult result = split();
    ASSERT_EQ(result.status, SplitStatus::Done);
    EXPECT_EQ(result.form, form);
    EXPECT_TRUE(result.convertedNow);
    EXPECT_EQ(result.keptImage, folder.file("data/study.dat.card"));
    EXPECT_EQ(keptImages(), QStringList{"study.dat.card"});
    EXPECT_TRUE(folder.read("data/study.dat.card") == file);
    const qint64 pairs = (file.size() - studySampleOffset(form)) / 2;
    EXPECT_TRUE(channel(1).mid(kEcgChannelHeaderSize) == everyOther(file, studySampleOffset(form), pairs));
    EXPECT_TRUE(channel(2).mid(kEcgChannelHeaderSize) == everyOther(file, studySampleOffset(form) + 1, pairs));
    EXPECT_EQ(folder.read("data/study.dat").size(), kConvertedHeaderSize + 2 * (kEcgChannelHeaderSize + pairs));
  }
};

}  // namespace

// Every kind of damage seen, each after byte 149 was cleared, on a converted study from each layout (of
// the record's first three card blocks; the sweep below damages the whole demo study): each file is
// refused and left as it was. Beside them, real cards of both layouts, whole, cut after their first
// sample pair or at 20,000 bytes, with a damaged sample or bytes appended, extract and are kept.
TEST_F(CardRule, EveryKindOfDamageToAConvertedStudyIsRefusedAndRealCardsExtract) {
  for (const ClearedStudy& study : clearedStudies(3 * kCardBlockSize)) {
    for (const DamageKind& kind : damageKinds()) {
      const std::vector<QByteArray> files = kind.files(study);
      for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(std::string(study.name) + ", " + kind.name + ", file " + std::to_string(i));
        expectRefused(files[i]);
        if (HasFailure()) return;
      }
    }
  }
  for (const zeph::test::CardStudy& card : zeph::test::cardStudies()) {
    const qint64 firstSample = studySampleOffset(card.form);
    const struct {
      const char* name;
      QByteArray file;
    } cards[] = {
        {"whole", card.bytes},
        {"cut after its first sample pair", card.bytes.left(firstSample + 2)},
        {"cut to 20,000 bytes", card.bytes.left(20000)},
        {"a damaged sample", overwritten(card.bytes, firstSample + 5001, "\xFF")},
        {"bytes appended", card.bytes + QByteArray(17, '\0')},
    };
    for (const auto& c : cards) {
      SCOPED_TRACE(std::string(card.name) + ", " + c.name);
      expectExtracted(c.file, card.form);
    }
  }
}

namespace {

// One random damage of a file: bytes overwritten, inserted or deleted, a span filled with 00 or FF, the
// file cut or grown; at the front, beside the middle, at a layout-A card's start time, or anywhere.
QByteArray damagedOnce(std::mt19937& random, QByteArray bytes) {
  const qint64 places[] = {below(random, 300), bytes.size() / 2 - 32 + below(random, 64), 16520 + below(random, 32),
                           below(random, bytes.size())};
  const qint64 at = std::min<qint64>(places[below(random, 4)], bytes.size() - 1);
  const char fill = random() % 2 == 0 ? '\0' : '\xFF';
  switch (below(random, 6)) {
    case 0: {
      QByteArray run(1 + below(random, 8), fill);
      if (random() % 2 == 0) run = QByteArray::number(random()).left(run.size());  // random text instead
      return overwritten(bytes, at, run);
    }
    case 1: return inserted(bytes, at, QByteArray(1 + below(random, 4), static_cast<char>(random())));
    case 2: return bytes.remove(at, 1 + below(random, 4));
    case 3: return overwritten(bytes, at, QByteArray(1 + below(random, 8192), fill));
    case 4: return bytes.left(std::max<qint64>(at, kConvertedHeaderSize + 1));
    default: return bytes + QByteArray(1 + below(random, 16), fill);
  }
}

}  // namespace

// The demo study and a conversion of a layout-A card, their byte 149 cleared, damaged once, twice or
// three times at random (seeded: the same files every run): none is ever taken for a card and rewritten.
TEST_F(CardRule, ADamagedConvertedStudyIsNeverRewritten) {
  for (const ClearedStudy& study : clearedStudies()) {
    std::mt19937 random(149);
    for (int i = 0; i < 120; ++i) {
      QByteArray file = study.bytes;
      for (int n = 1 + below(random, 3); n > 0; --n) file = damagedOnce(random, file);
      file[study_header::kConverted] = 0;
      SCOPED_TRACE(std::string(study.name) + ", file " + std::to_string(i));
      placeStudyOverAnEarlierOne(file);
      EXPECT_NE(split().status, SplitStatus::Done);
      EXPECT_EQ(folder.read("data/study.dat"), file);
      expectEarlierChannelsKept();
      if (HasFailure()) return;
    }
  }
}

// A card copy cut at any length after its first sample pair, in either layout, is taken for a card: the
// lengths just after the first pair, a length every 2,999 bytes, lengths of whole serial sectors and
// the last few.
TEST_F(CardRule, ACardCutAtAnyLengthIsTaken) {
  for (const zeph::test::CardStudy& card : zeph::test::cardStudies()) {
    const qint64 firstSample = studySampleOffset(card.form);
    std::vector<qint64> lengths;
    for (qint64 n = firstSample + 2; n < firstSample + 64; ++n) lengths.push_back(n);
    for (qint64 n = firstSample + 64; n < card.bytes.size(); n += 2999) lengths.push_back(n);
    for (qint64 n = kStudyHeaderSize + 17 * kSectorSize; n < card.bytes.size(); n += 7 * kCardBlockSize) lengths.push_back(n);
    for (qint64 n = card.bytes.size() - 4; n <= card.bytes.size(); ++n) lengths.push_back(n);
    for (qint64 length : lengths) {
      SCOPED_TRACE(std::string(card.name) + ", cut to " + std::to_string(length));
      folder.write("data/study.dat", card.bytes.left(length));
      const SplitResult checked = checkEcgStudy(folder.file("data/study.dat"), folder.file("data/watch"));
      EXPECT_EQ(checked.status, SplitStatus::Accepted);
      EXPECT_EQ(checked.form, card.form);
      if (HasFailure()) return;
    }
  }
}

// The fields of its card patient header tell a card: each at the edges of what it may hold. A card
// whose field does not hold is refused with the field and its place, and left as it was.
TEST_F(CardRule, TheCardHeaderFieldsTellACard) {
  const std::vector<zeph::test::CardStudy> cards = zeph::test::cardStudies();
  const QByteArray layoutB = cards[0].bytes.left(20000), layoutA = cards[1].bytes.left(20000);
  auto le16 = [](int value) {
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(value & 0xFF);
    bytes[1] = static_cast<char>(value >> 8);
    return bytes;
  };
  const struct {
    const char* name;
    QByteArray file;
    CardField refused;  // None: taken
    qint64 at;
  } cases[] = {
      {"B, start 23:59", overwritten(overwritten(layoutB, 152, "\x59"), 154, "\x23"), CardField::None, 0},
      {"B, start 00:00", overwritten(overwritten(layoutB, 152, QByteArray(1, '\0')), 154, QByteArray(1, '\0')),
       CardField::None, 0},
      {"B, minute 0x60", overwritten(layoutB, 152, "\x60"), CardField::StartMinute, 152},
      {"B, minute 0x3A", overwritten(layoutB, 152, "\x3A"), CardField::StartMinute, 152},
      {"B, hour 0x24", overwritten(layoutB, 154, "\x24"), CardField::StartHour, 154},
      {"B, hour 0xA1", overwritten(layoutB, 154, "\xA1"), CardField::StartHour, 154},
      {"B, 1 block", overwritten(layoutB, 270, le16(1)), CardField::None, 0},
      {"B, 2700 blocks", overwritten(layoutB, 270, le16(2700)), CardField::None, 0},
      {"B, no blocks", overwritten(layoutB, 270, le16(0)), CardField::BlockCount, 270},
      {"B, 2701 blocks", overwritten(layoutB, 270, le16(2701)), CardField::BlockCount, 270},
      {"B, 0x8080 blocks", overwritten(layoutB, 270, le16(0x8080)), CardField::BlockCount, 270},
      {"B, 400 bad blocks", overwritten(layoutB, 272, le16(400)), CardField::None, 0},
      {"B, 401 bad blocks", overwritten(layoutB, 272, le16(401)), CardField::BadBlockCount, 272},
      {"A, start 23:59", overwritten(overwritten(layoutA, 16536, "\x59"), 16538, "\x23"), CardField::None, 0},
      {"A, minute 0x60", overwritten(layoutA, 16536, "\x60"), CardField::StartMinute, 16536},
      {"A, hour 0x24", overwritten(layoutA, 16538, "\x24"), CardField::StartHour, 16538},
      {"A, no blocks named", overwritten(layoutA, 16534 + 120, le16(0)), CardField::None, 0},
      // Layout A has no other field: its block count lives in the card's directory.
      {"A, header bytes 120..127 erased", overwritten(layoutA, 16534 + 120, QByteArray(8, '\xFF')), CardField::None, 0},
      {"A, block 0 erased after its mark", overwritten(layoutA, 166, QByteArray(kCardBlockSize - 16, '\xFF')),
       CardField::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    placeStudyOverAnEarlierOne(c.file);
    const SplitResult result = split();
    if (c.refused == CardField::None) {
      EXPECT_EQ(result.status, SplitStatus::Done);
      continue;
    }
    EXPECT_EQ(result.status, SplitStatus::NotAStudy);
    EXPECT_EQ(result.fault.problem, StudyFormProblem::NoCardImage);
    EXPECT_EQ(result.fault.cardField, c.refused);
    EXPECT_EQ(result.fault.at, c.at);
    EXPECT_EQ(folder.read("data/study.dat"), c.file);
    expectEarlierChannelsKept();
  }
}

// A study in the serial form (the serial download's sectors behind the study header, as the patient
// page saves them) holds no two-channel ECG to split: it is told as such and left as it was, even where
// its bytes happen to hold a layout-B card's fields, and when it is damaged: cut, grown by a byte, or
// with one sector's checksum wrong.
TEST_F(CardRule, AStudyInTheSerialFormIsRefusedAsSuch) {
  auto sectors = [](int count, char firstData) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
      DownloadSector sector{i % 2 == 0 ? 'E' : 'C', std::vector<std::uint8_t>(1020, std::uint8_t(i + 1)), true};
      sector.data[0] = static_cast<std::uint8_t>(firstData);
      auto encoded = encodeDownloadSector(sector);
      normaliseSectorLength(encoded);  // as the command layer keeps it
      bytes += QByteArray(reinterpret_cast<const char*>(encoded.data()), kSectorSize);
    }
    return bytes;
  };
  const QByteArray header = zeph::test::studyHeaderBytes();
  const QByteArray twelve = header + sectors(12, 7);
  auto withByte = [](QByteArray bytes, qint64 at, char value) {
    bytes[at] = value;
    return bytes;
  };
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {
      {"one sector", header + sectors(1, 7)},
      {"twelve sectors", twelve},
      {"sectors whose bytes hold a layout-B card's fields", header + sectors(12, 0x09)},
      {"cut inside its last sector", twelve.chopped(300)},
      {"cut inside its second sector", twelve.left(kStudyHeaderSize + kSectorSize + 500)},
      {"a byte appended", twelve + "z"},
      {"the first sector's checksum wrong", withByte(twelve, kStudyHeaderSize + 3, 0x55)},
      {"a data byte of the third sector changed", withByte(twelve, kStudyHeaderSize + 2 * kSectorSize + 700, 0x55)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    placeStudyOverAnEarlierOne(c.file);
    const SplitResult result = split();
    EXPECT_EQ(result.status, SplitStatus::NotAStudy);
    EXPECT_EQ(result.fault.problem, StudyFormProblem::SerialForm);
    EXPECT_EQ(folder.read("data/study.dat"), c.file);
    expectEarlierChannelsKept();
  }
}

namespace {

// The damages measured on converted studies of several records, each after byte 149 was cleared: 1 to
// 300 bytes inserted at 200 or deleted there (every count to 64, then every seventh), 1 to 12 inserted
// at 199; the 'E' header overwritten, the 16 KB block at 16384 zeroed and the file cut by 0, 5 or 6
// bytes; 16 KB zeroed from 200 and the file cut by 0, 5 or 6 bytes, or to 16,384 bytes; the two
// channels swapped, then 2 or 3 bytes inserted at 200 or appended.
std::vector<QByteArray> measuredDamages(const QByteArray& cleared) {
  std::vector<QByteArray> files;
  for (int count = 1; count <= 300; count += count < 64 ? 1 : 7) {
    files.push_back(inserted(cleared, 200, QByteArray(count, '\0')));
    files.push_back(QByteArray(cleared).remove(200, count));
  }
  for (int count = 1; count <= 12; ++count) files.push_back(inserted(cleared, 199, QByteArray(count, '\0')));
  const QByteArray noFirstHeader =
      overwritten(overwritten(cleared, 200, QByteArray(8, '\xFF')), kCardBlockSize, QByteArray(kCardBlockSize, '\0'));
  const QByteArray zeroedFrom200 = overwritten(cleared, 200, QByteArray(kCardBlockSize, '\0'));
  for (int cut : {0, 5, 6}) {
    files.push_back(noFirstHeader.chopped(cut));
    files.push_back(zeroedFrom200.chopped(cut));
  }
  files.push_back(zeroedFrom200.left(kCardBlockSize));
  const qint64 half = convertedSecondChannelOffset(cleared.size());
  const QByteArray swapped = cleared.left(200) + cleared.mid(half) + cleared.mid(200, half - 200);
  for (int count : {2, 3}) {
    files.push_back(inserted(swapped, 200, QByteArray(count, '\0')));
    files.push_back(swapped + QByteArray(count, '\0'));
  }
  return files;
}

}  // namespace

// The same damages on converted studies of records 100, 107 and 119 (of their cards' first three blocks;
// record 107's from either layout): a file is refused and left byte for byte, with the channels of the
// study before; or, where it still reads as a card, it is rewritten only once its bytes are kept beside
// it. (Of record 107's, 5, 7 or 8 bytes inserted at 199 or 200 read as a layout-A card.)
TEST_F(CardRule, ADamagedConvertedStudyIsRefusedOrKeptBeforeItIsRewritten) {
  int rewritten = 0, files = 0;
  for (const char* record : {"mitdb100", "mitdb107", "mitdb119"}) {
    const QByteArray layoutB = zeph::test::layoutBCardOfRecord(record).left(3 * kCardBlockSize);
    std::vector<QByteArray> cards{layoutB};
    if (std::string(record) == "mitdb107") cards.push_back(zeph::test::layoutACardCopy(layoutB));
    for (const QByteArray& card : cards) {
      QByteArray cleared = convertedFrom(zeph::test::studyHeaderBytes() + card);
      cleared[study_header::kConverted] = 0;
      const std::vector<QByteArray> damaged = measuredDamages(cleared);
      for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(std::string(record) + (card == layoutB ? ", layout B" : ", layout A") + ", file " + std::to_string(i));
        placeStudyOverAnEarlierOne(damaged[i]);
        const SplitResult result = split();
        ++files;
        if (result.status == SplitStatus::Done) {
          ++rewritten;
          EXPECT_TRUE(result.convertedNow);
          EXPECT_EQ(keptImages(), QStringList{"study.dat.card"});
          EXPECT_TRUE(folder.read("data/study.dat.card") == damaged[i]);
        } else {
          EXPECT_TRUE(folder.read("data/study.dat") == damaged[i]);
          expectEarlierChannelsKept();
          EXPECT_EQ(keptImages(), QStringList{});
        }
        if (HasFailure()) return;
      }
    }
  }
  // What the measure found: some of these still read as a card image of layout A.
  EXPECT_GT(rewritten, 0) << "of " << files;
  RecordProperty("rewritten", std::to_string(rewritten) + " of " + std::to_string(files));
}
