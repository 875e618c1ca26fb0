#include "recorder/formats/StudyForm.h"

#include "recorder/formats/ChannelHeader.h"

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

namespace {

StudyFormFault fault(StudyFormProblem problem, qint64 at) { return {problem, at}; }

// The first byte of 150..199 that differs from what the conversion writes there (or is missing).
int firstUnlikeConvertedMark(const StudyHeaderBytes& header, const QByteArray& front) {
  const auto converted = convertedStudyHeader(header);
  for (int at = kImageMarkOffset; at < kConvertedHeaderSize; ++at)
    if (at >= front.size() || static_cast<std::uint8_t>(front[at]) != converted[at]) return at;
  return -1;
}

// Where the two channel files behind a converted header of a file of `size` bytes depart from what the
// conversion writes: two of equal length, letters 'E' and 'C', headers alike but for their letter.
StudyFormFault convertedChannelsFault(qint64 size, const QByteArray& firstChannelHeader,
                                      const QByteArray& secondChannelHeader) {
  if ((size - kConvertedHeaderSize) % 2 != 0) return fault(StudyFormProblem::OddChannelPart, kConvertedHeaderSize);
  const qint64 second = convertedSecondChannelOffset(size);
  if (firstChannelHeader.size() != kEcgChannelHeaderSize || firstChannelHeader[channel_header::kLetter] != 'E')
    return fault(StudyFormProblem::FirstChannelMissing, kConvertedHeaderSize);
  if (secondChannelHeader.size() != kEcgChannelHeaderSize || secondChannelHeader[channel_header::kLetter] != 'C')
    return fault(StudyFormProblem::SecondChannelMissing, second);
  // Both channel files of a study carry the same header but for their letter.
  if (firstChannelHeader.mid(1) != secondChannelHeader.mid(1)) return fault(StudyFormProblem::ChannelHeadersDiffer, second);
  return {};
}

}  // namespace

StudyFormFault convertedFormFault(const StudyHeaderBytes& header, const QByteArray& front, qint64 size,
                                  const QByteArray& firstChannelHeader, const QByteArray& secondChannelHeader) {
  if (const StudyFormFault blank = unconvertedFormFault(header); blank.problem != StudyFormProblem::None) return blank;
  if (const int at = firstUnlikeConvertedMark(header, front); at >= 0) return fault(StudyFormProblem::ConvertedMarkMissing, at);
  return convertedChannelsFault(size, firstChannelHeader, secondChannelHeader);
}

bool isConvertedWithFlagCleared(const StudyHeaderBytes& header, const QByteArray& front, qint64 size,
                                const QByteArray& firstChannelHeader, const QByteArray& secondChannelHeader) {
  if (header[study_header::kConverted] != 0 || firstUnlikeConvertedMark(header, front) >= 0) return false;
  return size < minimumStudySize(StudyForm::CardLayoutA) ||
         convertedChannelsFault(size, firstChannelHeader, secondChannelHeader).problem == StudyFormProblem::None;
}

StudyFormFault unconvertedFormFault(const StudyHeaderBytes& header) {
  if (const int at = firstNonBlankHeaderByte(header); at >= 0) return fault(StudyFormProblem::HeaderNotBlank, at);
  return {};
}

}  // namespace zeph::recorder
