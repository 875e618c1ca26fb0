#pragma once
// The notice window: a small stay-on-top window with a picture and a text panel for messages that
// need no answer. The main form's ShowNotice fills and shows it; the main timer hides it, the user
// closes it with its "OK" button (in the interface language, as a message box's), Enter or Esc. A text
// longer than the designed window gets a larger one, and a scroll bar only where even that is too
// small; the window with its frame stays on the screen. Its text can be selected and copied as given;
// its close leaves the main window as it was.
#include <QWidget>

class NoticeText;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QScrollArea;

class TMessageForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMessageForm(QWidget* parent = nullptr);
  ~TMessageForm() override;

  QPlainTextEdit* Memo1 = nullptr;  // the maker's contact lines; hidden
  NoticeText* Panel1 = nullptr;     // the notice text, as given: copied exactly
  QScrollArea* TextArea = nullptr;  // holds Panel1; scrolls a text too long for the window
  QLabel* Image1 = nullptr;         // the notice picture, 46 x 46
  QPushButton* BitBtn1 = nullptr;   // "OK" ("Добре"), as a message box's: closes the notice

  // Shows the text; the picture only when it could be loaded.
  void ShowText(const QString& text, const QString& caption, const QString& picturePath);
  // The notice's text as given.
  const QString& Text() const { return text_; }
  // The end of a timed notice.
  void HideNotice();
  // The user closed the window: back to the designed look; on some ports the program ends. The main
  // window stays as it was: its paint box keeps its picture and shows again what the notice covered.
  void FormClose();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Centred over the main window, its frame whole inside the screen's free area.
  void PlaceOnScreen();
  // The window frame's margins: its own once the window manager gave them, else the main window's
  // as the nearest guess.
  QMargins FrameMargins() const;
  // The designed size for a short text; a longer one gets more width, then more height, up to most
  // of the screen.
  void FitText();

  QString text_;  // the notice's text as given
};

extern TMessageForm* MessageForm;
