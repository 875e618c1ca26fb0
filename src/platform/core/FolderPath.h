#pragma once
// Paths of named files inside a folder, joined literally. QDir::filePath() takes a name that starts
// with ':' for a Qt resource path and returns it unchanged, so a patient or study name such as
// ":Smith.dat" would leave its folder; here it always stays a file of the folder.
#include <QString>

namespace zeph::platform {

QString fileInFolder(const QString& folder, const QString& fileName);

}  // namespace zeph::platform
