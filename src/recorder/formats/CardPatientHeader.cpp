/*
 * Reads and writes the 128-byte card patient header in place. The start time passes through the
 * packed BCD helpers, and the text fields through Windows-1251 conversion: zero bytes are dropped
 * when a field is read, and a field is zero-padded to its width when written. holdsStartTime and
 * unsetStartTimeUnlessValid check the minute and hour bytes and clear the start-time area when
 * they are no time of day. cardPatientForPage cuts and blanks the decoded texts for the
 * patient-data page.
 */
#include "recorder/formats/CardPatientHeader.h"

#include "platform/core/Cp1251.h"
#include "recorder/formats/Bcd.h"

#include <algorithm>

namespace zeph::recorder {
namespace {

// Zero bytes anywhere in the field are skipped, not only trailing ones, so 'A', 0, 'B' reads as
// "AB".
QByteArray joinedBytes(const std::uint8_t* bytes, int offset, int width) {
  QByteArray joined;
  for (int i = offset; i < offset + width; ++i) {
    if (bytes[i] != 0) joined.append(static_cast<char>(bytes[i]));
  }
  return joined;
}

// An all-zero field gives 0.
char firstNonZero(const std::uint8_t* bytes, int offset, int width) {
  const QByteArray joined = joinedBytes(bytes, offset, width);
  return joined.isEmpty() ? 0 : joined.front();
}

// The field is zeroed first, then at most `width` bytes are copied. A longer text is cut, and a
// text that fills the field has no zero after it.
void putField(std::uint8_t* bytes, int offset, int width, const QByteArray& text) {
  std::fill_n(bytes + offset, width, std::uint8_t{0});
  std::copy_n(text.constData(), std::min<int>(width, text.size()), bytes + offset);
}

// Only a non-empty text made of whitespace is replaced, so "  " becomes the replacement while ""
// stays "".
QString blankAs(const QString& text, const QString& replacement) {
  return text.trimmed().isEmpty() && !text.isEmpty() ? replacement : text;
}

}  // namespace

CardPatient decodeCardPatientHeader(const std::uint8_t* b) {
  using namespace card_patient_header;
  using zeph::platform::fromCp1251;
  CardPatient p;
  // Set when any of bytes 0..2 is non-zero; the hour byte at 4 is not looked at here.
  p.startTimeSet = b[0] != 0 || b[1] != 0 || b[2] != 0;
  // Not checked for decimal nibbles here; holdsStartTime does that.
  p.startHour = BcdToByte(b[kStartHour]);
  p.startMinute = BcdToByte(b[kStartMinute]);
  p.name = fromCp1251(joinedBytes(b, kName, kNameWidth));
  p.pacemaker = firstNonZero(b, kPacemaker, kPacemakerWidth);
  p.sex = firstNonZero(b, kSex, kSexWidth);
  p.weight = fromCp1251(joinedBytes(b, kWeight, kWeightWidth));
  p.height = fromCp1251(joinedBytes(b, kHeight, kHeightWidth));
  p.birthDate = fromCp1251(joinedBytes(b, kBirthDate, kBirthDateWidth));
  return p;
}

void encodeCardPatientHeader(const CardPatient& p, std::uint8_t* b) {
  using namespace card_patient_header;
  using zeph::platform::toCp1251;
  // When the time is not set, the six start-time bytes already in the buffer are kept.
  if (p.startTimeSet) {
    const auto area = cardStartTimeArea(p.startHour, p.startMinute);
    std::copy(area.begin(), area.end(), b + kStartTime);
  }
  putField(b, kName, kNameWidth, toCp1251(p.name));
  // A zero pacemaker or sex gives one zero byte, so its field ends up all zero.
  putField(b, kPacemaker, kPacemakerWidth, QByteArray(1, p.pacemaker));
  putField(b, kSex, kSexWidth, QByteArray(1, p.sex));
  putField(b, kWeight, kWeightWidth, toCp1251(p.weight));
  putField(b, kHeight, kHeightWidth, toCp1251(p.height));
  putField(b, kBirthDate, kBirthDateWidth, toCp1251(p.birthDate));
}

bool holdsStartTime(const std::uint8_t* b) {
  using namespace card_patient_header;
  // For example, minute 0x5A fails on its low nibble, minute 0x60 fails as 60 > 59, and hour 0x24
  // fails as 24 > 23.
  return holdsPackedBcd(b[kStartMinute], 59) && holdsPackedBcd(b[kStartHour], 23);
}

bool unsetStartTimeUnlessValid(std::uint8_t* b) {
  using namespace card_patient_header;
  if (holdsStartTime(b)) return false;
  // All six bytes go, so decodeCardPatientHeader then reports startTimeSet false.
  std::fill_n(b + kStartTime, kStartTimeWidth, std::uint8_t{0});
  return true;
}

std::array<std::uint8_t, 6> cardStartTimeArea(int hour, int minute) {
  // For 9:35 this gives {0, 0, 0x35, 0, 0x09, 0}.
  return {0, 0, toPackedBcd(minute), 0, toPackedBcd(hour), 0};
}

CardPatient cardPatientForPage(const CardPatient& patient) {
  CardPatient page = patient;
  // The cut comes first, so a name of 30 spaces followed by "X" is cut to blanks and becomes
  // empty.
  page.name = blankAs(patient.name.left(30), QString());
  page.weight = blankAs(patient.weight.left(3), QStringLiteral("0"));
  page.height = blankAs(patient.height.left(3), QStringLiteral("0"));
  page.birthDate = blankAs(patient.birthDate.left(8), QString());
  return page;
}

}  // namespace zeph::recorder
