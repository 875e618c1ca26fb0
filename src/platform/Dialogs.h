#pragma once
// The one seam through which the program asks the user anything: message boxes, file, colour and
// print dialogs, and the display of an unexpected error. Tests install a scripted implementation
// that answers from a queue and never blocks.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace zeph::platform {

// Message-box flags (buttons and icon, ORed) and the results that name the button pressed.
enum : unsigned {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40, MB_TOPMOST = 0x40000,
  // The second button (No, Cancel) is the default: a question whose first answer deletes or
  // overwrites something is not answered by Enter alone.
  MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// A question answered by one of the asker's own buttons, their texts in the interface language.
struct Question {
  QString text;         // what happened
  QString detail;       // what the answers do, shown under the text
  QString caption;
  QStringList buttons;  // left to right
  int defaultButton = 0;  // pressed by Enter
  int escapeButton = 0;   // pressed by Esc and by the box's close: the answer that changes nothing
  // Taken where nobody is there to answer (the program ends unattended): an answer that lets the end
  // go on. The escape button when negative.
  int unattendedButton = -1;
  unsigned icon = MB_ICONQUESTION;
};

struct FileDialogRequest {
  QString caption;
  QString folder;        // initial folder
  QString fileName;      // proposed name (save) or initial selection
  QString filter;        // "VK17 data (*.dat)|*.dat|All files (*.*)|*.*" or Qt's own form
  bool overwritePrompt = true;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Returns one of the ID* results.
  virtual int message(const QString& text, const QString& caption, unsigned flags) = 0;
  // The index of the button pressed. Dialogs that put up no box of their own (nobody answers) tell
  // the text (not the detail) as a message and take the unattended answer.
  virtual int ask(const Question& question);
  // The chosen absolute path, or an empty text when the user cancelled.
  virtual QString openFile(const FileDialogRequest& request) = 0;
  virtual QString saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QColor> chooseColor(QColor initial) = 0;
  // Lets the user choose and set up a printer; false when cancelled.
  virtual bool setUpPrinter(QPrinter& printer) = 0;
  // An exception that escaped an event handler or start-up.
  virtual void showError(const QString& text) = 0;
};

// The text of the "OK" button of Qt's message boxes, in the language of Qt's own texts (the interface
// language, see platform/core/QtTranslations.h): the program's own notices show it as well.
QString okButtonText();

// The real dialogs of Qt.
class QtDialogs final : public Dialogs {
 public:
  int message(const QString& text, const QString& caption, unsigned flags) override;
  int ask(const Question& question) override;
  QString openFile(const FileDialogRequest& request) override;
  QString saveFile(const FileDialogRequest& request) override;
  std::optional<QColor> chooseColor(QColor initial) override;
  bool setUpPrinter(QPrinter& printer) override;
  void showError(const QString& text) override;
};

// The dialogs while the program ends with nobody to answer (a termination signal): the text of a
// message box (not its title, which says nothing of what happened) or of an error is handed to `told`,
// and the box takes the answer that starts nothing further (OK, Cancel, No or Abort); file, colour
// and printer dialogs are cancelled. Nothing waits.
class UnattendedDialogs final : public Dialogs {
 public:
  explicit UnattendedDialogs(std::function<void(const QString&)> told) : told_(std::move(told)) {}
  int message(const QString& text, const QString& caption, unsigned flags) override;
  QString openFile(const FileDialogRequest&) override { return {}; }
  QString saveFile(const FileDialogRequest&) override { return {}; }
  std::optional<QColor> chooseColor(QColor) override { return std::nullopt; }
  bool setUpPrinter(QPrinter&) override { return false; }
  void showError(const QString& text) override;

 private:
  std::function<void(const QString&)> told_;
};

Dialogs& dialogs();
// Installs an implementation (not owned); nullptr returns to the Qt dialogs.
void setDialogs(Dialogs* implementation);

// Installs an implementation (not owned) for its lifetime; the one installed before comes back after.
class InstalledDialogs {
 public:
  explicit InstalledDialogs(Dialogs& implementation) : previous_(&dialogs()) { setDialogs(&implementation); }
  ~InstalledDialogs() { setDialogs(previous_); }
  InstalledDialogs(const InstalledDialogs&) = delete;
  InstalledDialogs& operator=(const InstalledDialogs&) = delete;

 private:
  Dialogs* previous_;
};

inline int MessageBoxA(const QString& text, const QString& caption, unsigned flags) {
  return dialogs().message(text, caption, flags);
}

inline int Ask(const Question& question) { return dialogs().ask(question); }

// Turns the program's filter text ("Name (*.x)|*.x|...") into Qt's form ("Name (*.x);;...").
QString qtFilter(const QString& barFilter);

}  // namespace zeph::platform
