#pragma once
// The 150-byte header at the front of every study file: patient data typed on the patient-data page,
// the year of saving and the converted flag. Texts are Windows-1251 bytes, zero-filled.
#include <QString>

#include <array>
#include <cstdint>

namespace zeph::recorder {

constexpr int kStudyHeaderSize = 150;
using StudyHeaderBytes = std::array<std::uint8_t, kStudyHeaderSize>;

// Byte offsets and widths of the header fields.
namespace study_header {
constexpr int kYearCode = 49;
constexpr int kName = 50, kNameWidth = 35;
constexpr int kPacemaker = 85;
constexpr int kSex = 110;
constexpr int kWeight = 120, kWeightWidth = 5;
constexpr int kHeight = 125, kHeightWidth = 5;
constexpr int kIdNumber = 130, kIdNumberWidth = 7;
constexpr int kBirthDate = 137, kBirthDateWidth = 12;
constexpr int kConverted = 149;
// The areas the patient-data page leaves zero in every study it saves: [begin, end).
constexpr std::array<std::array<int, 2>, 3> kBlankAreas{{{0, kYearCode}, {kPacemaker + 1, kSex}, {kSex + 1, kWeight}}};
}  // namespace study_header

struct StudyPatient {
  QString name;
  char pacemaker = 0;  // 'Y' or 'N'
  char sex = 0;        // '1' male, '0' female
  QString weight, height, idNumber, birthDate;
};

// A cleared header holding the patient's fields and the year code (year of saving - 2000).
// Texts longer than their field are cut to it.
StudyHeaderBytes encodeStudyHeader(const StudyPatient& patient, int yearCode);
StudyPatient decodeStudyHeader(const StudyHeaderBytes& header);

// The text of a header field: its bytes up to the first zero byte.
QString headerText(const StudyHeaderBytes& header, int offset, int width);

// The first byte of the header's blank areas that is not zero; -1 when all are zero, as in every
// stored study.
int firstNonBlankHeaderByte(const StudyHeaderBytes& header);

// The identity number as a whole number; 0 when the field holds no decimal number.
std::int32_t studyPatientId(const StudyHeaderBytes& header);

}  // namespace zeph::recorder
