#pragma once
// Help and helper programs: help topics are HTML files shown in a help viewer at an anchor, and a
// helper program is started by its absolute path with its arguments as they are, never through a
// shell. Tests install their own implementation.
#include <QString>
#include <QStringList>

#include <memory>

class QTextBrowser;

namespace zeph::platform {

class HelpLauncher {
 public:
  virtual ~HelpLauncher() = default;
  // Shows the HTML file at the anchor (its top when the anchor is empty); false when the file does
  // not exist, so that the caller can tell the user.
  virtual bool showHelp(const QString& htmlFile, const QString& anchor) = 0;
  // Starts the program detached; false when the path is not absolute, is not an executable file or
  // the program cannot be started.
  virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// Help in the program's own help window; programs through QProcess.
class ViewerHelpLauncher final : public HelpLauncher {
 public:
  ViewerHelpLauncher();
  ~ViewerHelpLauncher() override;
  bool showHelp(const QString& htmlFile, const QString& anchor) override;
  bool startProgram(const QString& program, const QStringList& arguments) override;
  // The help window; nullptr until help was first shown.
  QTextBrowser* viewer() const { return viewer_.get(); }

 private:
  std::unique_ptr<QTextBrowser> viewer_;
};

HelpLauncher& helpLauncher();
// Installs an implementation (not owned); nullptr returns to the help window.
void setHelpLauncher(HelpLauncher* implementation);

}  // namespace zeph::platform
