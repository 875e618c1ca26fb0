#pragma once
#include <QWidget>

class TDBForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDBForm(QWidget* parent = nullptr);
  ~TDBForm() override;
};

extern TDBForm* DBForm;
