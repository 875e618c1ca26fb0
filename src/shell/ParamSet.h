#pragma once
#include <QDialog>

class TPSetForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPSetForm(QWidget* parent = nullptr);
  ~TPSetForm() override;
};

extern TPSetForm* PSetForm;
