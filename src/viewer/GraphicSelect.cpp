#include "viewer/GraphicSelect.h"

TGSelect* GSelect = nullptr;

TGSelect::TGSelect(QWidget* parent) : QDialog(parent) {
  setObjectName("GSelect");
  setWindowTitle(QString::fromUtf8("Graphic selection"));
}

TGSelect::~TGSelect() {
  if (GSelect == this) GSelect = nullptr;
}
