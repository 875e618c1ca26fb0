#pragma once
#include <QWidget>

class TMessageForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMessageForm(QWidget* parent = nullptr);
  ~TMessageForm() override;
};

extern TMessageForm* MessageForm;
