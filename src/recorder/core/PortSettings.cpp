/*
 * Offers the serial port and speed choices and applies only texts found among them, leaving the
 * current values otherwise; "57600" gives the mode "57600,n,8,1".
 */
#include "recorder/core/PortSettings.h"

namespace zeph::recorder {

QStringList portNameItems() { return {"COM1:", "COM2:", "COM3:", "COM4:"}; }

QStringList portSpeedItems() { return {"115200", "57600", "28800", "38400", "19200", "9600", "4800"}; }

void applyPortTexts(const QString& portText, const QString& speedText, QString& portName, QString& portMode) {
  if (portNameItems().contains(portText, Qt::CaseSensitive)) portName = portText;
  if (portSpeedItems().contains(speedText, Qt::CaseSensitive)) portMode = speedText + ",n,8,1";
}

}  // namespace zeph::recorder
