#include "viewer/ViewerMainForm.h"

#include "shell/PVNMain.h"
#include "viewer/core/EventRecord.h"

TForm1& ViewerMainForm::form() { return static_cast<TForm1&>(*this); }

void ViewerMainForm::ConnectViewerHandlers() {}

void ViewerMainForm::DecodeEventRecord(const std::uint8_t* record) {
  const auto fields = zeph::viewer::DecodeEventRecord(record);
  DecodedEventCode = fields.code;
  DecodedEventValue = fields.value;
}

std::uint8_t ViewerMainForm::UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode) {
  return zeph::viewer::UpdatePrintSelections(PrintSelections, key, value, mode);
}
