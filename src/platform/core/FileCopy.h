#pragma once
// Writing and copying files so that the target is either the complete new file or stays as it was.
#include <QByteArray>
#include <QString>

namespace zeph::platform {

// Copies `source` over `target` through a temporary file beside the target that is renamed into
// place once complete. False (and the previous target untouched) when the source cannot be read or
// the copy cannot be written.
bool copyFileAtomically(const QString& source, const QString& target);

// Writes `bytes` as the whole of `target` through a temporary file renamed into place; false (and the
// previous target untouched) when it cannot be written.
bool writeFileAtomically(const QString& target, const QByteArray& bytes);

}  // namespace zeph::platform
