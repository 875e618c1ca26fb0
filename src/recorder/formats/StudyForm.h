#pragma once
// The three forms of a study file in data: card form (study header + card image), serial form
// (study header + download sectors) and converted form (200-byte header + both channel files).
#include "recorder/formats/CardImage.h"
#include "recorder/formats/StudyHeader.h"

#include <array>
#include <cstdint>

namespace zeph::recorder {

constexpr int kConvertedHeaderSize = 200;
// Bytes 150..165 of a study tell a layout-A card image from any other image.
constexpr int kImageMarkOffset = kStudyHeaderSize;
constexpr int kImageMarkSize = 16;
// The 30 bytes of the card header that the extraction keeps (study offset of a layout-A image).
constexpr int kCardInfoBlockSize = 30;
constexpr qint64 kLayoutACardInfoOffset = kStudyHeaderSize + cardPatientHeaderOffset(CardLayout::A);

enum class StudyForm { Converted, CardLayoutA, OtherImage };

// `StudyImageKind` of a study: 1 for a layout-A card image, 2 for any other image.
std::uint8_t studyImageKind(const std::uint8_t* imageMark16);

// The form from the converted flag (byte 149) and bytes 150..165.
StudyForm detectStudyForm(std::uint8_t convertedFlag, const std::uint8_t* imageMark16);

// First sample byte of an unconverted study (study offset).
qint64 studySampleOffset(StudyForm form);

// The smallest study file that can be split in its form: below it the file is refused.
qint64 minimumStudySize(StudyForm form);

// The converted form's header: study bytes 0..148, byte 149 = 1, bytes 150..165 = 0..15, then zeros.
std::array<std::uint8_t, kConvertedHeaderSize> convertedStudyHeader(const StudyHeaderBytes& header);

}  // namespace zeph::recorder
