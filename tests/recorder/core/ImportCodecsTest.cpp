/*
 * Tests the fixed-layout byte codecs used when importing studies: the study header with patient
 * texts at fixed offsets, the ECG and multi-channel channel headers with BCD date and time bytes,
 * the card patient header, and how the study form is chosen from a flag and a 16-byte mark. Golden
 * byte arrays pin each field's offset and width. Round trips check that decoding returns what
 * encoding wrote. Edge cases cover overlong and blank texts, non-numeric IDs, the patient
 * counter's limits and the largest channel file size.
 */
#include "recorder/core/StudyHeaderEntry.h"
#include "recorder/formats/CardPatientHeader.h"
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyForm.h"
#include "recorder/formats/StudyHeader.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace zeph::recorder;

namespace {

// The name has non-ASCII letters so that the name encoding is exercised; every other text fits its
// field.
StudyPatient cyrillicPatient() {
  StudyPatient p;
  p.name = QString::fromUtf8("Иван Петров");
  p.pacemaker = 'Y';
  p.sex = '1';
  p.weight = "82";
  p.height = "178";
  p.idNumber = "317";
  p.birthDate = "07/03/51";
  return p;
}

}  // namespace

TEST(StudyHeaderCodec, GoldenHeaderWithCyrillicName) {
  StudyHeaderBytes expected{};
  // Byte 49 holds the number passed as encodeStudyHeader's second argument (14 here). The fixed
  // byte table is the expected encoding of the name, starting at byte 50.
  expected[49] = 14;
  const std::uint8_t name[] = {0xC8, 0xE2, 0xE0, 0xED, 0x20, 0xCF, 0xE5, 0xF2, 0xF0, 0xEE, 0xE2};
  std::copy(std::begin(name), std::end(name), expected.begin() + 50);
  expected[85] = 'Y';
  expected[110] = '1';
  // Each text sits at its own fixed offset: pacemaker 85, sex 110, weight 120, height 125, ID 130,
  // birth date 137. Every other byte stays zero.
  expected[120] = '8', expected[121] = '2';
  expected[125] = '1', expected[126] = '7', expected[127] = '8';
  expected[130] = '3', expected[131] = '1', expected[132] = '7';
  const char birth[] = "07/03/51";
  std::copy(birth, birth + 8, expected.begin() + 137);

  const StudyHeaderBytes header = encodeStudyHeader(cyrillicPatient(), 14);
  EXPECT_EQ(header, expected);

  const StudyPatient back = decodeStudyHeader(header);
  EXPECT_EQ(back.name, cyrillicPatient().name);
  EXPECT_EQ(back.birthDate, "07/03/51");
  EXPECT_EQ(back.pacemaker, 'Y');
  // studyPatientId reads the ID text back out of the header and parses it, so "317" becomes 317.
  EXPECT_EQ(studyPatientId(header), 317);
}

TEST(StudyHeaderCodec, LongTextsStayInsideTheirFields) {
  StudyPatient p = cyrillicPatient();
  p.name = QString(40, QChar('N'));
  p.weight = "1234567";
  p.idNumber = "123456789";
  const StudyHeaderBytes header = encodeStudyHeader(p, 26);
  // The name field ends at byte 84, which makes it 35 bytes wide. A 40-letter name is cut there,
  // and the pacemaker byte at 85 stays intact.
  EXPECT_EQ(header[84], 'N');
  EXPECT_EQ(header[85], 'Y');
  // Weight is five bytes wide (120..124): "1234567" becomes "12345" and height's first digit at
  // 125 survives. ID is seven bytes wide: "123456789" becomes "1234567", leaving the birth date's
  // '0' at 137.
  EXPECT_EQ(headerText(header, 120, 5), "12345");
  EXPECT_EQ(header[125], '1');
  EXPECT_EQ(headerText(header, 130, 7), "1234567");
  EXPECT_EQ(header[137], '0');
}

TEST(StudyHeaderCodec, PatientIdIsZeroWhenNotANumber) {
  // Only all-digit IDs parse. Leading zeros are allowed ("00007" gives 7), while an empty ID or
  // one with a letter gives 0.
  struct Case { const char* id; int expected; } cases[] = {{"42", 42}, {"", 0}, {"12a", 0}, {"00007", 7}};
  for (const Case& c : cases) {
    StudyPatient p;
    p.idNumber = c.id;
    EXPECT_EQ(studyPatientId(encodeStudyHeader(p, 0)), c.expected) << c.id;
  }
}

