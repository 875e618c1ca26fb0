#pragma once
// Windows and controls as large as their texts: a caption that does not fit is never cut. Controls
// placed by coordinates grow to the right where nothing stands beside them; containers and the
// window grow to hold them, and a window grows until its title fits in its title bar. Nothing
// ever shrinks, so designed sizes stay where the texts fit them.
class QString;
class QWidget;

namespace zeph::platform {

// Fits `window` and every control in it to their present texts.
void fitWindowToTexts(QWidget* window);

// Fits every top-level window of the application (after a change of language).
void fitAllWindowsToTexts();

// Gives a window laid out by layouts its layout's size. Captions changed while it was hidden (a
// change of language) reach the outer layouts only through the event loop, one level a pass: every
// layout in it is first brought up to date, the innermost first, so that it opens at its own size.
void adjustToLayout(QWidget& window);

// The width a window needs to show `title` whole in a window manager's title bar: the text in a
// bold face and room for the icon and three buttons.
int titleBarWidth(const QString& title);

}  // namespace zeph::platform
