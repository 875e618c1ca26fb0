/*
 * Looks speed codes up in one table of texts, giving the toolbar caption with a leading blank or
 * the bare print legend, and moves a code one step toward 10 or 50 mm/s.
 */
#include "viewer/core/SpeedSteps.h"

#include <array>

namespace zeph::viewer {
namespace {

struct SpeedEntry {
  int code;
  const char* text;
};

constexpr std::array<SpeedEntry, 9> kSpeeds{{{1, "25mm/s"},
                                             {2, "10mm/s"},
                                             {3, "5mm/s"},
                                             {4, "2mm/s"},
                                             {5, "0.5mm/s"},
                                             {-2, "50mm/s"},
                                             {-3, "75mm/s"},
                                             {-4, "100mm/s"},
                                             {-5, "125mm/s"}}};

const SpeedEntry* Find(int code) {
  for (const SpeedEntry& entry : kSpeeds)
    if (entry.code == code) return &entry;
  return nullptr;
}

}  // namespace

int StepSpeedCode(int speedCode, SpeedStep step) {
  // Decrease runs -5 → -4 → -3 → -2; then -2+1 = -1 maps to 1, and 1 or above gives 2; below -5
  // lands on -4.
  if (step == SpeedStep::Decrease) {
    if (speedCode >= 2) return 2;
    const int next = speedCode < -5 ? -4 : speedCode + 1;
    return (next == -1 || next == 0) ? 1 : next;
  }
  // Increase mirrors it: 5 → 4 → 3 → 2 → 1; then 1-1 = 0 maps to -2, and above 5 lands on 5.
  if (speedCode <= -2) return -2;
  const int next = speedCode > 5 ? 5 : speedCode - 1;
  return (next == -1 || next == 0) ? -2 : next;
}

std::optional<QString> SpeedCaption(int speedCode) {
  if (const SpeedEntry* entry = Find(speedCode)) return QStringLiteral(" ") + QString::fromLatin1(entry->text);
  return std::nullopt;
}

QString SpeedLegend(int speedCode) {
  const SpeedEntry* entry = Find(speedCode);
  return entry ? QString::fromLatin1(entry->text) : QString();
}

}  // namespace zeph::viewer
