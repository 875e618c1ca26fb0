#pragma once
// Text from a file anybody may edit, such as a path in the exit note: read and written back byte for
// byte though it is not all UTF-8, and shown in a notice with nothing hidden or turned around.
#include <QByteArray>
#include <QString>

namespace zeph::platform {

// The bytes as UTF-8 where they are UTF-8; each byte that is not (0x80..0xFF) as the lone surrogate
// U+DC80..U+DCFF, which no UTF-8 text decodes to.
QString decodeKeepingBytes(const QByteArray& bytes);
// The very bytes decodeKeepingBytes read `text` from; text from elsewhere as UTF-8.
QByteArray encodeKeepingBytes(const QString& text);
// Whether `text` holds a byte that was no UTF-8 (decodeKeepingBytes): the system knows the name by
// those bytes, which Qt's file names cannot spell.
bool holdsForeignBytes(const QString& text);

// `text` as a notice shows it: control characters, invisible format characters (the direction
// controls U+202A..U+202E and U+2066..U+2069 among them), line and paragraph separators as "\xNN"
// below 0x80 and "\uNNNN" (or "\UNNNNNNNN") above, and the bytes that were no UTF-8 as "\xNN".
QString visibleText(const QString& text);
// `text` of several lines as visibleText shows it, each line break ("\n") kept as a line break.
QString visibleLines(const QString& text);

}  // namespace zeph::platform
