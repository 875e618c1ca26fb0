/*
 * Turns a failed SQLite operation's QSqlError into a reason the user can read. The native error
 * code is read as a number and cut to its primary result code. Causes that match a system error
 * are named through systemErrorText with an errno value. Other known causes get bilingual texts
 * chosen by byLanguage. Any other code is shown with SQLite's own code and message. Two small
 * builders give the texts for a missing row and for a folder that cannot be created.
 */
#include "shell/core/SqlErrorText.h"

#include "platform/core/SystemErrorText.h"
#include "shell/core/Language.h"

#include <QSqlError>

#include <cerrno>

namespace zeph::shell {
namespace {

// SQLite's primary result codes (the low byte of an extended one).
enum SqliteCode : int {
  kPerm = 3,
  kBusy = 5,
  kLocked = 6,
  kNoMem = 7,
  kReadOnly = 8,
  kIoErr = 10,
  kCorrupt = 11,
  kFull = 13,
  kCantOpen = 14,
  kNotADatabase = 26,
};

}  // namespace

QString sqlErrorText(const QSqlError& error) {
  bool numbered = false;
  // Masking keeps the low byte, so an extended code such as 266 gives 266 & 0xff = 10 and falls
  // into the case of its primary code, kIoErr.
  const int code = error.nativeErrorCode().toInt(&numbered) & 0xff;
  // An empty or non-numeric native code gives no SQLite code to match, so the driver's own
  // combined text is returned unchanged.
  if (!numbered) return error.text();
  switch (code) {
    case kFull: return zeph::platform::systemErrorText(ENOSPC);
    case kPerm: return zeph::platform::systemErrorText(EACCES);
    case kIoErr: return zeph::platform::systemErrorText(EIO);
    case kNoMem: return zeph::platform::systemErrorText(ENOMEM);
    case kReadOnly:
      return byLanguage("таблицата може само да се чете (правата на файла или диск само за четене)",
                        "the table can only be read (the rights of the file, or a read-only disk)");
    case kCantOpen:
      return byLanguage("файлът на таблицата не може да бъде отворен (папката липсва или няма права за нея)",
                        "the table's file cannot be opened (its folder is missing or not permitted)");
    case kCorrupt:
    case kNotADatabase:
      return byLanguage("файлът на таблицата е повреден или не е база данни",
                        "the table's file is damaged or is no database");
    case kBusy:
    case kLocked: return byLanguage("таблицата се използва от друга програма", "another program is using the table");
    default: break;
  }
  // The code shown here is the unmasked native one, so an extended code keeps its full number
  // beside SQLite's message.
  return byLanguage("грешка на базата данни (SQLite %1: %2)", "database error (SQLite %1: %2)")
      .arg(error.nativeErrorCode(), error.databaseText());
}

QString noRowText(int dbRec) { return byLanguage("няма ред %1", "no row %1").arg(dbRec); }

QString folderNotCreatedText(const QString& folder) {
  return byLanguage("папката %1 не може да бъде създадена", "the folder %1 cannot be created").arg(folder);
}

}  // namespace zeph::shell
