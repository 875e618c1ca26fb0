#pragma once
// Paths of named files inside a folder, joined literally, and whether two paths name one file. QDir::filePath() takes a name that starts
// with ':' for a Qt resource path and returns it unchanged, so a patient or study name such as
// ":Smith.dat" would leave its folder; here it always stays a file of the folder.
#include <QString>

namespace zeph::platform {

QString fileInFolder(const QString& folder, const QString& fileName);

// Whether two paths name one file: the same file under either spelling or through a link; where
// either file is missing, their cleaned absolute paths are compared. An empty path names no file.
bool sameFile(const QString& first, const QString& second);

}  // namespace zeph::platform
