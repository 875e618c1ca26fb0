#pragma once
// The application object: an exception that escapes an event handler is shown through the dialog
// seam and the program goes on; a window about to be shown, or retitled, is fitted to its texts.
#include <QApplication>

namespace zeph::platform {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an escaped exception (std::exception or anything else) through the dialog seam.
void ShowException(std::exception_ptr error);

}  // namespace zeph::platform
