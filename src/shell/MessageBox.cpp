#include "shell/MessageBox.h"

#include "platform/DialogKeys.h"
#include "platform/Dialogs.h"
#include "shell/PatientRegisterMainForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>

TMessageForm* MessageForm = nullptr;

namespace {
const char* const kDesignedCaption = "Message...";
constexpr QSize kDesignedSize(420, 130);

// The text with a break opportunity (a zero-width space) after each character of every word wider than
// `width`, as a long path: the label wraps such a word, where it would else be as wide as the word and
// the window cut every line at its edge.
QString BreakableWords(const QString& text, const QFontMetrics& metrics, int width) {
  static const QChar kBreak(0x200B);
  QString out;
  QString word;
  const auto endWord = [&] {
    if (metrics.horizontalAdvance(word) <= width) {
      out += word;
    } else {
      QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
      for (qsizetype from = 0, to = characters.toNextBoundary(); to >= 0; from = to, to = characters.toNextBoundary())
        out += word.mid(from, to - from) + kBreak;
    }
    word.clear();
  };
  for (const QChar c : text) {
    if (c.isSpace()) {
      endWord();
      out += c;
    } else {
      word += c;
    }
  }
  endWord();
  return out;
}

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
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
  zeph::platform::InstallDialogKeys(*this, {BitBtn1, {}});
  PlaceOnScreen();
}

TMessageForm::~TMessageForm() {
  if (MessageForm == this) MessageForm = nullptr;
}

QMargins TMessageForm::FrameMargins() const {
  const auto margins = [](const QWidget& window) {
    const QRect inside = window.geometry(), outside = window.frameGeometry();
    return QMargins(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                    outside.bottom() - inside.bottom());
  };
  const QMargins own = margins(*this);
  if (!own.isNull()) return own;
  const PatientRegisterMainForm* shell = MainFormShell();
  // A maximised main window has lost its side borders; a small window keeps them.
  constexpr int kBorder = 4;
  const QMargins main = shell && shell->Window ? margins(*shell->Window) : QMargins();
  return {std::max(kBorder, main.left()), main.top(), std::max(kBorder, main.right()), std::max(kBorder, main.bottom())};
}

void TMessageForm::PlaceOnScreen() {
  const PatientRegisterMainForm* shell = MainFormShell();
  const QScreen* shown = shell && shell->Window ? shell->Window->screen() : screen();
  const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect over = shell && shell->Window ? shell->Window->geometry() : available;
  const QMargins frame = FrameMargins();
  const QSize outer = size().grownBy(frame);
  const int left = std::clamp(over.left() + (over.width() - outer.width()) / 2, available.left(),
                              std::max(available.left(), available.right() + 1 - outer.width()));
  const int top = std::clamp(over.top() + (over.height() - outer.height()) / 2, available.top(),
                             std::max(available.top(), available.bottom() + 1 - outer.height()));
  setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), size()));
}

void TMessageForm::ShowText(const QString& text, const QString& caption, const QString& picturePath,
                            NoticeClose onClose) {
  onClose_ = onClose;
  const QPixmap picture(picturePath);
  Image1->setPixmap(picture);
  Image1->setVisible(!picture.isNull());
  text_ = text;
  // Shown first with its long words broken: a word wider than the window would widen the text's view
  // past the window, and FitText measure the view so widened.
  Panel1->setText(BreakableWords(text, Panel1->fontMetrics(), kDesignedSize.width() / 2));
  setWindowTitle(caption);
  // The button reads as every message box's does, in the language of the moment.
  BitBtn1->setText(zeph::platform::okButtonText());
  Panel1->show();
  Panel1->repaint();
  show();
  // Once shown, so that the window's layout gives the text its room at once.
  FitText();
  raise();
  activateWindow();
  BitBtn1->setFocus();
  repaint();
}

void TMessageForm::FitText() {
  Panel1->setAlignment(Qt::AlignCenter);
  // The scroll bar only where the text is taller than the window can be: one shown while measuring
  // would take the text's width and make it taller.
  TextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFixedSize(kDesignedSize);
  layout()->activate();
  const QSize around = size() - TextArea->viewport()->size();  // the window less the text's room
  const QFontMetrics metrics = Panel1->fontMetrics();
  const int panelFrame = Panel1->width() - Panel1->contentsRect().width();
  const QSize room = kDesignedSize - around;
  if (BreakableWords(text_, metrics, room.width() - panelFrame) == text_) {
    Panel1->setText(text_);
    if (Panel1->heightForWidth(room.width()) <= room.height()) {
      PlaceOnScreen();
      return;
    }
  }
  // Read line by line from the left (the label indents such text), as wide as the longest line so
  // that a path stays on one line where it can, then as high as the text.
  Panel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QScreen* shown = screen();
  const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  int longestLine = 0;
  for (const QString& line : text_.split('\n')) longestLine = std::max(longestLine, metrics.horizontalAdvance(line));
  const int textWidth = longestLine + panelFrame + 4 * metrics.averageCharWidth();
  const int maxHeight = std::max(kDesignedSize.height(), available.height() * 3 / 4);
  const int newWidth = std::clamp(textWidth + around.width(), kDesignedSize.width(),
                                  std::max(kDesignedSize.width(), available.width() * 3 / 5));
  Panel1->setText(BreakableWords(text_, metrics, newWidth - around.width() - panelFrame));
  const int textHeight = Panel1->heightForWidth(newWidth - around.width());
  const bool fits = textHeight + around.height() <= maxHeight;
  setFixedSize(newWidth, std::clamp(textHeight + around.height(), kDesignedSize.height(), maxHeight));
  if (!fits) TextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PlaceOnScreen();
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
  if (onClose_ == NoticeClose::ClearMainPaintBox) shell->viewer().ClearMainPaintBox(0);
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
