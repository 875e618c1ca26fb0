#pragma once
// Main-form members owned by the application shell: folders, settings and start-up state.
#include "shell/core/Settings.h"

#include <QBuffer>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QFrame;
class QTableWidget;

struct ShellState : zeph::shell::Settings {
  QString BaseFolder;
  QString LogoPath;     // BaseFolder/mlogo.bmp, the cover picture
  QSize CoverSize;      // the cover picture's size on this screen
  QString WatchFolder;  // BaseFolder/data/watch
  std::array<std::unique_ptr<QBuffer>, 12> MemStreams;
  // Width of the tool bar's message panel, taken when the form is shown and resized.
  int PatientPanelWidth = 0;
  // The results panel and its value list.
  QFrame* Panel6 = nullptr;
  QTableWidget* ValueListEditor1 = nullptr;
};
