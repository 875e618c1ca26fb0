#pragma once
#include <QWidget>

class TProgressForm : public QWidget {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* parent = nullptr);
  ~TProgressForm() override;
};

extern TProgressForm* ProgressForm;
