#include "eventreview/EventReviewMainForm.h"

#include <QAction>
#include <QMainWindow>
#include <QToolButton>

void EventReviewMainForm::ConnectEventReviewHandlers() {
  zeph::services::MainWindowControls& f = mainWindow();
  if (f.SpeedButton8) {
    f.SpeedButton8->setText(QStringLiteral("\u2794"));  // the "Arrow" button
    QObject::connect(f.SpeedButton8, &QToolButton::clicked, f.Window, [this] { SpeedButton8Click(); });
  }
  if (QAction* item = f.MenuItem("Expressanlyse1"))
    QObject::connect(item, &QAction::triggered, f.Window, [this] { SpeedButton8Click(); });
}

void EventReviewMainForm::RunExpressArrow() { SpeedButton8Click(); }
