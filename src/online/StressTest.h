#pragma once
#include <QWidget>

class TStressTestForm : public QWidget {
  Q_OBJECT
 public:
  explicit TStressTestForm(QWidget* parent = nullptr);
  ~TStressTestForm() override;
};

extern TStressTestForm* StressTestForm;
