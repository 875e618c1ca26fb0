#pragma once
// The recorder's 128-byte description of a record on its card: start time in packed BCD and the
// patient texts (Windows-1251; zero bytes inside a text field are skipped when it is read).
#include <QString>

#include <array>
#include <cstdint>

namespace zeph::recorder {

constexpr int kCardPatientHeaderSize = 128;

namespace card_patient_header {
constexpr int kStartTime = 0, kStartTimeWidth = 6;
constexpr int kStartMinute = 2, kStartHour = 4;
constexpr int kName = 6, kNameWidth = 62;
constexpr int kPacemaker = 76, kPacemakerWidth = 4;
constexpr int kSex = 80, kSexWidth = 12;
constexpr int kWeight = 92, kWeightWidth = 6;
constexpr int kHeight = 98, kHeightWidth = 6;
constexpr int kBirthDate = 104, kBirthDateWidth = 16;
constexpr int kBlockCount = 120;     // layout B only
constexpr int kBadBlockCount = 122;  // layout B only
}  // namespace card_patient_header

struct CardPatient {
  bool startTimeSet = false;  // false when bytes 0..2 are all zero
  int startHour = 0, startMinute = 0;
  QString name;
  char pacemaker = 0;  // first non-zero byte of its field
  char sex = 0;        // likewise
  QString weight, height, birthDate;
};

CardPatient decodeCardPatientHeader(const std::uint8_t* bytes);
// Writes the patient's fields into a 128-byte header (the start time only when it is set); the
// bytes outside the fields are left as they are.
void encodeCardPatientHeader(const CardPatient& patient, std::uint8_t* bytes);

// Whether the start minute and hour (bytes 2 and 4) are the packed BCD of a time of day.
bool holdsStartTime(const std::uint8_t* bytes);
// A start time that is no time of day is taken as not set: the start-time area (bytes 0..5) is cleared,
// so that the patient-data page asks for the time. True when it was cleared.
bool unsetStartTimeUnlessValid(std::uint8_t* bytes);

// The six bytes of the start-time area: 0, 0, minute, 0, hour, 0 with minute and hour in packed BCD.
std::array<std::uint8_t, 6> cardStartTimeArea(int hour, int minute);

// The card's texts as the patient-data page takes them: name cut to 30 characters, weight and
// height to 3, birth date to 8; an all-blank name or birth date becomes empty and an all-blank
// weight or height becomes "0".
CardPatient cardPatientForPage(const CardPatient& patient);

}  // namespace zeph::recorder
