/*
 * Moves or copies a file to the first free name in the series "<path><suffix>", "<path><suffix>.2"
 * and onward up to ".1000", so that nothing kept earlier is overwritten. keepAside tries each name
 * with a rename that fails with EEXIST on a taken name, and it stops at the first other error.
 * copyAside skips names that exist or are links, and it moves on to the next name when another
 * file takes the name during its copy.
 */
#include "platform/core/KeepAside.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileCopy.h"
#include "platform/core/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace zeph::platform {

namespace {

// The last name tried is "<path><suffix>.1000".
constexpr int kMostNames = 1000;

// The name of the `number`th file kept aside: "<path><suffix>", then "<path><suffix>.2", ".3", …
QString asideName(const QString& path, const QString& suffix, int number) {
  return path + suffix + (number == 1 ? QString() : '.' + QString::number(number));
}

}  // namespace

QString keepAside(const QString& path, const QString& suffix, QString* error) {
  const QByteArray from = QFile::encodeName(path);
  for (int number = 1; number <= kMostNames; ++number) {
    const QString aside = asideName(path, suffix, number);
    if (renameWithoutReplacing(from, QFile::encodeName(aside))) return aside;
    // Any other failure, such as a missing source or a read-only folder, would repeat for every
    // name, so the search ends here, and errno still holds that failure for the message below.
    if (errno != EEXIST) break;
  }
  if (error) *error = systemErrorText(errno);
  return {};
}

QString copyAside(const QString& path, const QString& suffix, QString* error) {
  for (int number = 1; number <= kMostNames; ++number) {
    const QString aside = asideName(path, suffix, number);
    // QFileInfo::exists follows links, so a dangling link reads as absent; isSymLink is checked as
    // well so that such a name is left to the link.
    if (QFileInfo(aside).exists() || QFileInfo(aside).isSymLink()) continue;
    QString reason;
    if (copyFileAtomically(path, aside, &reason, CopyOver::Never)) return aside;
    // A file that took the name meanwhile stays; the copy goes under the next name.
    if (!QFileInfo(aside).exists() && !QFileInfo(aside).isSymLink()) {
      if (error) *error = aside + ": " + reason;
      return {};
    }
  }
  // Every one of the names was taken.
  if (error) *error = systemErrorText(EEXIST);
  return {};
}

}  // namespace zeph::platform
