#pragma once
// The 60-byte patient block that 'P' and 'R' send to an ECG recorder when a record is set up.
// Fields: name at 0, pacemaker at 36, sex at 37, weight at 43, height at 46, birth date at 49,
// 0xAA at 59. The block lives in a 65-byte area whose five bytes after the block stay zero.
#include "recorder/formats/StudyHeader.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <span>

namespace zeph::recorder {

constexpr int kPatientBlockSize = 60;
constexpr int kPatientBlockAreaSize = 65;
constexpr std::uint8_t kPatientBlockEnd = 0xAA;

struct RecorderPatientFields {
  QByteArray name;       // Windows-1251
  char pacemaker = 0;    // 'Y' / 'N'
  char sex = 0;          // '1' male, '0' female
  QByteArray weight;
  QByteArray height;
  QByteArray birthDate;  // "dd/mm/yy"
};

using RecorderPatientBlock = std::array<std::uint8_t, kPatientBlockAreaSize>;

// Each text is cut to the room before the next field, so no field overwrites another or the end mark.
RecorderPatientBlock encodeRecorderPatientBlock(const RecorderPatientFields& fields);
// Texts end at their first zero byte or at the next field.
RecorderPatientFields decodeRecorderPatientBlock(std::span<const std::uint8_t, kPatientBlockSize> block);

// The block built from the study header: every header field copied up to its first zero.
RecorderPatientBlock buildRecorderPatientBlock(std::span<const std::uint8_t, kStudyHeaderSize> studyHeader);

}  // namespace zeph::recorder
