/*
 * Finds the form an object belongs to by walking up its parents. It stops at the first one marked
 * as an embedded form by a dynamic property, or at a window other than a popup.
 */
#include "platform/OwnControls.h"

namespace zeph::platform {
namespace {
constexpr const char* kEmbeddedForm = "form";

bool IsForm(const QObject& object) {
  if (object.property(kEmbeddedForm).toBool()) return true;
  const auto* widget = qobject_cast<const QWidget*>(&object);
  return widget && widget->isWindow() && widget->windowType() != Qt::Popup;
}
}  // namespace

void MarkEmbeddedForm(QWidget& form) { form.setProperty(kEmbeddedForm, true); }

const QWidget* FormOf(const QObject& object) {
  for (const QObject* o = &object; o; o = o->parent()) {
    if (IsForm(*o)) return static_cast<const QWidget*>(o);
  }
  return nullptr;
}

void HideOwnControl(const QWidget& form, const QString& name) {
  if (QWidget* control = OwnControl(form, name)) control->hide();
}

}  // namespace zeph::platform
