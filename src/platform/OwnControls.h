#pragma once
// A form's own controls by name. The graphic windows live inside the main window's client area and
// have controls of the main window's names ("ScrollBar1", "ListBox1", "Edit1"), and a dialog the
// main window owns has its own "SpeedButton1": a look-up of the main window's control must reach
// neither.
#include <QString>
#include <QWidget>

namespace zeph::platform {

// Marks `form` as a form of its own although it lies inside another form's area.
void MarkEmbeddedForm(QWidget& form);

// The form `widget` belongs to: the nearest of itself and its ancestors that is a window or an
// embedded form.
const QWidget* FormOf(const QWidget& widget);

// The first control called `name` that belongs to `form` itself; nullptr when it has none.
template <class Control = QWidget>
Control* OwnControl(const QWidget& form, const QString& name) {
  for (Control* control : form.findChildren<Control*>(name)) {
    if (FormOf(*control) == &form) return control;
  }
  return nullptr;
}

// Hides `form`'s own control called `name`, when it has one.
void HideOwnControl(const QWidget& form, const QString& name);

}  // namespace zeph::platform
