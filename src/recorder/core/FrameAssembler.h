#pragma once
// Assembles the recorder's live bytes into 13-byte frames: ECG recorders (models 0 and 7) end a frame
// with AA 55 FF and hunt for it after a wrong trailer; the multi-channel recorder (model 5) ends it
// with FF FF and resynchronises on the two bytes after an FF FF pair. No byte is ever stored outside
// the frame.
#include "recorder/core/OnLineFrame.h"

#include <array>
#include <cstdint>

namespace zeph::recorder {

enum class AssemblyResult {
  Stored,         // the byte is in the frame (or dropped while waiting); nothing else to do
  FrameComplete,  // the frame is complete: display it
  HuntEnded,      // an ECG trailer was found after a hunt: the next byte starts a frame
};

struct FrameAssembler {
  std::int16_t FrameHunting = 0;  // 1 while looking for AA 55 FF
  std::int32_t HuntState = 0;     // how much of AA 55 FF has been seen (0..2)
  std::array<std::uint8_t, 4> SyncWindow{};  // last three bytes of the multi-channel path; [3] repeats [2]
  std::uint8_t OnLineSyncSeen = 0;
  std::uint8_t OnLineSyncSeenPrev = 0;

  // Handles one byte for the given recorder model; frame and frameIndex are the main form's.
  AssemblyResult AssembleFrameByte(std::uint8_t byte, std::uint8_t model, OnLineFrameBytes& frame, std::int32_t& frameIndex);
  void ClearSyncWindow();

 private:
  AssemblyResult pushEcg(std::uint8_t byte, OnLineFrameBytes& frame, std::int32_t& frameIndex);
  AssemblyResult pushMultiChannel(std::uint8_t byte, OnLineFrameBytes& frame, std::int32_t& frameIndex);
};

}  // namespace zeph::recorder
