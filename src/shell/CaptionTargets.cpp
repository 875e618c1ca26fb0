/*
 * Resolves a row of the caption table to the live object it names and reads or writes that
 * object's text. `target` finds the form by its global name, then returns the form itself, a
 * status bar, or a control or action that the form owns directly. `setCaption` and `captionNow`
 * branch the same way: status panels, hints and column titles each have their own path, and every
 * other row falls through to a chain of casts that picks the text property by the widget's kind.
 * The final fallback is the window title, so a row always reads back from the property it writes.
 */
#include "shell/CaptionTargets.h"

#include "platform/OwnControls.h"
#include "platform/StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace zeph::shell {
namespace {

// Null when the form does not exist yet or nothing of that name is found. An empty object name
// means the form itself. Status-bar rows are searched with `findChild`, so the bar may sit at any
// depth.
QObject* target(const CaptionRow& row) {
  QWidget* form = formByName(row.form);
  if (!form) return nullptr;
  if (row.object[0] == '\0') return form;
  const QString name = QString::fromLatin1(row.object);
  if (row.property == CaptionProperty::StatusPanel) return form->findChild<zeph::platform::StatusBar*>(name);
  // A dialog owned by the form and the graphic windows inside the main window have controls and
  // menu items of the same names ("RadioButton1", "ScrollBar1", "N1"): only the form's own count.
  if (auto* action = zeph::platform::OwnControl<QAction>(*form, name)) return action;
  return zeph::platform::OwnControl(*form, name);
}

// Writing and reading a title both need a header item. The column count grows to reach the row's
// column (column 3 on a two-column table gives four columns), and a header item is created where
// none is set. Reading a title can therefore change the table.
QTableWidgetItem* columnTitle(QTableWidget& table, int column) {
  if (column >= table.columnCount()) table.setColumnCount(column + 1);
  if (!table.horizontalHeaderItem(column)) table.setHorizontalHeaderItem(column, new QTableWidgetItem);
  return table.horizontalHeaderItem(column);
}

}  // namespace

bool setCaption(const CaptionRow& row, const QString& text) {
  QObject* object = target(row);
  if (!object) return false;
  switch (row.property) {
    case CaptionProperty::StatusPanel:
      static_cast<zeph::platform::StatusBar*>(object)->SetPanelText(row.index, text);
      return true;
    case CaptionProperty::Hint:
      if (auto* action = qobject_cast<QAction*>(object)) action->setToolTip(text);
      else static_cast<QWidget*>(object)->setToolTip(text);
      return true;
    case CaptionProperty::ColumnTitle:
      if (auto* table = qobject_cast<QTableWidget*>(object)) columnTitle(*table, row.index)->setText(text);
      return true;
    case CaptionProperty::Caption:
      break;
  }
  // The cast order picks the property: an action, button or label takes its text, a group box its
  // title, a line edit its contents, and any other widget its window title.
  if (auto* action = qobject_cast<QAction*>(object)) action->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(object)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(object)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(object)) group->setTitle(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(object)) edit->setText(text);
  else static_cast<QWidget*>(object)->setWindowTitle(text);
  return true;
}

std::optional<QString> captionNow(const CaptionRow& row) {
  QObject* object = target(row);
  if (!object) return std::nullopt;
  switch (row.property) {
    case CaptionProperty::StatusPanel:
      return static_cast<zeph::platform::StatusBar*>(object)->PanelText(row.index);
    case CaptionProperty::Hint:
      if (auto* action = qobject_cast<QAction*>(object)) return action->toolTip();
      return static_cast<QWidget*>(object)->toolTip();
    // Goes through `columnTitle`, so reading the title of a column beyond the table's count
    // creates that column and its header item.
    case CaptionProperty::ColumnTitle:
      if (auto* table = qobject_cast<QTableWidget*>(object)) return columnTitle(*table, row.index)->text();
      return std::nullopt;
    case CaptionProperty::Caption:
      break;
  }
  if (auto* action = qobject_cast<QAction*>(object)) return action->text();
  if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(object)) return group->title();
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return edit->text();
  return static_cast<QWidget*>(object)->windowTitle();
}

}  // namespace zeph::shell
