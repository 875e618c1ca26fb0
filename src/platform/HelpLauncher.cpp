#include "platform/HelpLauncher.h"

#include "platform/WindowFront.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextBrowser>
#include <QUrl>

namespace zeph::platform {
namespace {
HelpLauncher* installed = nullptr;
}

ViewerHelpLauncher::ViewerHelpLauncher() = default;

ViewerHelpLauncher::~ViewerHelpLauncher() = default;

bool ViewerHelpLauncher::showHelp(const QString& htmlFile, const QString& anchor) {
  const QFileInfo file(htmlFile);
  if (!file.isFile()) return false;
  if (!viewer_) {
    viewer_ = std::make_unique<QTextBrowser>();
    viewer_->setObjectName("HelpViewer");
    viewer_->setOpenExternalLinks(false);
    viewer_->resize(720, 560);
  }
  QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
  if (!anchor.isEmpty()) url.setFragment(anchor);
  viewer_->setSource(url);
  viewer_->setWindowTitle(viewer_->documentTitle().isEmpty() ? file.fileName() : viewer_->documentTitle());
  ShowInFront(*viewer_);
  return true;
}

bool ViewerHelpLauncher::startProgram(const QString& program, const QStringList& arguments) {
  const QFileInfo file(program);
  if (!QDir::isAbsolutePath(program) || !file.isFile() || !file.isExecutable()) return false;
  return QProcess::startDetached(program, arguments, file.absolutePath());
}

HelpLauncher& helpLauncher() {
  // Kept to the end of the process: its window must not outlive the application object's teardown.
  static auto* viewer = new ViewerHelpLauncher;
  return installed ? *installed : *viewer;
}

void setHelpLauncher(HelpLauncher* implementation) { installed = implementation; }

}  // namespace zeph::platform
