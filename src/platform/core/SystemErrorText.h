#pragma once
// The reason of a failed file operation as the user reads it: the usual causes (no space left, no
// permission, a read-only disk, a missing file or folder, a damaged disk) named in the interface
// language, any other cause by the system's own text. Every message about a file that cannot be read
// or written takes its reason from here (in the language of platform/core/PlatformLanguage.h).
#include <QString>

namespace zeph::platform {

// The reason of the system error `error` (an errno value).
QString systemErrorText(int error);

}  // namespace zeph::platform
