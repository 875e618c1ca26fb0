#pragma once
// The event map's vocabulary: one byte per sample, the low 7 bits an event code and bit 7 the print
// mark; the class names the navigator and the event strip recognise, with their colours, and the
// texts the navigator shows for print-marked events.
#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace zeph::eventreview {

inline constexpr std::uint8_t kPrintMark = 0x80;
inline constexpr std::uint8_t kCodeMask = 0x7F;

enum EventCode : std::uint8_t {
  kNone = 0,
  kNn = 1,
  kSves = 2,
  kVes = 3,
  kPm = 4,
  kArtefact = 5,
  kSinusTachycardia = 6,
  kSinusBradycardia = 7,
  kPause = 8,
  kMinSinusHr = 11,
  kMaxSinusHr = 12,
  kMinRr = 13,
  kMaxRr = 14,
  kMinHr = 15,
  kMaxHr = 16,
  kMinSinusRr = 17,
  kMaxSinusRr = 18,
  kVesBigeminy = 30,
  kVesTrigeminy = 32,
  kVesQuadrigeminy = 34,
  kVesTachycardia = 36,
  kVesTriplet = 38,
  kVesCouplet = 39,
};

inline constexpr std::uint8_t CodeOf(std::uint8_t mark) { return mark & kCodeMask; }
inline constexpr bool IsPrintMarked(std::uint8_t mark) { return (mark & kPrintMark) != 0; }

// What a class name stands for: a code compared with the low 7 bits of the map, every print-marked
// byte, or (on the strip only) one whole byte, an extreme value's code with the print mark.
struct EventClass {
  enum class Kind { Code, Print, Extreme };
  Kind kind = Kind::Code;
  std::uint8_t value = 0;  // the code, or the whole byte of an extreme
  QColor color;            // colour of the class box, the ticks and the count

  bool matches(std::uint8_t mark) const;
  friend bool operator==(const EventClass& a, const EventClass& b) {
    return a.kind == b.kind && a.value == b.value;
  }
};

// The navigator's classes: the class box's text compared exactly with the names of the current
// language (0 Bulgarian, 1 English). Extremes are not among them.
std::optional<EventClass> NavigatorClass(const QString& text, int languageIndex);
// The event strip's classes: the navigator's and the eight extreme values.
std::optional<EventClass> StripClass(const QString& text, int languageIndex);

// The eight extreme values of the analysis window's statistics, as the navigator prints them.
struct ExtremeValues {
  std::int32_t MinSinusHr = 0, MaxSinusHr = 0, MinRr = 0, MaxRr = 0, MinHr = 0, MaxHr = 0, MinSinusRr = 0,
               MaxSinusRr = 0;
};

// The message panel's text for a print-marked event of `code`; none for a code without a text.
std::optional<QString> PrintMarkText(std::uint8_t code, int languageIndex, const ExtremeValues& values);

// "Found  N  patterns" / "Открити  N  съвпадения" (languages other than 0 read English).
QString FoundPatternsText(std::int32_t count, int languageIndex);

// The items the navigator's class box offers in each language: the names it acts on.
QStringList NavigatorItems(int languageIndex);

}  // namespace zeph::eventreview
