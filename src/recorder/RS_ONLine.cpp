/*
 * Builds the main form's receive thread, whose hooks are lambdas holding the form by reference, so
 * each received byte, heart blink and break event goes to the form's own methods.
 */
#include "recorder/RS_ONLine.h"

#include "recorder/RecorderMainForm.h"

namespace {

zeph::recorder::ReceiveThreadHooks formHooks(RecorderMainForm& form) {
  zeph::recorder::ReceiveThreadHooks hooks;
  hooks.receiveByte = [&form] { form.ReceiveByte(); };
  hooks.showHeart = [&form](bool visible) { form.ShowHeartImage(visible); };
  hooks.endHeartBlink = [&form] { form.EndHeartBlink(); };
  hooks.showBreakEvent = [&form](int number) { form.ShowBreakEvent(number); };
  return hooks;
}

}  // namespace

RS_OnLine::RS_OnLine(RecorderMainForm& form, bool createSuspended)
    : ReceiveThread(form, form, formHooks(form), createSuspended) {}
