#pragma once
// The application object: an exception that escapes an event handler is told through the dialog
// seam (never by its raw text) and the program goes on; a window about to be shown, or retitled, is
// fitted to its texts.
#include <QApplication>

namespace zeph::platform {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an escaped exception (std::exception or anything else) through the dialog seam, in words of
// the interface language; the exception's own text goes to the log.
void ShowException(std::exception_ptr error);

}  // namespace zeph::platform
