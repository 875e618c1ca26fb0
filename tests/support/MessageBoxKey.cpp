/*
 * A zero-interval timer polls on each event-loop pass for a visible modal QMessageBox. At the
 * first one it stops, keeps the box's text and clicks the key into its focused widget.
 */
#include "support/MessageBoxKey.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace zeph::test {

MessageBoxKey::MessageBoxKey(Qt::Key key) {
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

}  // namespace zeph::test
