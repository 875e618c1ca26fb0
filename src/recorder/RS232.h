#pragma once
#include <QDialog>

class TRS232SET : public QDialog {
  Q_OBJECT
 public:
  explicit TRS232SET(QWidget* parent = nullptr);
  ~TRS232SET() override;
};

extern TRS232SET* RS232SET;
