#include "support/MessageBoxKey.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace zeph::test {

MessageBoxKey::MessageBoxKey(Qt::Key key) : previous_(&zeph::platform::dialogs()) {
  zeph::platform::setDialogs(nullptr);
  watch_.setInterval(0);
  QObject::connect(&watch_, &QTimer::timeout, [this, key] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    watch_.stop();
    text_ = box->text();
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
  });
  watch_.start();
}

MessageBoxKey::~MessageBoxKey() {
  watch_.stop();
  zeph::platform::setDialogs(previous_);
}

}  // namespace zeph::test
