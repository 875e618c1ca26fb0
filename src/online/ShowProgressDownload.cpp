// The progress window as the serial download's progress page: "Обработка..." / "Progress..." in
// silver over the main window showing the download's lines, the patient page hidden until it closes.
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "platform/WindowFront.h"
#include "shell/core/Language.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include <algorithm>

void TProgressForm::ShowDownloadProgress(const QStringList& lines) {
  if (ProgressText->isHidden()) {
    const int width = std::max(Edit5->mapTo(this, QPoint(0, 0)).x() + Edit5->width() + 30, 360);
    setWindowTitle(byLanguage("Обработка...", "Progress..."));
    setStyleSheet("TProgressForm { background: silver; }");
    setAttribute(Qt::WA_StyledBackground);
    PatDataPanel->hide();
    ProgressText->show();
    const QWidget& main = *online_.mainWindow().Window;
    setGeometry(main.x() + (main.width() - width) / 2, main.y() + online_.mainWindow().Client->height() / 4, width, 300);
  }
  ProgressText->setText(lines.join('\n'));
  if (isHidden()) zeph::platform::ShowInFront(*this);
  else raise();
  // The download holds the main thread: paint now, without letting other events run in between.
  repaint();
}

void TProgressForm::CloseDownloadProgress() {
  ProgressText->hide();
  setStyleSheet(QString());
  PatDataPanel->show();
  hide();
}
