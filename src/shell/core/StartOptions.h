#pragma once
// The program's command line. "--multi-channel-study FOLDER" opens, once the main window is up, the
// multi-channel study whose channel files lie in FOLDER (for example one that tools/synthetic-study
// wrote) as the current study; "--help" prints the usage.
#include <QString>
#include <QStringList>

#include <optional>

namespace zeph::shell {

struct StartOptions {
  QString multiChannelStudy;  // empty: start without a study
};

struct StartCommandLine {
  std::optional<StartOptions> options;  // none: print `output` and end with `exitCode`
  QString output;
  int exitCode = 0;
};

// `arguments` as the application holds them (the program's name first, Qt's own options removed).
StartCommandLine ParseStartOptions(const QStringList& arguments);

}  // namespace zeph::shell
