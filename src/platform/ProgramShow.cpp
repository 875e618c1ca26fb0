/*
 * Qt marks the window system's own show events as spontaneous.
 */
#include "platform/ProgramShow.h"

#include <QShowEvent>

namespace zeph::platform {

bool shownByProgram(const QShowEvent& event) { return !event.spontaneous(); }

}  // namespace zeph::platform
