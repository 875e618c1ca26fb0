#pragma once
// The program's real message boxes (Qt's), answered from the keyboard as a user would: while the
// object lives the dialog seam is Qt's own, and the next message box that opens gets the key `key` in
// the widget that has its focus. The scripted dialogs installed before come back when it goes.
#include "platform/Dialogs.h"

#include <QString>
#include <QTimer>

namespace zeph::test {

class MessageBoxKey {
 public:
  explicit MessageBoxKey(Qt::Key key);
  ~MessageBoxKey() { watch_.stop(); }
  MessageBoxKey(const MessageBoxKey&) = delete;
  MessageBoxKey& operator=(const MessageBoxKey&) = delete;

  // The text of the box answered; empty while none was.
  QString answeredText() const { return text_; }

 private:
  zeph::platform::QtDialogs qt_;
  zeph::platform::InstalledDialogs installed_{qt_};
  QTimer watch_;
  QString text_;
};

}  // namespace zeph::test
