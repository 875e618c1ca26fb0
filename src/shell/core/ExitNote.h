#pragma once
// What the program could not do when it last closed, told when it starts again. The close may run
// with nobody to answer (the session ends, a signal) and on a full disk, so it never waits for a
// click: its failures go to the log and into the note "zeph-exit.txt" of the working folder, which
// the next start shows as a notice.
//
// The note keeps a fixed size and is rewritten in place, unlike every other file of the program: a
// disk that filled up during the session still takes it, since no new space is needed. Only the
// first start in a folder has to find room for it. A note that is not a file of its own (a symbolic
// link, or a file with another name elsewhere) is never written in place or read: it is replaced, as
// is a note of another size (made by hand).
//
// Besides the lines told once, the note keeps the report texts that could not be written for their
// study, as their file is stored, until the program writes them there: a full disk never loses them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace zeph::shell {

inline constexpr char kExitNoteFile[] = "zeph-exit.txt";
inline constexpr int kExitNoteSize = 16384;

// Texts kept for a study that could not be written: the file they belong in (as the note holds it,
// byte for byte: platform/core/ExactText.h) and its whole content.
struct KeptTexts {
  QString path;
  QByteArray content;
  bool operator==(const KeptTexts&) const = default;
};

// Writes the kept texts and the lines over the note: each kept texts whole while they fit (they come
// first), then whole lines as long as they fit, then a line that says how many more the log holds (a
// first line longer than the note is cut). The kept texts that do not fit go into `keptLeftOut` when
// given: the caller puts them into the log. False when no note could be kept.
bool keepExitNote(const QString& baseFolder, const QStringList& lines, const std::vector<KeptTexts>& kept = {},
                  std::vector<KeptTexts>* keptLeftOut = nullptr);

// Why a note of the program's own could not be read whole: it is then left as it is.
struct ExitNoteUnread {
  int error = 0;          // the system's error (errno); 0 when the note ended before the size it had
  qint64 bytesRead = -1;  // how far the read came; -1 when the note could not be opened
  qint64 size = 0;        // the note's size when it was opened
  bool operator==(const ExitNoteUnread&) const = default;
};

// The system calls that read the note, a seam through which tests make the open or the read fail.
struct ExitNoteReading {
  std::function<int(const char* path)> open;                    // a descriptor; -1 with errno set
  std::function<ssize_t(int fd, void* into, std::size_t size)> read;  // as read(2), errno set on -1
};
ExitNoteReading systemNoteReading();

// The lines kept at the last close (none when it went well), with what would hide or turn their text
// around shown as backslash sequences, and its kept texts into `kept` when given, those the note has
// no room for also into `keptLeftOut` (a note made longer by hand): the caller puts them into the log.
// The note is read whole, however long; the zero bytes that pad it are no part of it. It is then
// cleared of its lines but keeps its texts, and is made with its full size where it is missing or of
// another size, ready for the next close. A note of its own that cannot be opened or read to its end,
// or a folder under its name, is left as it is, byte for byte, and nothing is taken from it: `unread`,
// when given, says why (and is cleared when the note was read or was none of its own).
QStringList takeExitNote(const QString& baseFolder, std::vector<KeptTexts>* kept = nullptr,
                         std::vector<KeptTexts>* keptLeftOut = nullptr,
                         std::optional<ExitNoteUnread>* unread = nullptr,
                         const ExitNoteReading& reading = systemNoteReading());

// What the start tells of a note it could not read, in the interface language: the note's path and
// the reason, and that the program leaves it as it is.
QString exitNoteUnreadText(const QString& baseFolder, const ExitNoteUnread& unread);

}  // namespace zeph::shell
