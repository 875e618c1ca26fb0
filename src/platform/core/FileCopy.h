#pragma once
// Copying a file so that the target is either the complete new copy or stays as it was.
#include <QString>

namespace zeph::platform {

// Copies `source` over `target` through a temporary file beside the target that is renamed into
// place once complete. False (and the previous target untouched) when the source cannot be read or
// the copy cannot be written.
bool copyFileAtomically(const QString& source, const QString& target);

}  // namespace zeph::platform
