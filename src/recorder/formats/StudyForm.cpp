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

}  // namespace zeph::recorder
