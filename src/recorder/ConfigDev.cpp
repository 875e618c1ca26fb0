#include "recorder/ConfigDev.h"

TConfig* Config = nullptr;

TConfig::TConfig(QWidget* parent) : QDialog(parent) {
  setObjectName("Config");
  setWindowTitle(QString::fromUtf8("Configuration"));
}

TConfig::~TConfig() {
  if (Config == this) Config = nullptr;
}
