#include "recorder/formats/StudyForm.h"

#include "recorder/formats/Bcd.h"
#include "recorder/formats/CardPatientHeader.h"
#include "recorder/formats/ChannelHeader.h"

#include <QByteArrayView>

#include <algorithm>
#include <span>

namespace zeph::recorder {

std::uint8_t studyImageKind(const std::uint8_t* imageMark16) { return holdsCountingBytes(imageMark16) ? 1 : 2; }

StudyForm detectStudyForm(std::uint8_t convertedFlag, const std::uint8_t* imageMark16) {
  if (convertedFlag != 0) return StudyForm::Converted;
  return holdsCountingBytes(imageMark16) ? StudyForm::CardLayoutA : StudyForm::CardLayoutB;
}

qint64 studySampleOffset(StudyForm form) {
  switch (form) {
    case StudyForm::Converted: return kConvertedHeaderSize;
    case StudyForm::CardLayoutA: return kStudyHeaderSize + cardSampleOffset(CardLayout::A);
    case StudyForm::CardLayoutB: return kStudyHeaderSize + cardSampleOffset(CardLayout::B);
  }
  return kConvertedHeaderSize;
}

qint64 cardHeaderOffset(StudyForm form) {
  return kStudyHeaderSize + cardPatientHeaderOffset(form == StudyForm::CardLayoutA ? CardLayout::A : CardLayout::B);
}

qint64 minimumStudySize(StudyForm form) {
  // One sample a channel: a card cut at its first sample, or one byte after it, holds none.
  if (form == StudyForm::Converted) return kConvertedHeaderSize + 2 * (kEcgChannelHeaderSize + 1);
  return studySampleOffset(form) + 2;
}

std::array<std::uint8_t, kConvertedHeaderSize> convertedStudyHeader(const StudyHeaderBytes& header) {
  std::array<std::uint8_t, kConvertedHeaderSize> converted{};
  std::copy_n(header.begin(), study_header::kConverted, converted.begin());
  converted[study_header::kConverted] = 1;
  for (int i = 0; i < kImageMarkSize; ++i) converted[kImageMarkOffset + i] = static_cast<std::uint8_t>(i);
  return converted;
}

qint64 convertedSecondChannelOffset(qint64 size) { return kConvertedHeaderSize + (size - kConvertedHeaderSize) / 2; }

qint64 middleSpanStart(qint64 size) { return convertedSecondChannelOffset(size) - kSecondChannelSlack; }

namespace {

StudyFormFault fault(StudyFormProblem problem, qint64 at) { return {problem, at, {}}; }

// The largest rate code the viewer takes (one sample a second).
constexpr std::uint8_t kLargestRateCode = 127;

std::uint8_t byteAt(QByteArrayView bytes, qsizetype at) { return static_cast<std::uint8_t>(bytes[at]); }

// The bytes of 150..199 that differ from what the conversion writes there (a missing one differs),
// the first of them in `first`.
int unlikeConvertedMark(const QByteArray& front, int* first = nullptr) {
  static const auto converted = convertedStudyHeader({});
  int count = 0;
  for (int at = kImageMarkOffset; at < kConvertedHeaderSize; ++at) {
    if (at < front.size() && byteAt(front, at) == converted[at]) continue;
    if (count++ == 0 && first) *first = at;
  }
  return count;
}

// The fields of an ECG channel header but its letter, as the extraction writes them: a rate code the
// viewer takes, a calendar day and month, the year byte of channelYearCode, the pacemaker 'Y',
// 'N' or 0. The hour and minute come from the card's start time and are not looked at.
bool holdsChannelHeaderFields(QByteArrayView header) {
  using namespace channel_header;
  if (header.size() != kEcgChannelHeaderSize) return false;
  const std::uint8_t day = byteAt(header, kDay), month = byteAt(header, kMonth), year = byteAt(header, kYearCode);
  const char pacemaker = header[kPacemaker];
  return byteAt(header, kRateCode) <= kLargestRateCode && day >= 1 && day <= 31 && month >= 1 && month <= 12 &&
         year >= channelYearCode(2000) && year <= channelYearCode(2099) && (year & 0x0F) <= 9 &&
         (pacemaker == 'Y' || pacemaker == 'N' || pacemaker == 0);
}

// An ECG channel header with its letter and fields, on its own.
bool holdsChannelHeader(QByteArrayView header, char letter) {
  return header.size() == kEcgChannelHeaderSize && header[channel_header::kLetter] == letter &&
         holdsChannelHeaderFields(header);
}

// Beside the middle of the file, the nearest to it: an ECG channel header with letter 'C'.
void findSecondChannel(const StudyFormBytes& bytes, ConvertedSigns& signs) {
  const qint64 start = middleSpanStart(bytes.size);
  // The middle first, then a byte after it, a byte before, two after, ...
  for (int step = 0; step <= 2 * kSecondChannelSlack; ++step) {
    const int i = kSecondChannelSlack + (step % 2 == 1 ? (step + 1) / 2 : -step / 2);
    const bool apart = start + i >= kConvertedHeaderSize + kEcgChannelHeaderSize;  // not the header at 200
    if (!apart || i + kEcgChannelHeaderSize > bytes.middle.size()) continue;
    if (!holdsChannelHeader(QByteArrayView(bytes.middle).sliced(i, kEcgChannelHeaderSize), 'C')) continue;
    signs.secondChannel = true;
    signs.secondChannelAt = start + i;
    return;
  }
}

bool holdsLayoutAMark(const QByteArray& front) {
  return front.size() >= kImageMarkOffset + kImageMarkSize &&
         holdsCountingBytes(reinterpret_cast<const std::uint8_t*>(front.constData()) + kImageMarkOffset);
}

// A packed BCD byte of a value 0..largest (-1: no byte).
constexpr bool holdsBcdField(int value, int largest) {
  return value >= 0 && holdsPackedBcd(static_cast<std::uint8_t>(value), largest);
}

struct CardFieldCheck {
  CardField field;
  int offset;  // in the card patient header
  int width;   // bytes, little-endian
  bool (*holds)(int value);
};

// The fields of a card patient header that tell a card image, in the order of the header: both layouts
// the first two, layout B all four.
constexpr CardFieldCheck kCardFieldChecks[] = {
    {CardField::StartMinute, card_patient_header::kStartMinute, 1, [](int v) { return holdsBcdField(v, 59); }},
    {CardField::StartHour, card_patient_header::kStartHour, 1, [](int v) { return holdsBcdField(v, 23); }},
    {CardField::BlockCount, card_patient_header::kBlockCount, 2, [](int v) { return cardBlockCountHolds(v); }},
    {CardField::BadBlockCount, card_patient_header::kBadBlockCount, 2,
     [](int v) { return v >= 0 && v <= kLayoutBBadBlockTableEntries; }},
};

std::span<const CardFieldCheck> cardFieldChecks(StudyForm form) {
  return std::span(kCardFieldChecks).first(form == StudyForm::CardLayoutA ? 2 : 4);
}

// The value of a field of the card header, -1 when the file ends before it.
int cardFieldValue(const QByteArray& cardHeader, const CardFieldCheck& check) {
  if (check.offset + check.width > cardHeader.size()) return -1;
  int value = 0;
  for (int i = check.width - 1; i >= 0; --i) value = (value << 8) | byteAt(cardHeader, check.offset + i);
  return value;
}

// The first field of the card header that does not hold for the layout bytes 150..165 give.
void findCardFieldFault(const StudyFormBytes& bytes, StudyFormFault& fault) {
  const StudyForm form = holdsLayoutAMark(bytes.front) ? StudyForm::CardLayoutA : StudyForm::CardLayoutB;
  for (const CardFieldCheck& check : cardFieldChecks(form)) {
    const int value = cardFieldValue(bytes.cardHeader, check);
    if (check.holds(value)) continue;
    fault.cardField = check.field;
    fault.cardFieldAt = cardHeaderOffset(form) + check.offset;
    fault.cardFieldValue = value;
    return;
  }
}

// Where the two channel files behind a converted header of a file of `size` bytes depart from what the
// conversion writes: two of equal length, letters 'E' and 'C', headers alike but for their letter.
StudyFormFault convertedChannelsFault(const StudyFormBytes& bytes) {
  if ((bytes.size - kConvertedHeaderSize) % 2 != 0) return fault(StudyFormProblem::OddChannelPart, kConvertedHeaderSize);
  const qint64 second = convertedSecondChannelOffset(bytes.size);
  const QByteArray& firstChannelHeader = bytes.firstChannelHeader;
  const QByteArray secondChannelHeader = bytes.middle.mid(kSecondChannelSlack, kEcgChannelHeaderSize);
  if (firstChannelHeader.size() != kEcgChannelHeaderSize || firstChannelHeader[channel_header::kLetter] != 'E')
    return fault(StudyFormProblem::FirstChannelMissing, kConvertedHeaderSize);
  if (secondChannelHeader.size() != kEcgChannelHeaderSize || secondChannelHeader[channel_header::kLetter] != 'C')
    return fault(StudyFormProblem::SecondChannelMissing, second);
  // Both channel files of a study carry the same header but for their letter.
  if (firstChannelHeader.mid(1) != secondChannelHeader.mid(1)) return fault(StudyFormProblem::ChannelHeadersDiffer, second);
  return {};
}

}  // namespace

StudyFormFault convertedFormFault(const StudyHeaderBytes& header, const StudyFormBytes& bytes) {
  if (const StudyFormFault blank = unconvertedFormFault(header); blank.problem != StudyFormProblem::None) return blank;
  if (int at = 0; unlikeConvertedMark(bytes.front, &at) > 0) return fault(StudyFormProblem::ConvertedMarkMissing, at);
  return convertedChannelsFault(bytes);
}

ConvertedSigns convertedSigns(const StudyFormBytes& bytes) {
  ConvertedSigns signs;
  signs.mark = !holdsLayoutAMark(bytes.front) && unlikeConvertedMark(bytes.front) <= kMarkDamage;
  signs.firstChannel = holdsChannelHeader(bytes.firstChannelHeader, 'E');
  findSecondChannel(bytes, signs);
  return signs;
}

StudyFormFault convertedFlagClearedFault(const StudyFormBytes& bytes) {
  if (bytes.front.size() <= study_header::kConverted || bytes.front[study_header::kConverted] != 0) return {};
  StudyFormFault cleared{StudyFormProblem::ConvertedFlagCleared, study_header::kConverted, convertedSigns(bytes)};
  if (!cleared.signs.any()) return {};
  findCardFieldFault(bytes, cleared);
  return cleared;
}

StudyFormFault cardImageFault(const StudyFormBytes& bytes) {
  StudyFormFault noCard;
  findCardFieldFault(bytes, noCard);
  if (noCard.cardField == CardField::None) return {};
  noCard.problem = StudyFormProblem::NoCardImage;
  noCard.at = noCard.cardFieldAt;
  return noCard;
}

StudyFormFault unconvertedFormFault(const StudyHeaderBytes& header) {
  if (const int at = firstNonBlankHeaderByte(header); at >= 0) return fault(StudyFormProblem::HeaderNotBlank, at);
  return {};
}

}  // namespace zeph::recorder
