/*
 * Holds the band and digital letter tables and looks letters up by linear search, returning a copy
 * of the matching entry or an index.
 */
#include "online/monitor/OnlineLetters.h"

namespace zeph::online {

namespace {

// W is the only band whose set-up and sweep labels differ; every other entry uses the same text
// for both.
const BandLetter kBands[] = {
    {'E', 0, Aqua, "ECG1", "ECG1", 1, true},
    {'C', 2, Lime, "ECG2", "ECG2", 1, true},
    {'D', 1, Red, "ECG3", "ECG3", 1, true},
    {'B', 1, Lime, "BEffort", "BEffort", 6, false},
    {'A', 2, Aqua, "AirFlow", "AirFlow", 6, false},
    {'S', 3, Fuchsia, "SO2", "SO2", 130, false},
    {'W', 4, Yellow, "PWave", "PWred", 1, false},
    {'P', 5, Yellow, "PWIred", "PWIred", 1, false},
};

// J and Y map to no box and list box 0, with a black font and no header lines.
const DigitalLetter kDigitals[] = {
    {'O', DigitalBox::SpO2, 1, Fuchsia, {"      SpO2", "       [%]"}},
    {'N', DigitalBox::HeartRate, 2, Red, {"     Heart Rate", "         [bpm]"}},
    {'R', DigitalBox::BreathRate, 6, Lime, {"      Resp.", "      [/min]"}},
    {'K', DigitalBox::BloodPressure, 3, Yellow, {"       BP", "     [mmHg]"}},
    {'L', DigitalBox::Complex, 4, Yellow, {nullptr, nullptr}},
    {'J', DigitalBox::None, 0, Qt::black, {nullptr, nullptr}},
    {'Y', DigitalBox::None, 0, Qt::black, {nullptr, nullptr}},
};

}  // namespace

// The first matching entry is returned; each letter appears once in the table.
std::optional<BandLetter> bandLetter(char letter) {
  for (const BandLetter& band : kBands)
    if (band.letter == letter) return band;
  return std::nullopt;
}

// Searches kBandLetters rather than kBands, so the result is the history index; both lists hold
// the same eight letters in the same order.
int bandLetterIndex(char letter) {
  for (std::size_t i = 0; i < kBandLetters.size(); ++i)
    if (kBandLetters[i] == letter) return static_cast<int>(i);
  return -1;
}

// nullopt for any letter other than the seven listed.
std::optional<DigitalLetter> digitalLetter(char letter) {
  for (const DigitalLetter& digital : kDigitals)
    if (digital.letter == letter) return digital;
  return std::nullopt;
}

}  // namespace zeph::online
