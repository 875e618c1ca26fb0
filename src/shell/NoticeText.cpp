/*
 * A read-only plain-text panel for the notice window. It wraps at word boundaries, or anywhere
 * when a word is too long, and keeps its text centred across and, while centred, also down. Sizes
 * are measured on a clone of the document, so the shown layout is never disturbed. heightForWidth
 * and UnbrokenWidth let the window size itself around the text. A copy gives the selection as
 * plain text, with the paragraph breaks as newlines.
 */
#include "shell/NoticeText.h"

#include <QMimeData>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <memory>

NoticeText::NoticeText(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setTabChangesFocus(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);  // the scroll area that holds it gives it the height of its text
  setSizePolicy(policy);
  // It reads as a panel of the window, not as a field to type into.
  QPalette colours = palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  setPalette(colours);
  SetCentred(true);
}

void NoticeText::SetText(const QString& text) {
  setPlainText(text);
  // The alignment and vertical centring are reapplied, since the new text has a new height.
  SetCentred(centred_);
}

void NoticeText::SetCentred(bool centred) {
  centred_ = centred;
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDefaultTextOption(option);
  CentreVertically();
}

int NoticeText::UnbrokenWidth() const {
  // Wrapping is turned off only on the clone; the frame is added on both sides.
  std::unique_ptr<QTextDocument> copy(document()->clone());
  QTextOption option = copy->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  copy->setDefaultTextOption(option);
  return static_cast<int>(std::ceil(copy->idealWidth())) + 2 * frameWidth();
}

int NoticeText::TextHeight(int viewWidth) const {
  std::unique_ptr<QTextDocument> copy(document()->clone());
  // The width is kept at least 1 even when the view is narrower than the frame.
  copy->setTextWidth(std::max(1, viewWidth));
  return static_cast<int>(std::ceil(copy->size().height()));
}

// The given width includes the frame: both sides are taken off, the text is measured, and both are
// added back.
int NoticeText::heightForWidth(int width) const { return TextHeight(width - 2 * frameWidth()) + 2 * frameWidth(); }

QSize NoticeText::minimumSizeHint() const {
  const int around = 2 * (frameWidth() + static_cast<int>(std::ceil(document()->documentMargin())));
  return {4 * fontMetrics().averageCharWidth() + around, fontMetrics().height() + around};
}

QMimeData* NoticeText::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  // Paragraph separators become newlines, so the pasted text breaks where the given text broke.
  data->setText(textCursor().selection().toRawText().replace(QChar::ParagraphSeparator, QChar('\n')));
  return data;
}

void NoticeText::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  CentreVertically();
}

// A short text in a taller window stands in its middle, as a label's.
void NoticeText::CentreVertically() {
  const int view = height() - 2 * frameWidth();
  // Example: a view of 100 and a text of 40 leave 60, so 30 goes above and 30 below; 61 splits as
  // 30 and 31. When not centred, both margins are 0.
  const int free = centred_ ? std::max(0, view - TextHeight(width() - 2 * frameWidth())) : 0;
  setViewportMargins(0, free / 2, 0, free - free / 2);
}
