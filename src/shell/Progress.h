#pragma once
// The program's data module: it holds nothing and lives from start-up to exit.
#include <QObject>

class TDataModule1 : public QObject {
  Q_OBJECT
 public:
  explicit TDataModule1(QObject* parent = nullptr);
  ~TDataModule1() override;
};

extern TDataModule1* DataModule1;
