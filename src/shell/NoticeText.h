#pragma once
// The notice window's text: read-only, selectable, and copied exactly as it was given. It wraps between
// words and, inside a word wider than itself (a long path), between any two characters, so that no line
// is cut at its edge and no break is added to the text; its height follows its width, as a label's.
#include <QTextEdit>

class NoticeText : public QTextEdit {
 public:
  explicit NoticeText(QWidget* parent = nullptr);

  void SetText(const QString& text);
  // A short text stands in the middle, a long one is read line by line from the top left.
  void SetCentred(bool centred);
  // The width the text takes without a break in its lines, frame and margins included.
  int UnbrokenWidth() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // One short line: the notice's window, not the text, sets its size.
  QSize minimumSizeHint() const override;

 protected:
  // The clipboard gets the selection as it stands in the text: its spaces, no-break spaces included,
  // and its line breaks ("\n").
  QMimeData* createMimeDataFromSelection() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The text's height at the width of the view that shows it.
  int TextHeight(int viewWidth) const;
  void CentreVertically();

  bool centred_ = true;
};
