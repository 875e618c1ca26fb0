#pragma once
#include <QWidget>

class TCharts : public QWidget {
  Q_OBJECT
 public:
  explicit TCharts(QWidget* parent = nullptr);
  ~TCharts() override;
};

extern TCharts* Charts;
