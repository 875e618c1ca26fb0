// The import's controls on the main form (the record-length panel and the progress bar over the
// message panel), their connections, and the patient-data page's hooks into the import.
#include "recorder/ImportMainForm.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using namespace zeph::recorder;

void ImportMainForm::ConnectImportHandlers() {
  zeph::services::MainWindowControls& f = mainWindow();
  // The controls are built first, so Panel4.SpeedButton20 exists before it is connected below.
  BuildImportControls();
  // The patient register: a row for every saved study, and the study of its current row.
  StudySaved = [this](const QString& studyPath) { return shell().AddSavedStudyToRegister(studyPath); };
  RegisterStudyFile = [this] { return shell().registerStudyFile(); };
  // The menu item is looked up by name, and the download is connected only when it exists.
  if (QAction* download = f.MenuItem("DowloadfromSmartMediaCard1")) {
    QObject::connect(download, &QAction::triggered, f.Window, [this] { Action1Execute(); });
  }
  QObject::connect(f.BitBtn5, &QPushButton::clicked, f.Window, [this] { BitBtn5Click(); });
  QObject::connect(Panel4.SpeedButton20, &QToolButton::clicked, f.Window, [this] { SpeedButton20Click(); });
}

void ImportMainForm::BuildImportControls() {
  zeph::services::MainWindowControls& f = mainWindow();
  ProgressBar2 = new QProgressBar(f.Client);
  ProgressBar2->setObjectName("ProgressBar2");
  ProgressBar2->hide();

  // A floating panel over the client area (not one of the client's tool controls).
  Panel4.frame = new QFrame(f.Window);
  Panel4.frame->setObjectName("Panel4");
  Panel4.frame->setFrameShape(QFrame::Panel);
  Panel4.frame->setFrameShadow(QFrame::Raised);
  Panel4.frame->setAutoFillBackground(true);
  // This position is only a starting one, since Action1Execute centres the panel on the client
  // area before showing it.
  Panel4.frame->setGeometry(200, 120, 220, 110);
  auto* title = new QLabel(QString::fromUtf8("  Record Lenght"), Panel4.frame);
  title->setGeometry(0, 0, 220, 16);
  title->setStyleSheet("background: palette(highlight); color: white; font-weight: bold;");
  auto* prompt = new QLabel(QString::fromUtf8("Input the record lenght in hour"), Panel4.frame);
  prompt->setGeometry(10, 22, 200, 18);
  auto* range = new QLabel(QString::fromUtf8("1  -  24"), Panel4.frame);
  range->setGeometry(10, 46, 60, 18);
  Panel4.Edit4 = new QLineEdit(Panel4.frame);
  Panel4.Edit4->setObjectName("Edit4");
  Panel4.Edit4->setGeometry(80, 44, 50, 22);
  Panel4.SpeedButton20 = new QToolButton(Panel4.frame);
  Panel4.SpeedButton20->setObjectName("SpeedButton20");
  Panel4.SpeedButton20->setText("OK");
  Panel4.SpeedButton20->setGeometry(140, 72, 60, 26);
  Panel4.frame->hide();
}

// The bar is two thirds of Panel1's height and centred on it. For example, a panel 30 high gives a
// bar 20 high placed 5 below its top. The maximum is at least 1, and the bar is left hidden for
// the caller to show.
void ImportMainForm::ShowProgressBarOverPanel1(int maximum) {
  QLabel* panel1 = mainWindow().Panel1;
  const QRect panel = panel1->geometry();
  const int height = panel.height() * 2 / 3;
  ProgressBar2->setGeometry(panel.x(), panel.y() + (panel.height() - height) / 2, panel.width(), height);
  ProgressBar2->setRange(0, std::max(1, maximum));
  ProgressBar2->setValue(0);
  panel1->hide();
}

// Here the bar takes Panel1's whole geometry and is raised above it, with Panel1 left visible.
void ImportMainForm::ShowProgressBarOnMessagePanel() {
  ProgressBar2->setGeometry(mainWindow().Panel1->geometry());
  ProgressBar2->show();
  ProgressBar2->raise();
}

void ImportMainForm::ShowPanel1Again() {
  ProgressBar2->hide();
  mainWindow().Panel1->show();
}

void ImportMainForm::PatientConfirmed(const StudyHeaderBytes& header) { StudyHeader = header; }

QString ImportMainForm::StudyFileSaved(const QString& studyPath) {
  // The saved name is kept even when no register callback is set. In that case an empty string is
  // returned.
  SavedStudyName = QFileInfo(studyPath).fileName();
  return StudySaved ? StudySaved(studyPath) : QString();
}
