#pragma once
// What the card download and the study extraction share: the program's data folder and the flags of
// their warning boxes.
#include "platform/Dialogs.h"
#include "services/ShellService.h"

#include <QDir>
#include <QString>

namespace zeph::recorder {

inline constexpr unsigned kWarning = zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST;

inline QString dataFolder(const zeph::services::ShellService& shell) { return QDir(shell.baseFolder()).filePath("data"); }

}  // namespace zeph::recorder
