#pragma once
// Channel files of the current study as the graphic windows load them: the channel-letter table, the
// fixed names of the apnoea summary's channels, the checks a file must pass before it replaces a
// window's buffer, and the resampling of multi-channel studies to the common display rate.
#include "recorder/formats/ChannelHeader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zeph::viewer {

// What a channel letter (byte 0 of the file) names and enables.
struct ChannelLetterEntry {
  char letter;
  QString gr1Caption;       // caption of GR1's form
  QString caption;          // caption of GR2..GR4's forms
  QStringList menuItems;    // main-menu items enabled
  QString reportCheckBox;   // check box of the report form enabled, or empty
};

// The table entry of a letter; none for a letter outside the table (including 'Z', no channel).
std::optional<ChannelLetterEntry> ChannelLetter(char letter);

// Letters that have a display rate of their own, in the order of ChannelRate.
inline constexpr char RateLetters[] = {'E', 'P', 'T', 'S', 'B', 'A', 'C', 'W', 'F', 'J', 'D', 'V'};
inline constexpr int RateLetterCount = static_cast<int>(sizeof(RateLetters));
// Index of a letter in RateLetters, or -1.
int RateLetterIndex(char letter);

// The file the apnoea summary loads in view mode 1..4 ("AFL1.dat", "BRT1.dat", "SAT1.dat",
// "ECG11.dat"); empty for any other mode.
QString FixedChannelFileName(int viewMode);

inline const QString ChannelFileFilter =
    "Data Files (*.dat)|ECG*.DAT;BRT*.DAT;SAT*.DAT;TMP*.DAT;PW*.DAT;AF*.DAT";


// Why a channel file cannot be shown, or nothing when it can: a file shorter than its header, longer
// than a window buffer can hold, or with a rate below one sample per second (a code above 127).
std::optional<QString> ChannelFileProblem(std::span<const std::uint8_t> image, int headerLength);

// Multi-channel studies have 6-byte headers.
inline constexpr int MultiChannelHeader = zeph::recorder::kMultiChannelHeaderSize;

// The image brought to `displayRate` by linear interpolation; nothing when its own rate is higher (the
// window keeps it) or when the result would not fit a window buffer. Byte 1 of the result is the rate
// code of `displayRate`, rounded to the nearest code.
std::optional<std::vector<std::uint8_t>> ResampleChannel(std::span<const std::uint8_t> image, float displayRate);

// The samples per second every clock of a window counts at: its channel's own rate as the image holds
// it (byte 1, which the resampling rewrites to the display rate), so that a channel that keeps a higher
// rate than the study's shows its own time; `studyRate` for an image without a header.
float ChannelClockRate(std::span<const std::uint8_t> image, float studyRate);

// Samples of a window's channel per sample of the study's rate: 1 for every channel at the study's
// (display) rate, 4 for a 128-per-second ECG that keeps its rate beside 32-per-second channels. A
// window draws its channel at its own time scale (the pixels per sample of the study divided by this),
// and a position passes from one channel to another by the ratio of theirs.
double StudySampleRatio(std::span<const std::uint8_t> image, float studyRate);

// Sample `position` of a channel of ratio `from` carried to the same moment of a channel of ratio `to`
// (both StudySampleRatio), truncated; the position itself when the ratios are equal.
std::int64_t SameMoment(std::int64_t position, double from, double to);

// SO2 channels: samples below 61 are raised to 60 (from the first sample on).
void RaiseSo2Floor(std::vector<std::uint8_t>& image);

}  // namespace zeph::viewer
