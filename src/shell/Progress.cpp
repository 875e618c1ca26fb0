/*
 * Defines the DataModule1 global and clears it when the object it points at is destroyed.
 */
#include "shell/Progress.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* parent) : QObject(parent) { setObjectName("DataModule1"); }

TDataModule1::~TDataModule1() {
  if (DataModule1 == this) DataModule1 = nullptr;
}
