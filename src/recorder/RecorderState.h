#pragma once
// Main-form members owned by the recorder link and study import. The command layer's members come
// from RecorderLinkState; the frame assembler's from FrameAssembler.
#include "recorder/core/FrameAssembler.h"
#include "recorder/core/ReceiveThread.h"
#include "recorder/core/RecorderLink.h"
#include "recorder/formats/StudyHeader.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class RS_OnLine;

// What the receive side shows of a card format (the configuration window fills these in).
struct CardFormatHooks {
  std::function<void()> writeSmcInfoStep;  // the recorder's 'c'; none given: announce and send the first block
  std::function<void(const QString&)> showPercent;
  std::function<void()> step;
  std::function<void()> showBusy;          // "Формат на SMC" / "Process format"
  std::function<void()> finished;          // hide the progress, enable the buttons
};

struct RecorderState : zeph::recorder::RecorderLinkState,
                       zeph::recorder::FrameAssembler,
                       zeph::recorder::ReceiveThreadFlags {
  // The current study.
  zeph::recorder::StudyHeaderBytes StudyHeader{};
  std::int32_t StudyDataSize = 0;
  std::int32_t StudyHeaderSize = zeph::recorder::kStudyHeaderSize;
  std::uint8_t RecorderKind = 0;
  std::uint8_t StudyExtracted = 0;
  std::uint8_t AskForStudyFile = 0;

  // Patient texts published by the extraction.
  QString PatientName, PatientSexText, PatientWeight, PatientHeight, PatientIdText, PatientBirthDate;
  QString PacemakerText;

  // Where the next byte of the live frame goes in OnLineFrame.
  std::int32_t FrameIndex = 0;

  // Receive thread (its flags come from ReceiveThreadFlags; it counts its own suspensions).
  std::unique_ptr<RS_OnLine> OnLineThread;

  // Calls out of the link: the on-line monitor's frame display (argument 1 for a complete frame in
  // OnLineFrame), the card format's progress, the heart picture and its beep, the command layer's
  // messages and marks.
  std::function<void(int)> OnLineDisplayHook;
  // In protocol test mode, each complete multi-channel frame for the trace window.
  std::function<void(const zeph::recorder::OnLineFrameBytes&)> TestFrameHook;
  CardFormatHooks FormatHooks;
  std::function<void(bool visible)> HeartImageHook;
  std::function<void()> HeartBeepHook;
  zeph::recorder::LinkHooks RecorderHooks;

  std::uint8_t TestWindowOn = 0;
  std::uint8_t LinkBroken = 0;

  // members reset by the study view (and used by the shell's timer and menus)
  std::uint8_t StudyFromLink = 0;
  std::uint8_t TraceAllData = 0;
};
