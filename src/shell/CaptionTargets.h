#pragma once
// Where each row of the caption table lands: the form by its global name, the object on it, and the
// property read and written.
#include "shell/core/CaptionTable.h"

#include <QString>

#include <optional>

class QWidget;

namespace zeph::shell {

// The form behind a global form name ("Form1", "PSetForm", ...); nullptr while it does not exist
// (with the forms' creation in Forms.cpp).
QWidget* formByName(const char* name);

// Sets the row's property; false when the form or the object does not exist (the row is skipped).
bool setCaption(const CaptionRow& row, const QString& text);
// The row's property as it stands; std::nullopt when the form or the object does not exist.
std::optional<QString> captionNow(const CaptionRow& row);

}  // namespace zeph::shell
