#pragma once
// The receive thread of the main form: the link's receive thread (recorder/core/ReceiveThread.h)
// handing its bytes to RecorderMainForm::ReceiveByte and showing the heart blink and line breaks
// through the main form.
#include "recorder/core/ReceiveThread.h"

class RecorderMainForm;

class RS_OnLine : public zeph::recorder::ReceiveThread {
 public:
  // Created on the main thread; with createSuspended the gate starts closed (one suspension).
  RS_OnLine(RecorderMainForm& form, bool createSuspended);
};
