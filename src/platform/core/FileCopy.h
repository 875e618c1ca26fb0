#pragma once
// Writing and copying whole files through AtomicFile, so that the target is either the complete new
// file or stays as it was, and making the folder they go into.
#include "platform/core/AtomicFile.h"

#include <QByteArray>
#include <QString>

namespace zeph::platform {

// Whether a copy may take the place of a file that has its target's name.
enum class CopyOver { Replace, Never };

// Copies `source` over `target` (with CopyOver::Never only where no file has its name). False (and the
// previous target untouched) when the source cannot be read or the copy cannot be written; `error`,
// when given, receives the reason.
bool copyFileAtomically(const QString& source, const QString& target, QString* error = nullptr,
                        CopyOver over = CopyOver::Replace);

// Writes `bytes` as the whole of `target`. False (and the previous target untouched) when it cannot
// be written; `error`, when given, receives the reason.
bool writeFileAtomically(const QString& target, const QByteArray& bytes, QString* error = nullptr,
                         AtomicFile::Link link = AtomicFile::Link::Replace);

// Makes `folder` and the folders above it that are missing. False when it cannot be made (or a file
// stands in its place); `error`, when given, receives the reason.
bool makeFolder(const QString& folder, QString* error = nullptr);

}  // namespace zeph::platform
