#pragma once
#include <QWidget>

class TForm6 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm6(QWidget* parent = nullptr);
  ~TForm6() override;
};

extern TForm6* Form6;
