#pragma once
// The start of the program claims its working folder: a second program on the same folder would
// write the same settings, studies and register, so it is refused with a message.
#include "shell/core/WorkingFolderLock.h"

#include <memory>

namespace zeph::shell {

// Takes the lock of `folder`; when another program holds it or the folder cannot be used, tells
// the user (in both languages: the settings are not read yet) and returns nullptr.
std::unique_ptr<WorkingFolderLock> claimWorkingFolder(const QString& folder);

}  // namespace zeph::shell
