#pragma once
// The main-form code of this subsystem: its members live in RecorderState; TForm1 inherits this class.
#include "recorder/RecorderState.h"

class TForm1;

class RecorderMainForm : public RecorderState {
 public:
  RecorderMainForm();
  ~RecorderMainForm();
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectRecorderHandlers();

  // The receive thread: created running and suspended at once (start-up), ended at the close.
  void StartReceiveThread();
  void StopReceiveThread();

  // One command to the recorder (see RecorderLink); the reply lands in the caller's buffer.
  void RecorderCommand(char letter, std::uint8_t* reply);
  // Link check, then the letter until the recorder echoes it; 'e' lets the live frames in.
  void SendCommandRetry(char letter);

  // Suspends the receive thread once more (the thread counts its suspensions).
  void SuspendOnLineThread();
  // Resumes it as many times as it was suspended.
  void ResumeOnLineThread();

  // Reads one byte and handles it: a card-format reply, or a byte of the live frame.
  void ReceiveByte();

  // The receive thread's heart blink, run on the main thread.
  void ShowHeartImage(bool visible);
  void EndHeartBlink();
  // "BreakEv" and the break's number in the speed box.
  void ShowBreakEvent(int number);

 protected:
  TForm1& form();

 private:
  zeph::recorder::RecorderLink link();
  bool HandleCardFormatReply(std::uint8_t byte);
  void ShowFormatPercent();
  void FormatStep();
  void InstallDefaultHooks();
};
