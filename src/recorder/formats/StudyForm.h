#pragma once
// The three forms of a study file in data: card form (study header + card image), serial form
// (study header + download sectors) and converted form (200-byte header + both channel files).
#include "recorder/formats/CardImage.h"
#include "recorder/formats/StudyHeader.h"

#include <QByteArray>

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

// Where a file departs from the form its byte 149 and bytes 150..165 give: a file that does is no
// study, and is not split.
enum class StudyFormProblem {
  None,
  HeaderNotBlank,        // a byte the study header keeps zero in every study is not (`at`)
  ConvertedMarkMissing,  // converted: bytes 150..199 are not 0..15 and zeros (`at` the first that differs)
  OddChannelPart,        // converted: the bytes after the header cannot be two channel files of equal length
  FirstChannelMissing,   // converted: no first ECG channel header (letter 'E') at byte 200
  SecondChannelMissing,  // converted: no second ECG channel header (letter 'C') at `at`, half way
  ChannelHeadersDiffer,  // converted: the two channel headers differ in more than their letters
  ConvertedFlagCleared,  // byte 149 is 0, but the file is a converted study (`at` 149): see below
};

struct StudyFormFault {
  StudyFormProblem problem = StudyFormProblem::None;
  qint64 at = 0;  // the study offset concerned
};

// Study offset of the second channel file of a converted study of `size` bytes.
qint64 convertedSecondChannelOffset(qint64 size);

// A converted study of `size` bytes: its study header, its first 200 bytes (`front`), and the 8 bytes
// at offset 200 and at convertedSecondChannelOffset(size), as far as each could be read.
StudyFormFault convertedFormFault(const StudyHeaderBytes& header, const QByteArray& front, qint64 size,
                                  const QByteArray& firstChannelHeader, const QByteArray& secondChannelHeader);
// A file whose byte 149 is 0 and whose bytes 150..199 are what the conversion writes there is a
// converted study with its byte 149 damaged, not a layout-A card image (which may begin the same way),
// when it also has the converted study's two channel headers (convertedFormFault finds none missing
// in them) or is too short for a layout-A card image. Taken for a card, it would be rewritten from
// what are its channels. Arguments as for convertedFormFault.
bool isConvertedWithFlagCleared(const StudyHeaderBytes& header, const QByteArray& front, qint64 size,
                                const QByteArray& firstChannelHeader, const QByteArray& secondChannelHeader);
// A study in card or serial form, from its study header. Its image is checked by its size alone
// (minimumStudySize): a card copy cut short is kept at any length.
StudyFormFault unconvertedFormFault(const StudyHeaderBytes& header);

}  // namespace zeph::recorder
