#pragma once
#include <QDialog>

class TControlForm : public QDialog {
  Q_OBJECT
 public:
  explicit TControlForm(QWidget* parent = nullptr);
  ~TControlForm() override;
};

extern TControlForm* ControlForm;
