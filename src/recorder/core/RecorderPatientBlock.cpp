/*
 * Converts patient fields to and from the fixed recorder block and back. put copies one text into
 * its byte range, and take reads one back up to a zero byte or the range's end. The encoder writes
 * the texts, the pacemaker and sex bytes and the end mark into a zeroed area. The study-header
 * builder reads the same fields through take and hands them to the encoder, so a block built from
 * either source has the same layout.
 */
#include "recorder/core/RecorderPatientBlock.h"

#include <algorithm>

namespace zeph::recorder {

namespace {

struct TextField {
  int offset;
  int room;  // bytes up to the next field
};
// Each room is the gap to the next field: the name fills 0..35 before the pacemaker at 36, weight
// 43..45, height 46..48, and the birth date 49..58, just before the end mark at 59.
constexpr TextField kName{0, 36}, kWeight{43, 3}, kHeight{46, 3}, kBirthDate{49, 10};
constexpr int kPacemakerAt = 36, kSexAt = 37;

void put(RecorderPatientBlock& block, TextField field, const QByteArray& text) {
  // The copy stops at the room or at the text's first zero byte, whichever comes first. A 40-byte
  // name writes only 36 bytes, and the bytes a shorter text leaves stay zero from the zeroed
  // block.
  const int length = std::min<int>(static_cast<int>(text.size()), field.room);
  for (int i = 0; i < length && text[i] != 0; ++i) block[field.offset + i] = static_cast<std::uint8_t>(text[i]);
}

QByteArray take(std::span<const std::uint8_t> bytes, int offset, int room) {
  QByteArray text;
  for (int i = offset; i < offset + room && i < static_cast<int>(bytes.size()) && bytes[i] != 0; ++i)
    text.append(static_cast<char>(bytes[i]));
  return text;
}

}  // namespace

RecorderPatientBlock encodeRecorderPatientBlock(const RecorderPatientFields& fields) {
  RecorderPatientBlock block{};
  put(block, kName, fields.name);
  block[kPacemakerAt] = static_cast<std::uint8_t>(fields.pacemaker);
  block[kSexAt] = static_cast<std::uint8_t>(fields.sex);
  put(block, kWeight, fields.weight);
  put(block, kHeight, fields.height);
  put(block, kBirthDate, fields.birthDate);
  // The end mark is written last, at byte 59; the area bytes 60..64 are never touched.
  block[kPatientBlockSize - 1] = kPatientBlockEnd;
  return block;
}

RecorderPatientFields decodeRecorderPatientBlock(std::span<const std::uint8_t, kPatientBlockSize> block) {
  RecorderPatientFields fields;
  fields.name = take(block, kName.offset, kName.room);
  fields.pacemaker = static_cast<char>(block[kPacemakerAt]);
  fields.sex = static_cast<char>(block[kSexAt]);
  fields.weight = take(block, kWeight.offset, kWeight.room);
  fields.height = take(block, kHeight.offset, kHeight.room);
  fields.birthDate = take(block, kBirthDate.offset, kBirthDate.room);
  return fields;
}

// A header field longer than the block's room is cut later by put in the encoder.
RecorderPatientBlock buildRecorderPatientBlock(std::span<const std::uint8_t, kStudyHeaderSize> header) {
  RecorderPatientFields fields;
  namespace h = study_header;
  fields.name = take(header, h::kName, h::kNameWidth);
  fields.pacemaker = static_cast<char>(header[h::kPacemaker]);
  fields.sex = static_cast<char>(header[h::kSex]);
  fields.weight = take(header, h::kWeight, h::kWeightWidth);
  fields.height = take(header, h::kHeight, h::kHeightWidth);
  fields.birthDate = take(header, h::kBirthDate, h::kBirthDateWidth);
  return encodeRecorderPatientBlock(fields);
}

}  // namespace zeph::recorder
