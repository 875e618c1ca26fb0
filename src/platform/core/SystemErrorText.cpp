/*
 * Turns an errno value into a reason for the user. It searches a fixed table of causes the user
 * can mend, in order. The first match goes to platformText with its Bulgarian and English
 * wordings, which picks the interface language. Any other value falls back to strerror's text,
 * decoded from the local 8-bit encoding.
 */
#include "platform/core/SystemErrorText.h"

#include "platform/core/PlatformLanguage.h"

#include <cerrno>
#include <cstring>

namespace zeph::platform {
namespace {

// One table row: an errno value with two wordings that are passed unchanged to platformText.
struct KnownReason {
  int error;
  const char* bulgarian;
  const char* english;
};

// The causes a user can mend, in words that say what to do about them.
constexpr KnownReason kKnownReasons[] = {
    {ENOSPC, "няма свободно място на диска", "no space left on the disk"},
    {EDQUOT, "квотата на диска е изчерпана", "the disk quota is used up"},
    {EFBIG, "файлът е твърде голям за този диск", "the file is too large for this disk"},
    {EACCES, "няма разрешение за достъп (правата на файла или папката)",
     "permission denied (the rights of the file or folder)"},
    {EPERM, "операцията не е разрешена", "the operation is not permitted"},
    {EROFS, "дискът е само за четене", "the disk is read-only"},
    {ENOENT, "няма такъв файл или папка", "no such file or folder"},
    {ENOTDIR, "част от пътя не е папка", "a part of the path is not a folder"},
    {EISDIR, "това е папка, а не файл", "it is a folder, not a file"},
    {ENAMETOOLONG, "името е твърде дълго за системата", "the name is too long for the system"},
    {EIO, "грешка при четене или запис на диска (дискът може да е повреден)",
     "input/output error (the disk may be damaged)"},
    {ENOMEM, "няма достатъчно памет", "not enough memory"},
};

}  // namespace

QString systemErrorText(int error) {
  // The table has no duplicate errno values, so the order of the search does not change the
  // result.
  for (const KnownReason& reason : kKnownReasons) {
    if (reason.error == error) return platformText(reason.bulgarian, reason.english);
  }
  // Values outside the table, including ones the C library itself does not know, get strerror's
  // text in the system's language rather than the interface language.
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace zeph::platform
