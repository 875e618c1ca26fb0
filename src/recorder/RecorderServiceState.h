#pragma once
// Main-form members of the recorder service commands: port settings, protocol trace, recorder
// detection and control, serial download and the recorder configuration.
#include "recorder/core/RecorderControlRules.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct RecorderServiceState {
  // On-line detector set-up prepared by Control1Click.
  float OnLineSamplePeriod = 0.0f;
  std::uint8_t OnLineWindowLen = 0;
  std::uint16_t OnLineHistoryLen = 0;
  std::vector<std::uint8_t> OnLineWindowBuf;

  // The serial download: header area and sectors, and the outcome shown to the user.
  std::vector<std::uint8_t> StudyImage;
  int SerialRepeatCount = 0;

  // Notices of the service commands (text, hide after ms; 0 keeps it; an empty text hides the
  // notice); none given: the notice window.
  std::function<void(const QString& text, int hideAfterMs)> ServiceNoticeHook;
  // Shows the port dialog modally; none given: exec().
  std::function<void()> ShowPortDialog;
  // Seconds without a byte after which a streamed card format is given up.
  int CardFormatSilenceMs = 10000;
};
