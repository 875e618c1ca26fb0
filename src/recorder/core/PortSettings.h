#pragma once
// The port dialog's texts turned into the port name and mode text the command layer opens with.
#include <QString>
#include <QStringList>

namespace zeph::recorder {

// The dialog's items, in list order.
QStringList portNameItems();   // "COM1:" .. "COM4:"
QStringList portSpeedItems();  // "115200", "57600", "28800", "38400", "19200", "9600", "4800"

// A text that matches an item exactly (case-sensitive) replaces the name or the mode
// ("<speed>,n,8,1"); any other text leaves it as it was.
void applyPortTexts(const QString& portText, const QString& speedText, QString& portName, QString& portMode);

}  // namespace zeph::recorder
