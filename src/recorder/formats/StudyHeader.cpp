/*
 * Converts patient data to and from the fixed 150-byte study header and inspects it.
 * encodeStudyHeader starts from an all-zero array and writes each text field as Windows-1251 bytes
 * cut to its width, so bytes past a shorter text stay zero. headerText reads a field back up to
 * its first zero or its width, and both decodeStudyHeader and studyPatientId rely on it.
 */
#include "recorder/formats/StudyHeader.h"

#include "platform/core/Cp1251.h"

#include <algorithm>

namespace zeph::recorder {
namespace {

// Writes no terminating zero: the header must already be cleared. A text of the field's width or
// longer fills the field completely, and headerText then stops at the width instead.
void putText(StudyHeaderBytes& header, int offset, int width, const QString& text) {
  const QByteArray bytes = zeph::platform::toCp1251(text);
  const int n = std::min<int>(width, bytes.size());
  std::copy_n(bytes.constData(), n, header.begin() + offset);
}

}  // namespace

QString headerText(const StudyHeaderBytes& header, int offset, int width) {
  const auto begin = header.begin() + offset;
  // The search is bounded by the width, so a full field with no zero gives all width bytes.
  const auto end = std::find(begin, begin + width, std::uint8_t{0});
  return zeph::platform::fromCp1251(
      QByteArrayView(reinterpret_cast<const char*>(&*begin), static_cast<qsizetype>(end - begin)));
}

StudyHeaderBytes encodeStudyHeader(const StudyPatient& patient, int yearCode) {
  using namespace study_header;
  StudyHeaderBytes header{};
  header[kYearCode] = static_cast<std::uint8_t>(yearCode);
  putText(header, kName, kNameWidth, patient.name);
  header[kPacemaker] = static_cast<std::uint8_t>(patient.pacemaker);
  header[kSex] = static_cast<std::uint8_t>(patient.sex);
  putText(header, kWeight, kWeightWidth, patient.weight);
  putText(header, kHeight, kHeightWidth, patient.height);
  putText(header, kIdNumber, kIdNumberWidth, patient.idNumber);
  putText(header, kBirthDate, kBirthDateWidth, patient.birthDate);
  return header;
}

StudyPatient decodeStudyHeader(const StudyHeaderBytes& header) {
  using namespace study_header;
  StudyPatient patient;
  patient.name = headerText(header, kName, kNameWidth);
  // Pacemaker and sex are stored as raw single bytes, not text, so they get no Windows-1251
  // conversion.
  patient.pacemaker = static_cast<char>(header[kPacemaker]);
  patient.sex = static_cast<char>(header[kSex]);
  patient.weight = headerText(header, kWeight, kWeightWidth);
  patient.height = headerText(header, kHeight, kHeightWidth);
  patient.idNumber = headerText(header, kIdNumber, kIdNumberWidth);
  patient.birthDate = headerText(header, kBirthDate, kBirthDateWidth);
  return patient;
}

int firstNonBlankHeaderByte(const StudyHeaderBytes& header) {
  for (const auto& [begin, end] : study_header::kBlankAreas) {
    for (int at = begin; at < end; ++at) {
      if (header[at] != 0) return at;
    }
  }
  return -1;
}

std::int32_t studyPatientId(const StudyHeaderBytes& header) {
  bool ok = false;
  // Trimming lets space padding pass; an empty field or a text such as "12a" fails toInt and gives
  // 0, while " 4711" gives 4711.
  const int id = headerText(header, study_header::kIdNumber, study_header::kIdNumberWidth).trimmed().toInt(&ok);
  return ok ? id : 0;
}

}  // namespace zeph::recorder
