#pragma once
// Main-form members owned by the recorder link and study import.
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>

class RS_OnLine;

struct RecorderState {
  // Serial port.
  QString PortName;
  QString PortMode;
  QString DcbText;
  int ComHandle = -1;  // -1 while the port is closed

  // The current study.
  std::array<std::uint8_t, 150> StudyHeader{};
  std::int32_t StudyDataSize = 0;
  std::int32_t StudyHeaderSize = 150;
  std::uint8_t RecorderKind = 0;
  std::uint8_t StudyExtracted = 0;
  std::uint8_t AskForStudyFile = 0;

  // Patient texts published by the extraction.
  QString PatientName, PatientSexText, PatientWeight, PatientHeight, PatientIdText, PatientBirthDate;
  QString PacemakerText;

  // Receive thread.
  RS_OnLine* OnLineThread = nullptr;
  std::atomic<int> ThreadSuspendCount{0};
  std::atomic<std::uint8_t> ThreadStopFlag{0};

  // Protocol test.
  std::uint8_t TestMode = 0;
  std::uint8_t TestWindowOn = 0;

  std::uint8_t LinkBroken = 0;

  // members reset by the study view (and used by the shell's timer and menus)
  std::array<std::uint8_t, 4> SyncWindow{};
  std::uint8_t OnLineSyncSeen = 0;
  std::int32_t LinkErrorCount = 0;
  std::uint8_t StudyFromLink = 0;
  std::uint32_t LinkSilenceStart = 0;  // stopwatch slot 1: GetTickCount() when the link silence restarted
  std::uint8_t TraceAllData = 0;
};
