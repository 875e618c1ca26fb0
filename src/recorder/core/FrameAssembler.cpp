/*
 * Feeds live bytes one at a time into the caller's frame and index and reports when a frame is
 * complete. ECG models fill 13 bytes and check AA 55 FF at the end; a wrong trailer or an outside
 * index switches to hunting, where bytes overwrite one slot until AA 55 FF passes. Model 5 fills
 * up to 13 bytes and checks FF FF, while a sliding window resynchronises the frame after an FF FF
 * pair. Other models store at the current index without advancing it.
 */
#include "recorder/core/FrameAssembler.h"

namespace zeph::recorder {

namespace {

bool inFrame(std::int32_t index) { return index >= 0 && index < kOnLineFrameSize; }

}  // namespace

// Resets only the multi-channel sync state; the ECG hunt flags are left as they are.
void FrameAssembler::ClearSyncWindow() {
  SyncWindow = {};
  OnLineSyncSeen = 0;
  OnLineSyncSeenPrev = 0;
}

AssemblyResult FrameAssembler::AssembleFrameByte(std::uint8_t byte, std::uint8_t model, OnLineFrameBytes& frame,
                                    std::int32_t& frameIndex) {
  if (model == 0 || model == 7) return pushEcg(byte, frame, frameIndex);
  if (model == 5) return pushMultiChannel(byte, frame, frameIndex);
  // The index is not advanced, so each byte overwrites the same slot.
  if (inFrame(frameIndex)) frame[static_cast<std::size_t>(frameIndex)] = byte;
  return AssemblyResult::Stored;
}

AssemblyResult FrameAssembler::pushEcg(std::uint8_t byte, OnLineFrameBytes& frame, std::int32_t& frameIndex) {
  if (!inFrame(frameIndex)) {  // an index set from outside the frame: look for the next trailer
    FrameHunting = 1;
    HuntState = 0;
    frameIndex = 0;
  }
  frame[static_cast<std::size_t>(frameIndex)] = byte;
  // AA restarts the match from any state, so AA AA 55 FF still ends the hunt; any other byte out
  // of order restarts from 0.
  if (FrameHunting) {
    if (byte == 0xAA) {
      HuntState = 1;
    } else if (byte == 0x55 && HuntState == 1) {
      HuntState = 2;
    } else if (byte == 0xFF && HuntState == 2) {
      frameIndex = 0;
      FrameHunting = 0;
      HuntState = 0;
      return AssemblyResult::HuntEnded;
    } else {
      HuntState = 0;
    }
    return AssemblyResult::Stored;
  }
  // On the 13th byte the index returns to 0 either way; a wrong trailer starts a hunt.
  if (frameIndex == kOnLineFrameSize - 1) {
    frameIndex = 0;
    if (hasFrameTrailer(frame, FrameFormat::Ecg)) return AssemblyResult::FrameComplete;
    FrameHunting = 1;
    HuntState = 0;
    return AssemblyResult::Stored;
  }
  ++frameIndex;
  return AssemblyResult::Stored;
}

AssemblyResult FrameAssembler::pushMultiChannel(std::uint8_t byte, OnLineFrameBytes& frame, std::int32_t& frameIndex) {
  // A negative index starts at 0; an index at the end stays pinned at 13 so nothing is written
  // past the frame.
  if (frameIndex < 0) frameIndex = 0;
  if (frameIndex < kOnLineFrameSize) {
    frame[static_cast<std::size_t>(frameIndex)] = byte;
    ++frameIndex;
  } else {
    frameIndex = kOnLineFrameSize;
  }
  AssemblyResult result = AssemblyResult::Stored;
  OnLineSyncSeenPrev = OnLineSyncSeen;
  if (frameIndex == kOnLineFrameSize && hasFrameTrailer(frame, FrameFormat::MultiChannel)) {
    result = AssemblyResult::FrameComplete;
    // The FF FF trailer is zeroed in the frame handed on.
    frame[11] = 0;
    frame[12] = 0;
    frameIndex = 0;
    OnLineSyncSeen = 0;
  }
  SyncWindow[0] = SyncWindow[1];
  SyncWindow[1] = SyncWindow[2];
  SyncWindow[2] = byte;
  SyncWindow[3] = byte;
  // Trace FF FF a b: on a the window's older two bytes are FF FF and sync is set; on b sync was
  // already set, so a and b become frame bytes 0 and 1 and filling goes on at 2. If a third FF
  // follows instead, the next byte starts the frame at 0.
  if (SyncWindow[0] == 0xFF && SyncWindow[1] == 0xFF) OnLineSyncSeen = 1;
  if (OnLineSyncSeen && byte == 0xFF) {
    OnLineSyncSeen = 0;
    frameIndex = 0;
  } else if (OnLineSyncSeen && OnLineSyncSeenPrev) {
    frame[0] = SyncWindow[1];
    frame[1] = SyncWindow[2];
    frameIndex = 2;
    OnLineSyncSeen = 0;
  }
  return result;
}

}  // namespace zeph::recorder
