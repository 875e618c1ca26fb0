#pragma once
// Windows-1251 is the code page of every text in the program's files and on the recorder's wire.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zeph::platform {

QString fromCp1251(QByteArrayView bytes);
// Characters that Windows-1251 cannot hold become '?'.
QByteArray toCp1251(const QString& text);
QChar cp1251ToChar(unsigned char byte);

}  // namespace zeph::platform
