#pragma once
// The channel letters of the on-line monitor: which frame byte a band draws, in which colour and
// with which labels, how often it is drawn; which box shows a digital value and its header lines.
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zeph::online {

inline const QColor Aqua{0, 255, 255};
inline const QColor Lime{0, 255, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Yellow{255, 255, 0};
inline const QColor Silver{192, 192, 192};
inline const QColor Navy{0, 0, 128};
inline const QColor Gray{128, 128, 128};

// The eight band letters, in the order of their histories.
inline constexpr std::array<char, 8> kBandLetters{'E', 'C', 'D', 'B', 'A', 'S', 'W', 'P'};

struct BandLetter {
  char letter;
  int frameByte;           // the frame byte the band draws (E draws the filtered ECG1 while the filter is on)
  QColor color;            // pen and label
  const char* setUpLabel;  // written when the monitor is laid out and when it is repainted
  const char* sweepLabel;  // written by the sweep near the band's right end
  int drawEvery;           // frames per drawn sample: 1, 6 (A, B) or 130 (S)
  bool ecg;                // drawn whole when repainted (the others stop at their first 0)
};

// The band of a letter; nullopt for a letter outside the table.
std::optional<BandLetter> bandLetter(char letter);
// Index of a band letter in kBandLetters; -1 for any other letter.
int bandLetterIndex(char letter);

enum class DigitalBox { None, SpO2, HeartRate, BreathRate, BloodPressure, Complex };

struct DigitalLetter {
  char letter;
  DigitalBox box;
  int listBox;            // ListBox1 .. ListBox6; 0 for the stress-test letters J and Y
  QColor fontColor;
  const char* header[2];  // the box's two header lines (none for the complex box)
};

std::optional<DigitalLetter> digitalLetter(char letter);

}  // namespace zeph::online
