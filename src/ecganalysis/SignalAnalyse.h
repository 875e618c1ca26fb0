#pragma once
#include <QWidget>

class TSigAnalyse : public QWidget {
  Q_OBJECT
 public:
  explicit TSigAnalyse(QWidget* parent = nullptr);
  ~TSigAnalyse() override;
};

extern TSigAnalyse* SigAnalyse;
