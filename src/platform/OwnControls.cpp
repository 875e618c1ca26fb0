#include "platform/OwnControls.h"

namespace zeph::platform {
namespace {
constexpr const char* kEmbeddedForm = "zephEmbeddedForm";
}

void MarkEmbeddedForm(QWidget& form) { form.setProperty(kEmbeddedForm, true); }

const QWidget* FormOf(const QWidget& widget) {
  const QWidget* w = &widget;
  while (!w->isWindow() && !w->property(kEmbeddedForm).toBool() && w->parentWidget()) w = w->parentWidget();
  return w;
}

void HideOwnControl(const QWidget& form, const QString& name) {
  if (QWidget* control = OwnControl(form, name)) control->hide();
}

}  // namespace zeph::platform
