#pragma once
// Placing a window by its frame: where its title bar and borders go, not only its client area.
#include <QMargins>
#include <QRect>

class QWidget;

namespace zeph::platform {

// The window system's frame around `window`'s client area; empty until the window has been framed.
QMargins FrameMargins(const QWidget& window);
// The frame `window` has or, until the window system has framed it once, that of `framedLike`, a
// window already shown.
QMargins ExpectedFrameMargins(const QWidget& window, const QWidget& framedLike);

// Places `window` so that its frame fills `frame` (global coordinates). Until the window system has
// framed the window once, its frame is taken to be that of `framedLike`, a window already shown.
void PlaceFrame(QWidget& window, const QRect& frame, const QWidget& framedLike);

// Places `window` at its present size with its frame's top left corner at `frameTopLeft`, moved only
// as far as needed for the whole frame, title bar included, to lie on the free area of the screen of
// `framedLike`.
void PlaceFrameOnScreen(QWidget& window, QPoint frameTopLeft, const QWidget& framedLike);

// Places `window` at its present size, its frame centred over `over`'s frame and whole on the screen's
// free area.
void CentreFrameOver(QWidget& window, const QWidget& over);

}  // namespace zeph::platform
