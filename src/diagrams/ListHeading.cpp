/*
 * Draws a label's words at the pixel positions where the columns of a fixed-width list begin. Word
 * k goes at the list's viewport offset, plus the style's focus-frame margin plus one, plus the
 * width of k x columnChars zeros in the list's font. sizeHint uses the same measure so the label
 * ends just after its last word. paintEvent splits the text on spaces, so runs of spaces only
 * separate words and never set where a word stands.
 */
#include "diagrams/ListHeading.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QStyle>

ListHeading::ListHeading(const QString& text, QListWidget& list, int columnChars, QWidget* parent)
    : QLabel(text, parent), list_(list), columnChars_(columnChars) {}

// Where word k stands from the list's left edge: the list's frame, the margin the style keeps before an
// item's text, and k columns of the list's font.
static int fromListLeft(const QListWidget& list, int k, int columnChars) {
  const int textMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  // Example: k = 2 and columnChars = 8 measure sixteen '0' characters; in a fixed-width list font
  // that is where character 16 of a line begins.
  return list.viewport()->x() + textMargin + QFontMetrics(list.font()).horizontalAdvance(QString(k * columnChars, QLatin1Char('0')));
}

int ListHeading::wordLeft(int k) const {
  // The list's offset is added only when both widgets share a parent, since only then are their
  // x() values in the same coordinates.
  const int listLeft = parentWidget() == list_.parentWidget() ? list_.x() - x() : 0;
  return listLeft + fromListLeft(list_, k, columnChars_);
}

QSize ListHeading::sizeHint() const {
  const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QFontMetrics fm(font());
  const int last = words.isEmpty() ? 0 : fm.horizontalAdvance(words.back());
  // Width reaches the right end of the last word plus 4 pixels; height is one line plus 2.
  return QSize(fromListLeft(list_, int(words.size()) - 1, columnChars_) + last + 4, fm.height() + 2);
}

void ListHeading::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Centres one text line vertically, then adds the ascent to turn its top into a baseline.
  const int baseline = (height() - QFontMetrics(font()).height()) / 2 + QFontMetrics(font()).ascent();
  for (int k = 0; k < words.size(); ++k) painter.drawText(wordLeft(k), baseline, words[k]);
}
