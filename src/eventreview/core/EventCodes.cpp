/*
 * Maps the class names of the navigator's class box and the event strip to EventClass values,
 * tests map bytes against a class, and builds the message panel's texts for print-marked events.
 * Two fixed tables hold each class's name in both languages with its kind, value and colour.
 * NavigatorClass searches only the code and print rows, StripClass falls back to the eight
 * extremes, and NavigatorItems lists both tables in their order. Lookups compare the box's text
 * exactly with a table name, so the offered items and the accepted names come from the same rows.
 */
#include "eventreview/core/EventCodes.h"

#include <QStringList>

#include <array>

namespace zeph::eventreview {

namespace {

// The colours of the class boxes, the strip ticks and the counts.
const QColor clRed(0xFF, 0, 0), clBlue(0, 0, 0xFF), clOlive(0x80, 0x80, 0), clFuchsia(0xFF, 0, 0xFF),
    clGreen(0, 0x80, 0), clMaroon(0x80, 0, 0), clBlack(0, 0, 0);

// One row per class: value is the code for Code rows, 0 and unused for the Print row, and the
// whole map byte for Extreme rows.
struct NamedClass {
  const char* bulgarian;
  const char* english;
  EventClass::Kind kind;
  std::uint8_t value;
  QColor color;
};

using K = EventClass::Kind;

// In the navigator's order of comparison.
const std::array<NamedClass, 14> kNavigatorClasses{{
    {"VES", "VES", K::Code, kVes, clRed},
    {"VES-куплет", "VES-couplet", K::Code, kVesCouplet, clRed},
    {"VES-триплет", "VES-triplet", K::Code, kVesTriplet, clRed},
    {"VES-тахикард.", "VES-tachicardia", K::Code, kVesTachycardia, clRed},
    {"VES-бигемин.", "VES-bigem.", K::Code, kVesBigeminy, clRed},
    {"VES-тригемин.", "VES-trigem.", K::Code, kVesTrigeminy, clRed},
    {"VES-квадригем.", "VES-quadr.", K::Code, kVesQuadrigeminy, clRed},
    {"Син. тахикард.", "Sin tachicardia", K::Code, kSinusTachycardia, clBlue},
    {"Син. брадикард.", "Sin brad.", K::Code, kSinusBradycardia, clBlue},
    {"Пауза", "Pause", K::Code, kPause, clOlive},
    {"SVES", "SVES", K::Code, kSves, clFuchsia},
    {"PM", "PM", K::Code, kPm, clGreen},
    {"Артефакт", "Artefact", K::Code, kArtefact, clMaroon},
    {"Печат", "Print", K::Print, 0, clBlack},
}};

// The strip's extreme values: the whole byte, the extreme's code with the print mark.
const std::array<NamedClass, 8> kExtremeClasses{{
    {"Макс. СЧ", "Max HR", K::Extreme, 144, clBlack},
    {"Мин. СЧ", "Min HR", K::Extreme, 143, clBlack},
    {"Макс. син. ритъм", "Max sinHR", K::Extreme, 140, clBlack},
    {"Мин. син. ритъм", "Min sinHR", K::Extreme, 139, clBlack},
    {"Макс. R-R", "Max R-R", K::Extreme, 142, clBlack},
    {"Мин. R-R", "Min R-R", K::Extreme, 141, clBlack},
    {"Макс. син. R-R", "Max sinR-R", K::Extreme, 146, clBlack},
    {"Мин. син. R-R", "Min sinR-R", K::Extreme, 145, clBlack},
}};

// Only languages 0 and 1 have names; any other index gives none, so find matches nothing and
// NavigatorItems returns an empty list.
std::optional<QString> nameOf(const NamedClass& c, int languageIndex) {
  if (languageIndex == 0) return QString::fromUtf8(c.bulgarian);
  if (languageIndex == 1) return QString::fromUtf8(c.english);
  return std::nullopt;
}

// Rows are tested in table order and the first name equal to the text wins; a text differing in
// case or spacing finds no class.
template <std::size_t N>
std::optional<EventClass> find(const std::array<NamedClass, N>& table, const QString& text, int languageIndex) {
  for (const NamedClass& c : table)
    if (nameOf(c, languageIndex) == text) return EventClass{c.kind, c.value, c.color};
  return std::nullopt;
}

}  // namespace

// Code compares only the low 7 bits, so a print-marked VES byte 0x83 still matches VES; Extreme
// needs the exact byte, so an unmarked code 16 does not match Max HR's 144 (0x80 + 16).
bool EventClass::matches(std::uint8_t mark) const {
  switch (kind) {
    case Kind::Code: return CodeOf(mark) == value;
    case Kind::Print: return IsPrintMarked(mark);
    case Kind::Extreme: return mark == value;
  }
  // Reached only with a kind value outside the enum.
  return false;
}

std::optional<EventClass> NavigatorClass(const QString& text, int languageIndex) {
  return find(kNavigatorClasses, text, languageIndex);
}

// The navigator's rows are searched first, so the extremes are reached only for a text none of
// them carries.
std::optional<EventClass> StripClass(const QString& text, int languageIndex) {
  if (auto c = find(kNavigatorClasses, text, languageIndex)) return c;
  return find(kExtremeClasses, text, languageIndex);
}

// Navigator classes come first in table order, then the eight extremes, in the same order as the
// tables.
QStringList NavigatorItems(int languageIndex) {
  QStringList items;
  for (const NamedClass& c : kNavigatorClasses)
    if (auto name = nameOf(c, languageIndex)) items << *name;
  for (const NamedClass& c : kExtremeClasses)
    if (auto name = nameOf(c, languageIndex)) items << *name;
  return items;
}

// Any language index other than 0 picks the English text.
std::optional<QString> PrintMarkText(std::uint8_t code, int languageIndex, const ExtremeValues& v) {
  const bool bg = languageIndex == 0;
  const auto pick = [bg](const char* bulgarian, const char* english) {
    return QString::fromUtf8(bg ? bulgarian : english);
  };
  // Joins prefix, number and unit: kMaxHr with MaxHr 150 in English gives "Max HR 150 bpm".
  const auto valued = [&](const char* bulgarian, std::int32_t value, const char* bgUnit, const char* english,
                          const char* enUnit) {
    return pick(bulgarian, english) + QString::number(value) + pick(bgUnit, enUnit);
  };
  switch (code) {
    case kNn: return pick("НОРМАЛЕН QRS", "NORMAL QRS");
    case kSves: return pick("Надкамерна екстрасистола (SVES)", "SVES");
    // The first letters of these two Bulgarian texts are the Latin K and A.
    case kVes: return pick("Kамерна екстрасистола (VES)", "VES");
    case kPm: return pick("НОРМАЛЕН PM-QRS", "NORMAL PM");
    case kArtefact: return pick("Aртефакт", "Artefact");
    case kSinusTachycardia: return pick("Синусова тахикардия", "Sin tachicardia");
    case kSinusBradycardia: return pick("Синусова брадикардия", "Sin bradiacardia ");
    case kPause: return pick("Пауза", "Pause");
    case kMinSinusHr: return valued("Мин. синусов ритъм  ", v.MinSinusHr, " уд./мин.", "Min sinus HR ", " bpm");
    case kMaxSinusHr: return valued("Макс. синусов ритъм  ", v.MaxSinusHr, " уд./мин.", "Max sinus HR ", " bpm");
    case kMinRr: return valued("Мин. R-R интервал  ", v.MinRr, " ms", "Min R-R  ", " ms");
    case kMaxRr: return valued("Макс. R-R интервал  ", v.MaxRr, " ms", "Max R-R  ", " ms");
    case kMinHr: return valued("Мин. сърдечен ритъм  ", v.MinHr, " уд./мин.", "Min HR  ", " bpm");
    case kMaxHr: return valued("Макс. сърдечен ритъм  ", v.MaxHr, " уд./мин.", "Max HR ", " bpm");
    case kMinSinusRr: return valued("Мин. син. R-R интервал  ", v.MinSinusRr, " ms", "Min sinus R-R ", " ms");
    case kMaxSinusRr: return valued("Макс. син. R-R интервал  ", v.MaxSinusRr, " ms", "Max sinus R-R  ", " ms");
    case kVesBigeminy: return pick("Камерна бигеминия", "VES bigeminia");
    case kVesTrigeminy: return pick("Камерна тригеминия", "VES trigeminia");
    case kVesQuadrigeminy: return pick("Камерна квадригимения", "VES quadrigimenia");
    case kVesTachycardia: return pick("Камерна тахикардия", "VES tachicardia");
    case kVesTriplet: return pick("Камерен триплет", "VES triplet");
    case kVesCouplet: return pick("Камерен куплет", "VES couplet");
    // Codes without a row here, such as 0, 9, 10 or 19 to 29, give no panel text.
    default: return std::nullopt;
  }
}

// Any index other than 0 gives the English text; arg puts the count in place of %1.
QString FoundPatternsText(std::int32_t count, int languageIndex) {
  if (languageIndex == 0) return QString::fromUtf8("Открити  %1  съвпадения").arg(count);
  return QString("Found  %1  patterns").arg(count);
}

}  // namespace zeph::eventreview