// A channel file of the longest study: 48 hours at its rate, one byte a sample, behind its header.
TEST(ChannelHeaderCodec, TheLargestChannelFileHoldsFortyEightHoursAtItsRate) {
  // Rate code 0 is 128 samples a second: 48 × 3600 × 128 = 22,118,400 bytes plus the 8-byte ECG
  // header. Code 3 gives 32 a second, and code 255 half a sample a second (86,400 bytes). For code
  // 6 the expected count is ceil(22,118,400 / 7) = 3,159,772.
  EXPECT_EQ(largestChannelFileSize(0, kEcgChannelHeaderSize), 8 + 48 * 3600 * 128);
  EXPECT_EQ(largestChannelFileSize(3, kMultiChannelHeaderSize), 6 + 48 * 3600 * 32);
  EXPECT_EQ(largestChannelFileSize(255, kMultiChannelHeaderSize), 6 + 48 * 3600 / 2);
  EXPECT_EQ(largestChannelFileSize(6, 0), (48 * 3600 * 128 + 6) / 7) << "rounded up to whole samples";
}

// The patient page's ID field shows five digits: the counter's next number must fit it whole.
TEST(StudyHeaderCodec, TheNextPatientNumberFitsTheIdField) {
  // Only counters 0..99998 have a next number (counter + 1). The counter 99999, negative counters
  // and both int32 extremes give no number, which also covers the case where adding one would
  // overflow.
  const struct {
    std::int32_t counter;
    std::optional<int> next;
  } cases[] = {{0, 1}, {41, 42}, {99998, 99999}, {99999, std::nullopt}, {2147483647, std::nullopt},
               {-1, std::nullopt}, {-2147483647 - 1, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(nextPatientNumber(c.counter), c.next) << c.counter;
}

TEST(ChannelHeaderCodec, YearCodeIsBcdPlus0x30) {
  // The year's last two digits go in as BCD plus 0x30: 2026 gives 0x26 + 0x30 = 0x56, and 2010
  // gives 0x10 + 0x30 = 0x40.
  struct Case { int year; std::uint8_t code; } cases[] = {{2000, '0'}, {2009, '9'}, {2010, 0x40}, {2019, 0x49},
                                                          {2026, 0x56}};
  for (const Case& c : cases) EXPECT_EQ(channelYearCode(c.year), c.code) << c.year;
}

TEST(ChannelHeaderCodec, EcgHeaderRoundTripsFieldByField) {
  EcgChannelHeader h{'E', 0, 14, 12, 23, 59, channelYearCode(2026), 'N'};
  const auto bytes = encodeEcgChannelHeader(h);
  // The eight header bytes are written in field order, with the year code in byte 6 and the
  // pacemaker letter last.
  const std::array<std::uint8_t, 8> expected{'E', 0, 14, 12, 23, 59, 0x56, 'N'};
  EXPECT_EQ(bytes, expected);
  const EcgChannelHeader back = decodeEcgChannelHeader(bytes.data());
  EXPECT_EQ(back.letter, 'E');
  EXPECT_EQ(back.hour, 23);
  EXPECT_EQ(back.pacemaker, 'N');
  // channelSampleRate maps rate code 0 to 128 Hz and code 3 to 32 Hz.
  EXPECT_DOUBLE_EQ(channelSampleRate(0), 128.0);
  EXPECT_DOUBLE_EQ(channelSampleRate(3), 32.0);
}

TEST(ChannelHeaderCodec, MultiChannelHeaderHoldsBcdTimes) {
  // Bytes 2..5 are BCD, so 0x31 decodes to 31 and 0x59 to 59.
  const std::uint8_t bytes[6] = {'A', 3, 0x31, 0x12, 0x23, 0x59};
  const MultiChannelHeader h = decodeMultiChannelHeader(bytes);
  EXPECT_EQ(h.letter, 'A');
  EXPECT_EQ(h.rateCode, 3);
  EXPECT_EQ(h.day, 31);
  EXPECT_EQ(h.month, 12);
  EXPECT_EQ(h.hour, 23);
  EXPECT_EQ(h.minute, 59);
  const auto again = encodeMultiChannelHeader(h);
  // Encoding the decoded header gives back the same six bytes.
  EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes));
}

