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

// The help window is titled by its page, or by the file name of a page without a title.
void titleByPage(QTextBrowser& viewer) {
  const QString title = viewer.documentTitle();
  viewer.setWindowTitle(title.isEmpty() ? viewer.source().fileName() : title);
}
}  // namespace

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
    // A link followed to another page retitles the window.
    QObject::connect(viewer_.get(), &QTextBrowser::sourceChanged, viewer_.get(), [viewer = viewer_.get()] {
      titleByPage(*viewer);
    });
  }
  QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
  if (!anchor.isEmpty()) url.setFragment(anchor);
  viewer_->setSource(url);
  titleByPage(*viewer_);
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
