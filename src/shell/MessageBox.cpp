#include "shell/MessageBox.h"

#include "shell/PatientRegisterMainForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TMessageForm* MessageForm = nullptr;

namespace {
const char* const kDesignedCaption = "Message...";
constexpr QSize kDesignedSize(420, 130);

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
  setFixedSize(kDesignedSize);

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
  Panel1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Panel1->hide();
  TextArea = new QScrollArea(frame);
  TextArea->setObjectName("TextArea");
  TextArea->setFrameShape(QFrame::NoFrame);
  TextArea->setWidgetResizable(true);
  TextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea->setWidget(Panel1);
  row->addWidget(Image1, 0, Qt::AlignTop);
  row->addWidget(TextArea, 1);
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
  // Once shown, so that the window's layout gives the text its room at once.
  FitText();
  raise();
  repaint();
}

void TMessageForm::FitText() {
  const bool wasDesigned = size() == kDesignedSize;
  Panel1->setAlignment(Qt::AlignCenter);
  setFixedSize(kDesignedSize);
  layout()->activate();
  const QSize around = size() - TextArea->viewport()->size();  // the window less the text's room
  if (Panel1->heightForWidth(TextArea->viewport()->width()) <= TextArea->viewport()->height()) {
    if (!wasDesigned) PlaceOverMainForm();
    return;
  }
  // Read line by line from the left (the label indents such text), as wide as the longest line so
  // that a path stays on one line where it can, then as high as the text.
  Panel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QScreen* shown = screen();
  const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  const QFontMetrics metrics = Panel1->fontMetrics();
  int longestLine = 0;
  for (const QString& line : Panel1->text().split('\n')) longestLine = std::max(longestLine, metrics.horizontalAdvance(line));
  const int textWidth = longestLine + Panel1->width() - Panel1->contentsRect().width() + 4 * metrics.averageCharWidth();
  const int maxHeight = std::max(kDesignedSize.height(), available.height() * 3 / 4);
  const int newWidth = std::clamp(textWidth + around.width(), kDesignedSize.width(),
                                  std::max(kDesignedSize.width(), available.width() * 3 / 5));
  const int textHeight = Panel1->heightForWidth(newWidth - around.width());
  setFixedSize(newWidth, std::clamp(textHeight + around.height(), kDesignedSize.height(), maxHeight));
  PlaceOverMainForm();
  move(x(), std::clamp(y(), available.top(), std::max(available.top(), available.bottom() - height())));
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
