#include "ecganalysis/SignalAnalyse.h"

TSigAnalyse* SigAnalyse = nullptr;

TSigAnalyse::TSigAnalyse(QWidget* parent) : QWidget(parent) {
  setObjectName("SigAnalyse");
  setWindowTitle(QString::fromUtf8("Експрес анализ вер.04032014"));
}

TSigAnalyse::~TSigAnalyse() {
  if (SigAnalyse == this) SigAnalyse = nullptr;
}
