#include "shell/MessageBox.h"

#include "shell/PatientRegisterMainForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TMessageForm* MessageForm = nullptr;

namespace {
const char* const kDesignedCaption = "Message...";

bool portIn(const QString& port, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (port == QLatin1String(name)) return true;
  }
  return false;
}
}  // namespace

TMessageForm::TMessageForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("MessageForm");
  setWindowTitle(kDesignedCaption);
  setFixedSize(420, 130);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText("TAVRIX TEAM");
  Memo1->hide();

  auto* frame = new QWidget(this);
  auto* row = new QHBoxLayout(frame);
  Image1 = new QLabel(frame);
  Image1->setObjectName("Image1");
  Image1->setFixedSize(46, 46);
  Image1->setScaledContents(true);
  Image1->hide();
  Panel1 = new QLabel("PLEASE WAIT...", frame);
  Panel1->setObjectName("Panel1");
  Panel1->setWordWrap(true);
  Panel1->setAlignment(Qt::AlignCenter);
  QFont font = Panel1->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 2);
  Panel1->setFont(font);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->hide();
  row->addWidget(Image1);
  row->addWidget(Panel1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  PlaceOverMainForm();
}

TMessageForm::~TMessageForm() {
  if (MessageForm == this) MessageForm = nullptr;
}

void TMessageForm::PlaceOverMainForm() {
  const PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  const QRect client = shell->Window->geometry();
  move(client.left() + (client.width() - width()) / 2, y());
}

void TMessageForm::ShowText(const QString& text, const QString& caption, const QString& picturePath) {
  const QPixmap picture(picturePath);
  Image1->setPixmap(picture);
  Image1->setVisible(!picture.isNull());
  Panel1->setText(text);
  setWindowTitle(caption);
  Panel1->show();
  Panel1->repaint();
  show();
  raise();
  repaint();
}

void TMessageForm::HideNotice() {
  hide();
  Image1->hide();
}

void TMessageForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TMessageForm::FormClose() {
  setWindowTitle(kDesignedCaption);
  Memo1->hide();
  Image1->hide();
  PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  shell->viewer().ClearMainPaintBox(0);
  const QString port = shell->recorder().portName();
  const bool endProgram = (shell->recorder().linkBroken() && portIn(port, {"COM3:", "COM4:"})) ||
                          portIn(port, {"COM5:", "COM6:", "COM7:", "COM8:"});
  if (endProgram) shell->Window->close();
}

void TMessageForm::paintEvent(QPaintEvent* event) {
  PatientRegisterMainForm* shell = MainFormShell();
  if (shell && shell->diagrams().diagramKind() != 0) shell->DiagramPaintEnabled = 1;
  QWidget::paintEvent(event);
}
