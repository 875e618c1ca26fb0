#pragma once
// The three forms of a study file in data: card form (study header + card image), serial form
// (study header + download sectors) and converted form (200-byte header + both channel files).
#include "recorder/formats/CardImage.h"
#include "recorder/formats/ChannelHeader.h"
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

enum class StudyForm { Converted, CardLayoutA, CardLayoutB };

// `StudyImageKind` of a study: 1 for a layout-A card image, 2 for any other image.
std::uint8_t studyImageKind(const std::uint8_t* imageMark16);

// The form from the converted flag (byte 149) and bytes 150..165: a file not converted is taken for a
// card image of the layout its bytes 150..165 give, and split only where that layout's fields hold.
StudyForm detectStudyForm(std::uint8_t convertedFlag, const std::uint8_t* imageMark16);

// First sample byte of an unconverted study (study offset).
qint64 studySampleOffset(StudyForm form);
// Study offset of the card patient header of an unconverted study.
qint64 cardHeaderOffset(StudyForm form);

// The smallest study file that can be split in its form, one that holds a sample of each channel:
// below it the file is refused as too short.
qint64 minimumStudySize(StudyForm form);

// The converted form's header: study bytes 0..148, byte 149 = 1, bytes 150..165 = 0..15, then zeros.
std::array<std::uint8_t, kConvertedHeaderSize> convertedStudyHeader(const StudyHeaderBytes& header);

// The bytes of a study file its form is told by, as far as the file holds them.
struct StudyFormBytes {
  qint64 size = 0;
  QByteArray front;               // bytes 0..199 (the study header and a converted study's mark)
  QByteArray firstChannelHeader;  // the 8 bytes at 200: a converted study's first channel header
  QByteArray middle;              // kMiddleSpanSize bytes from middleSpanStart(size)
  QByteArray cardHeader;          // the card patient header at cardHeaderOffset of the form bytes 150..165 give
};

// Study offset of the second channel file of a converted study of `size` bytes.
qint64 convertedSecondChannelOffset(qint64 size);
// A converted study with k bytes added or cut has its second channel header beside the middle of what
// follows its header: k bytes added before the header put it ceil(k/2) bytes after
// convertedSecondChannelOffset, added after it floor(k/2) bytes before; k cut before the header put it
// floor(k/2) bytes before, cut after it ceil(k/2) after. It is looked for this many bytes either side,
// so it is found with up to 4 bytes added before the middle or 5 after it, and up to 5 cut before the
// middle or 4 after it.
constexpr int kSecondChannelSlack = 2;
constexpr int kMiddleSpanSize = 2 * kSecondChannelSlack + kEcgChannelHeaderSize;
qint64 middleSpanStart(qint64 size);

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
  ConvertedFlagCleared,  // byte 149 is 0, but the file bears a sign of a converted study (`at` 149)
  NoCardImage,           // byte 149 is 0, but a field of its card patient header does not hold (`at`)
  SerialForm,            // byte 149 is 0 and the serial download's sectors follow the header (`at` 150)
};

// The signs of a converted study beyond what a card image of the layout its bytes 150..165 give may
// hold, each found on its own, so that damage to one leaves the others standing. A layout-A image may
// begin with the whole mark (0..15, then zeros): for it the mark is no sign.
struct ConvertedSigns {
  bool mark = false;           // layout B: bytes 150..199 are 0..15, then zeros, at most kMarkDamage bytes off
  bool firstChannel = false;   // an ECG channel header with letter 'E' at byte 200
  bool secondChannel = false;  // beside the middle (`secondChannelAt`): an ECG channel header with letter 'C'
  qint64 secondChannelAt = 0;
  bool any() const { return mark || firstChannel || secondChannel; }
};
constexpr int kMarkDamage = 2;

// The fields of a card patient header that tell a card image: the start time, packed BCD, in both
// layouts; in layout B also the record's block count (1..kMaxCardRecordBlocks) and its bad-block count
// (at most kLayoutBBadBlockTableEntries).
enum class CardField { None, StartMinute, StartHour, BlockCount, BadBlockCount };

struct StudyFormFault {
  StudyFormProblem problem = StudyFormProblem::None;
  qint64 at = 0;          // the study offset concerned
  ConvertedSigns signs;   // ConvertedFlagCleared: the signs found
  // NoCardImage, ConvertedFlagCleared: the first card field that does not hold (None: all hold, so a
  // damaged converted study could be taken for a card as well), its study offset and value (-1: the
  // file ends before it).
  CardField cardField = CardField::None;
  qint64 cardFieldAt = 0;
  int cardFieldValue = 0;
};

// A converted study: where it departs from the converted form.
StudyFormFault convertedFormFault(const StudyHeaderBytes& header, const StudyFormBytes& bytes);

// The signs of a converted study that a file whose byte 149 is 0 bears. A card image bears none: a
// layout-A image's bytes at 200 are card data, not a channel header, and a card's middle is samples or
// card data; a layout-B image begins with its card patient header, not the mark.
ConvertedSigns convertedSigns(const StudyFormBytes& bytes);
// A file whose byte 149 is 0 but which bears a sign of a converted study is a converted study damaged,
// byte 149 and more: taken for a card image, it would be split and rewritten from its channels.
// ConvertedFlagCleared with the signs found and the first card field that does not hold; otherwise None.
StudyFormFault convertedFlagClearedFault(const StudyFormBytes& bytes);

// A study in card or serial form, from its study header: HeaderNotBlank where it departs.
StudyFormFault unconvertedFormFault(const StudyHeaderBytes& header);
// A study in card form: NoCardImage with the first field of its card patient header that does not hold
// for its layout; None when all hold. The image is otherwise checked by its size alone
// (minimumStudySize): a card copy cut short is kept at any length.
StudyFormFault cardImageFault(const StudyFormBytes& bytes);

}  // namespace zeph::recorder
