#pragma once
// A form's own controls by name. The graphic windows live inside the main window's client area and
// have controls and a popup menu with names of the main window's ("ScrollBar1", "Label1", "N1"),
// and a dialog the main window owns has its own "SpeedButton1": a look-up of the main window's
// control must reach none of them.
#include <QString>
#include <QWidget>

namespace zeph::platform {

// Marks `form` as a form of its own although it lies inside another form's area.
void MarkEmbeddedForm(QWidget& form);

// The form `object` belongs to: the nearest of itself and its ancestors that is an embedded form or
// a window other than a popup menu (a menu's items belong to the form that holds the menu).
const QWidget* FormOf(const QObject& object);

// The first object called `name` that belongs to `form` itself; nullptr when it has none.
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
