/*
 * The Qt and unattended answers behind the program's dialog seam, and the switch between them.
 * dialogs() hands out the installed implementation, or else a QtDialogs made on first use, and
 * each Qt box and dialog is parented to the active window. Message flags are split into a button
 * set (the low four bits) and an icon (the next four bits), and the pressed button is mapped back
 * to an ID* result. QtDialogs::ask checks after its box closes whether the implementation was
 * switched meanwhile, and if so asks again there.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace zeph::platform {
namespace {

Dialogs* installed = nullptr;

// Null when no window of the program is active, and the dialog then has no parent.
QWidget* activeParent() { return QApplication::activeWindow(); }

// The second button of a box's button set, in the order the flags name them.
QMessageBox::StandardButton secondButton(unsigned flags) {
  switch (flags & 0xFu) {
    case MB_ABORTRETRYIGNORE: return QMessageBox::Retry;
    case MB_YESNOCANCEL:
    case MB_YESNO: return QMessageBox::No;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL: return QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon boxIcon(unsigned flags) {
  switch (flags & 0xF0u) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

QString okButtonText() {
  // A throwaway button box, made only to read the text Qt gives its OK button.
  const QDialogButtonBox box(QDialogButtonBox::Ok);
  return box.button(QDialogButtonBox::Ok)->text();
}

Dialogs& dialogs() {
  static QtDialogs qt;
  return installed ? *installed : qt;
}

void setDialogs(Dialogs* implementation) { installed = implementation; }

QString qtFilter(const QString& barFilter) {
  // A text without a bar is taken as already in Qt's form. Otherwise the parts are taken in pairs
  // of name and patterns, and a name without its own parenthesis gets the patterns appended:
  // "Text|*.txt;*.log" becomes "Text (*.txt *.log)". A last name with no patterns after it is
  // dropped.
  if (!barFilter.contains('|')) return barFilter;
  const QStringList parts = barFilter.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    if (!name.contains('(')) name += " (" + patterns + ")";
    filters << name;
  }
  return filters.join(";;");
}

// What happened is told; what the answers would do is not, with no answer to give.
int Dialogs::ask(const Question& question) {
  // Only the icon bits of the question's flags are kept, so the box shows OK alone. The answer is
  // the unattended button, else the escape button.
  message(question.text, question.caption, MB_OK | (question.icon & 0xF0u));
  return question.unattendedButton >= 0 ? question.unattendedButton : question.escapeButton;
}

int QtDialogs::message(const QString& text, const QString& caption, unsigned flags) {
  QMessageBox box(activeParent());
  box.setText(text);
  box.setWindowTitle(caption);
  box.setIcon(boxIcon(flags));
  switch (flags & 0xFu) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_ABORTRETRYIGNORE: box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_RETRYCANCEL: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  // Only the default changes. With MB_OK there is no second button, and secondButton then names OK
  // itself.
  if (flags & MB_DEFBUTTON2) box.setDefaultButton(secondButton(flags));
  if (flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
  }
}

int QtDialogs::ask(const Question& question) {
  QMessageBox box(activeParent());
  box.setWindowTitle(question.caption);
  box.setText(question.text);
  box.setInformativeText(question.detail);
  box.setIcon(boxIcon(question.icon));
  std::vector<QPushButton*> buttons;
  // One role for all: the buttons stay in the order given, whatever the desktop's button order.
  for (const QString& text : question.buttons) buttons.push_back(box.addButton(text, QMessageBox::ActionRole));
  // An index outside the button list gives null, so no button of the list is set as default or
  // escape.
  const auto button = [&buttons](int index) {
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)] : nullptr;
  };
  box.setDefaultButton(button(question.defaultButton));
  box.setEscapeButton(button(question.escapeButton));
  box.exec();
  // The program was told meanwhile that nobody is at the screen (a signal, which closed the box):
  // the answer is the one for nobody.
  if (&dialogs() != this) return dialogs().ask(question);
  // No button: the box went with the event loop (the program ends).
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return pressed == buttons.end() ? question.escapeButton : static_cast<int>(pressed - buttons.begin());
}

QString QtDialogs::openFile(const FileDialogRequest& request) {
  return QFileDialog::getOpenFileName(activeParent(), request.caption,
                                      request.folder + (request.fileName.isEmpty() ? "" : "/" + request.fileName),
                                      qtFilter(request.filter));
}

QString QtDialogs::saveFile(const FileDialogRequest& request) {
  QFileDialog::Options options;
  // Qt asks before overwriting unless told not to; the request's flag turns that question off.
  if (!request.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  return QFileDialog::getSaveFileName(activeParent(), request.caption, request.folder + "/" + request.fileName,
                                      qtFilter(request.filter), nullptr, options);
}

std::optional<QColor> QtDialogs::chooseColor(QColor initial) {
  const QColor chosen = QColorDialog::getColor(initial, activeParent());
  // An invalid colour is Qt's sign of a cancelled dialog.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

bool QtDialogs::setUpPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, activeParent());
  return dialog.exec() == QDialog::Accepted;
}

int UnattendedDialogs::message(const QString& text, const QString&, unsigned flags) {
  if (told_) told_(text);
  // Each button set answers with its button that starts nothing: OK, Abort, No, else Cancel, so
  // MB_YESNOCANCEL gives IDCANCEL.
  switch (flags & 0xFu) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}

void UnattendedDialogs::showError(const QString& text) {
  if (told_) told_(text);
}

void QtDialogs::showError(const QString& text) {
  QMessageBox::critical(activeParent(), QApplication::applicationName(), text);
}

}  // namespace zeph::platform
