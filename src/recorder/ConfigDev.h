#pragma once
#include <QDialog>

class TConfig : public QDialog {
  Q_OBJECT
 public:
  explicit TConfig(QWidget* parent = nullptr);
  ~TConfig() override;
};

extern TConfig* Config;
