#pragma once
// Help topics of the program: the anchor of each topic number in the help pages, the page of each
// language, and where the help window is placed.
#include <QMargins>
#include <QRect>
#include <QString>

namespace zeph::shell {

// The topics the tool buttons open in context-help mode.
enum HelpTopic : int {
  kHelpExtract = 7,    // "Extract Data File"
  kHelpGraphic = 9,    // window buttons, open file, playback
  kHelpMarker = 10,    // "Marker On/Off"
  kHelpZoom = 11,      // the speed buttons
  kHelpColour = 12,    // "Color Graphic"
  kHelpArrange = 13,   // "Arrange"
  kHelpRunRecord = 14  // "Run record"
};

// The context name of a topic (1 "recorder_manual" ... 14 "tr6_start"); empty for 0 and for numbers
// without a topic.
QString helpTopicName(int topic);

// The help page of the interface language (Bulgarian for 0, English otherwise), as a resource path.
QString helpPagePath(int languageIndex);

// Where the help window's client area goes over a main client area: two thirds of its width, centred
// (moved 100 pixels right on an 800-pixel screen), 150 pixels from the top (200 on an 800-pixel
// screen), as high as the client area; but never beyond the screen's `available` area, with the
// window manager's `frame` around it.
QRect helpWindowPlacement(int clientWidth, int clientHeight, int screenWidth, const QRect& available, const QMargins& frame);

}  // namespace zeph::shell
