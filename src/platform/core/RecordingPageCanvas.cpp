/*
 * Records each drawing call of a page into public lists in drawing order, and answers tests'
 * lookups by text or by position.
 */
#include "platform/core/RecordingPageCanvas.h"

namespace zeph::platform {

// Only lines drawn with a visible pen reach this point, because LineTo skips Line for a clear pen;
// joined segments stay separate entries.
void RecordingPageCanvas::Line(QPoint from, QPoint to) { lines.push_back({from, to, pen.color, pen.width}); }

void RecordingPageCanvas::Rectangle(int left, int top, int right, int bottom) {
  // Rectangle(0, 0, 10, 5) is stored as the QRect from (0, 0) to (9, 4), which is 10 wide and 5
  // high.
  rectangles.push_back({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), pen.color, pen.width});
}

void RecordingPageCanvas::Ellipse(int left, int top, int right, int bottom) {
  ellipses.push_back({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), pen.color, pen.width});
}

void RecordingPageCanvas::TextOut(int x, int y, const QString& text) {
  // Width and height are measured now, so a later change of font does not alter the record.
  texts.push_back({x, y, text, font, TextWidth(text), FontHeight()});
  // Moves the pen to the end of the text, as the painter's canvas does.
  MoveTo(x + TextWidth(text), y);
}

const PageText* RecordingPageCanvas::Find(const QString& text) const {
  for (const PageText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

const PageText* RecordingPageCanvas::FindStarting(const QString& prefix) const {
  for (const PageText& t : texts)
    if (t.text.startsWith(prefix)) return &t;
  return nullptr;
}

std::vector<const PageText*> RecordingPageCanvas::At(int x, int y) const {
  std::vector<const PageText*> found;
  for (const PageText& t : texts)
    if (t.x == x && t.y == y) found.push_back(&t);
  return found;
}

}  // namespace zeph::platform
