#include "shell/MessageBox.h"

TMessageForm* MessageForm = nullptr;

TMessageForm::TMessageForm(QWidget* parent) : QWidget(parent) {
  setObjectName("MessageForm");
  setWindowTitle(QString::fromUtf8("Message"));
}

TMessageForm::~TMessageForm() {
  if (MessageForm == this) MessageForm = nullptr;
}
