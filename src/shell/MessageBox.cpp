/*
 * Implements the notice window. The constructor builds a hidden memo, a picture label and a
 * NoticeText inside a scroll area, with an OK button below them, and then places the window.
 * ShowText sets the picture, text and caption and shows the window, and only then fits it. FitText
 * keeps the designed size when the text fits it. Otherwise it widens the window to the text's
 * unbroken width and grows its height, both capped by fractions of the screen, and turns the
 * scroll bar on only at the height cap. Each sizing ends in PlaceOnScreen, which centres the
 * framed window over the main window and clamps it into the available screen area.
 */
#include "shell/MessageBox.h"

#include "platform/DialogKeys.h"
#include "platform/Dialogs.h"
#include "shell/NoticeText.h"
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
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

TMessageForm* MessageForm = nullptr;

namespace {
const char* const kDesignedCaption = "Message...";
constexpr QSize kDesignedSize(420, 130);

// Whether a word of the text is wider than `width`: the text would break inside it.
bool HasWordWiderThan(const QString& text, const QFontMetrics& metrics, int width) {
  // Static, so the pattern is built only once.
  static const QRegularExpression kSpaces("\\s+");
  // Words are split on runs of whitespace; an empty text has no words and gives false.
  for (const QString& word : text.split(kSpaces, Qt::SkipEmptyParts)) {
    if (metrics.horizontalAdvance(word) > width) return true;
  }
  return false;
}

// An exact match against each name, colon included.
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
  Panel1 = new NoticeText(frame);
  Panel1->setObjectName("Panel1");
  Panel1->SetText("PLEASE WAIT...");
  QFont font = Panel1->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 2);
  Panel1->setFont(font);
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
  // Placed already at construction; before the window manager frames the window, the main window's
  // margins stand in for its own.
  PlaceOnScreen();
}

TMessageForm::~TMessageForm() {
  // The global is cleared only while it still points at this form.
  if (MessageForm == this) MessageForm = nullptr;
}

QMargins TMessageForm::FrameMargins() const {
  const auto margins = [](const QWidget& window) {
    const QRect inside = window.geometry(), outside = window.frameGeometry();
    return QMargins(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                    outside.bottom() - inside.bottom());
  };
  const QMargins own = margins(*this);
  // An unframed window has equal geometry and frameGeometry, so its margins come out null.
  if (!own.isNull()) return own;
  const PatientRegisterMainForm* shell = MainFormShell();
  // A maximised main window has lost its side borders; a small window keeps them.
  constexpr int kBorder = 4;
  const QMargins main = shell && shell->Window ? margins(*shell->Window) : QMargins();
  // The top is borrowed as it is; the sides and bottom are at least 4. Example: main margins
  // (0,30,0,0) give (4,30,4,4).
  return {std::max(kBorder, main.left()), main.top(), std::max(kBorder, main.right()), std::max(kBorder, main.bottom())};
}

void TMessageForm::PlaceOnScreen() {
  const PatientRegisterMainForm* shell = MainFormShell();
  const QScreen* shown = shell && shell->Window ? shell->Window->screen() : screen();
  const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect over = shell && shell->Window ? shell->Window->geometry() : available;
  const QMargins frame = FrameMargins();
  const QSize outer = size().grownBy(frame);
  // Example: screen 0–1919 wide, outer width 500, main window at 1700 with width 400. The centre
  // gives 1700+(400−500)/2=1650, which is clamped to 1920−500=1420. The std::max keeps the upper
  // bound no lower than the lower one, so a window wider than the screen sticks to its left edge.
  const int left = std::clamp(over.left() + (over.width() - outer.width()) / 2, available.left(),
                              std::max(available.left(), available.right() + 1 - outer.width()));
  const int top = std::clamp(over.top() + (over.height() - outer.height()) / 2, available.top(),
                             std::max(available.top(), available.bottom() + 1 - outer.height()));
  // setGeometry takes the inner rectangle, so the frame's left and top are added back.
  setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), size()));
}

