#pragma once
// Main-form members owned by the application shell: folders, settings and start-up state.
#include <QBuffer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

struct ShellState {
  QString BaseFolder;
  QString LogoPath;
  QString WatchFolder;
  std::array<std::unique_ptr<QBuffer>, 12> MemStreams;
};
