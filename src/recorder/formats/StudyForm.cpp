#include "recorder/formats/StudyForm.h"

#include "recorder/formats/ChannelHeader.h"

#include <QByteArrayView>

#include <algorithm>

namespace zeph::recorder {

std::uint8_t studyImageKind(const std::uint8_t* imageMark16) { return holdsCountingBytes(imageMark16) ? 1 : 2; }

StudyForm detectStudyForm(std::uint8_t convertedFlag, const std::uint8_t* imageMark16) {
  if (convertedFlag != 0) return StudyForm::Converted;
  return holdsCountingBytes(imageMark16) ? StudyForm::CardLayoutA : StudyForm::OtherImage;
}

qint64 studySampleOffset(StudyForm form) {
  switch (form) {
    case StudyForm::Converted: return kConvertedHeaderSize;
    case StudyForm::CardLayoutA: return kStudyHeaderSize + cardSampleOffset(CardLayout::A);
    case StudyForm::OtherImage: return kStudyHeaderSize + cardSampleOffset(CardLayout::B);
  }
  return kConvertedHeaderSize;
}

qint64 minimumStudySize(StudyForm form) {
  if (form == StudyForm::Converted) return kConvertedHeaderSize + 2 * kEcgChannelHeaderSize;
  return studySampleOffset(form);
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

// Bytes of a channel header that may differ from its twin for it to count as a sign.
constexpr int kChannelHeaderDamage = 1;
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

// The bytes in which `candidate` differs from the header `first` with its letter 'C'.
int unlikeSecondChannel(QByteArrayView first, QByteArrayView candidate) {
  int count = candidate[channel_header::kLetter] == 'C' ? 0 : 1;
  for (int i = channel_header::kLetter + 1; i < kEcgChannelHeaderSize; ++i) count += first[i] == candidate[i] ? 0 : 1;
  return count;
}

// Beside the middle of the file, the nearest to it of the best: the header at 200 again with letter
// 'C', a byte of either allowed to differ, where either has a channel header's fields (two blank or
// like areas are no sign).
void findSecondChannel(const StudyFormBytes& bytes, ConvertedSigns& signs) {
  if (bytes.firstChannelHeader.size() != kEcgChannelHeaderSize) return;
  const qint64 start = middleSpanStart(bytes.size);
  int best = kChannelHeaderDamage + 1;
  // The middle first, then a byte after it, a byte before, two after, ...
  for (int step = 0; step <= 2 * kSecondChannelSlack; ++step) {
    const int i = kSecondChannelSlack + (step % 2 == 1 ? (step + 1) / 2 : -step / 2);
    const bool apart = start + i >= kConvertedHeaderSize + kEcgChannelHeaderSize;  // not the header at 200
    if (!apart || i + kEcgChannelHeaderSize > bytes.middle.size()) continue;
    const QByteArrayView candidate = QByteArrayView(bytes.middle).sliced(i, kEcgChannelHeaderSize);
    if (!holdsChannelHeaderFields(bytes.firstChannelHeader) && !holdsChannelHeaderFields(candidate)) continue;
    const int unlike = unlikeSecondChannel(bytes.firstChannelHeader, candidate);
    if (unlike >= best) continue;
    best = unlike;
    signs.secondChannel = true;
    signs.secondChannelAt = start + i;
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
  signs.mark = unlikeConvertedMark(bytes.front) <= kMarkDamage;
  signs.firstChannel = bytes.firstChannelHeader.size() == kEcgChannelHeaderSize &&
                       bytes.firstChannelHeader[channel_header::kLetter] == 'E' &&
                       holdsChannelHeaderFields(bytes.firstChannelHeader);
  findSecondChannel(bytes, signs);
  return signs;
}

StudyFormFault convertedFlagClearedFault(const StudyFormBytes& bytes) {
  if (bytes.front.size() <= study_header::kConverted || bytes.front[study_header::kConverted] != 0) return {};
  const ConvertedSigns signs = convertedSigns(bytes);
  if (signs.count() < 2) return {};
  return {StudyFormProblem::ConvertedFlagCleared, study_header::kConverted, signs};
}

StudyFormFault unconvertedFormFault(const StudyHeaderBytes& header) {
  if (const int at = firstNonBlankHeaderByte(header); at >= 0) return fault(StudyFormProblem::HeaderNotBlank, at);
  return {};
}

}  // namespace zeph::recorder