void TMessageForm::ShowText(const QString& text, const QString& caption, const QString& picturePath) {
  // A path that cannot be loaded, or an empty one, gives a null pixmap, and the picture stays
  // hidden.
  const QPixmap picture(picturePath);
  Image1->setPixmap(picture);
  Image1->setVisible(!picture.isNull());
  text_ = text;
  Panel1->SetText(text);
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
  Panel1->SetCentred(true);
  // The scroll bar only where the text is taller than the window can be: one shown while measuring
  // would take the text's width and make it taller.
  TextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The designed size is restored first, so the size of an earlier long notice does not carry
  // over.
  setFixedSize(kDesignedSize);
  layout()->activate();
  // Everything around the text's viewport: the frame, the picture, the button and the spacing.
  const QSize around = size() - TextArea->viewport()->size();  // the window less the text's room
  const QSize room = kDesignedSize - around;
  // The width a line really gets once the panel's frame and document margin are taken off on both
  // sides.
  const int lineRoom = room.width() - 2 * (Panel1->frameWidth() + static_cast<int>(Panel1->document()->documentMargin()));
  // A short text keeps the designed size: no word needs breaking and the text's height fits the
  // room.
  if (!HasWordWiderThan(text_, Panel1->fontMetrics(), lineRoom) && Panel1->heightForWidth(room.width()) <= room.height()) {
    PlaceOnScreen();
    return;
  }
  // Read line by line from the left, as wide as the longest line so that a path stays on one line
  // where it can, then as high as the text.
  Panel1->SetCentred(false);
  const QScreen* shown = screen();
  const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  // Four average characters of slack over the unbroken width.
  const int textWidth = Panel1->UnbrokenWidth() + 4 * Panel1->fontMetrics().averageCharWidth();
  const int maxHeight = std::max(kDesignedSize.height(), available.height() * 3 / 4);
  // Example: a screen 1920 wide caps the width at 1152. A text 1500 wide gets 1152, and a text 200
  // wide gets the designed 420.
  const int newWidth = std::clamp(textWidth + around.width(), kDesignedSize.width(),
                                  std::max(kDesignedSize.width(), available.width() * 3 / 5));
  const int textHeight = Panel1->heightForWidth(newWidth - around.width());
  const bool fits = textHeight + around.height() <= maxHeight;
  // The height stays between 130 and three quarters of the screen. Only when the text overflows
  // that is the scroll bar allowed.
  setFixedSize(newWidth, std::clamp(textHeight + around.height(), kDesignedSize.height(), maxHeight));
  if (!fits) TextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PlaceOnScreen();
}

void TMessageForm::HideNotice() {
  // Only hides the window; the caption and text stay as they are.
  hide();
  Image1->hide();
}

void TMessageForm::closeEvent(QCloseEvent* event) {
  FormClose();
  // The close is always accepted, after FormClose has reset the look.
  event->accept();
}

void TMessageForm::FormClose() {
  setWindowTitle(kDesignedCaption);
  Memo1->hide();
  Image1->hide();
  PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  const QString port = shell->recorder().portName();
  // The main window closes when the link is broken on COM3: or COM4:, and always on COM5: to
  // COM8:.
  const bool endProgram = (shell->recorder().linkBroken() && portIn(port, {"COM3:", "COM4:"})) ||
                          portIn(port, {"COM5:", "COM6:", "COM7:", "COM8:"});
  if (endProgram) shell->Window->close();
}

void TMessageForm::paintEvent(QPaintEvent* event) {
  PatientRegisterMainForm* shell = MainFormShell();
  // Any repaint of the notice turns diagram painting back on while a diagram of a kind other than
  // 0 is shown.
  if (shell && shell->diagrams().diagramKind() != 0) shell->DiagramPaintEnabled = 1;
  QWidget::paintEvent(event);
}