TEST(CardPatientHeaderCodec, TextFieldsSkipZeroBytes) {
  std::array<std::uint8_t, 128> bytes{};
  // The card header keeps BCD minutes in byte 2 and hours in byte 4.
  bytes[2] = 0x45;  // minute 45
  bytes[4] = 0x09;  // hour 9
  // Zero bytes inside a text field are skipped instead of ending it, so these seven name bytes
  // give three letters.
  const std::uint8_t name[] = {0, 0xC0, 0, 'n', 'a', 0, 0};
  std::copy(std::begin(name), std::end(name), bytes.begin() + 6);
  bytes[78] = 'Y';
  bytes[85] = '0';
  // Weight digits at 92 and 94 with a zero between them still read as "75".
  bytes[92] = '7', bytes[94] = '5';
  bytes[104] = '0', bytes[105] = '1', bytes[106] = '/';
  const CardPatient p = decodeCardPatientHeader(bytes.data());
  EXPECT_TRUE(p.startTimeSet);
  EXPECT_EQ(p.startHour, 9);
  EXPECT_EQ(p.startMinute, 45);
  EXPECT_EQ(p.name, QString::fromUtf8("Аna"));
  EXPECT_EQ(p.pacemaker, 'Y');
  EXPECT_EQ(p.sex, '0');
  EXPECT_EQ(p.weight, "75");
  EXPECT_EQ(p.birthDate, "01/");
}

TEST(CardPatientHeaderCodec, StartTimeMissingWhenFirstThreeBytesAreZero) {
  std::array<std::uint8_t, 128> bytes{};
  // The start time counts as missing whenever bytes 0..2 are zero, even though the hour byte at 4
  // is set.
  bytes[4] = 0x10;
  EXPECT_FALSE(decodeCardPatientHeader(bytes.data()).startTimeSet);
  const auto area = cardStartTimeArea(17, 5);
  // cardStartTimeArea writes the minute (5) as BCD into byte 2 and the hour (17) into byte 4, with
  // zeros everywhere else.
  const std::array<std::uint8_t, 6> expected{0, 0, 0x05, 0, 0x17, 0};
  EXPECT_EQ(area, expected);
}

// For the page, the name is cut to 30 characters, the weight to 3 and the birth date to 8.
// All-blank texts become empty, except a blank weight, which becomes "0"; an empty weight stays
// empty.
TEST(CardPatientHeaderCodec, PageTakesCutAndBlankTexts) {
  struct Case {
    QString name, weight, birth;
    QString pageName, pageWeight, pageBirth;
  } cases[] = {
      {QString(33, ' '), "   ", QString(13, ' '), "", "0", ""},
      {QString(40, 'x'), "1234", "01/02/1950", QString(30, 'x'), "123", "01/02/19"},
      {"Ana", "", "", "Ana", "", ""},
  };
  for (const Case& c : cases) {
    CardPatient p;
    p.name = c.name;
    p.weight = c.weight;
    p.birthDate = c.birth;
    const CardPatient page = cardPatientForPage(p);
    EXPECT_EQ(page.name, c.pageName);
    EXPECT_EQ(page.weight, c.pageWeight);
    EXPECT_EQ(page.birthDate, c.pageBirth);
  }
}

TEST(StudyFormDetection, ConvertedFlagWinsOverTheImageMark) {
  std::uint8_t counting[16], other[16] = {};
  for (int i = 0; i < 16; ++i) counting[i] = static_cast<std::uint8_t>(i);
  // A converted flag of 1 gives Converted whatever the mark says. With flag 0, the mark counting
  // 0..15 gives layout A, anything else layout B, and each layout has its own sample offset.
  EXPECT_EQ(detectStudyForm(1, counting), StudyForm::Converted);
  EXPECT_EQ(detectStudyForm(0, counting), StudyForm::CardLayoutA);
  EXPECT_EQ(detectStudyForm(0, other), StudyForm::CardLayoutB);
  EXPECT_EQ(studyImageKind(counting), 1);
  EXPECT_EQ(studyImageKind(other), 2);
  EXPECT_EQ(studySampleOffset(StudyForm::CardLayoutA), 16660);
  EXPECT_EQ(studySampleOffset(StudyForm::CardLayoutB), 662);
}

TEST(StudyFormDetection, ConvertedHeaderKeepsTheStudyHeader) {
  StudyHeaderBytes header = encodeStudyHeader(cyrillicPatient(), 14);
  header[149] = 0;
  // The converted header copies bytes 0..148, sets the flag at 149 to 1, writes the counting mark
  // 0..15 into 150..165 and zeroes 166..199.
  const auto converted = convertedStudyHeader(header);
  EXPECT_TRUE(std::equal(header.begin(), header.begin() + 149, converted.begin()));
  EXPECT_EQ(converted[149], 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(converted[150 + i], i);
  for (int i = 166; i < 200; ++i) EXPECT_EQ(converted[i], 0);
}
