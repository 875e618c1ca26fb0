#pragma once
#include <QDialog>

class TGSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TGSelect(QWidget* parent = nullptr);
  ~TGSelect() override;
};

extern TGSelect* GSelect;
