#include "platform/core/ExactText.h"

#include <QStringList>

namespace zeph::platform {

namespace {

// Where the lone surrogates that stand for bytes of no UTF-8 begin: U+DC00 + the byte.
constexpr char16_t kForeignByteBase = 0xDC00;

bool isForeignByteAt(const QString& text, qsizetype at) {
  const char16_t c = text[at].unicode();
  // A low surrogate right after a high one is half of a real pair, not a kept byte.
  return c >= kForeignByteBase + 0x80 && c <= kForeignByteBase + 0xFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

// The length of the UTF-8 sequence at `at`, with its code point in `code`; 0 when the bytes there are
// no UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
int utf8SequenceAt(const QByteArray& bytes, qsizetype at, char32_t& code) {
  const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the bytes is not UTF-8.
  if (at + length > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // least rejects overlong forms: C0 80 decodes to 0, below 0x80, so it gives length 0.
  const bool valid = code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return valid ? length : 0;
}

QString escapedCode(char32_t code) {
  // Below 0x80, two hex digits; up to 0xFFFF, four; otherwise eight, for example U+1F600 as
  // "\U0001f600".
  if (code < 0x80) return QString("\\x%1").arg(code, 2, 16, QChar('0'));
  if (code <= 0xFFFF) return QString("\\u%1").arg(code, 4, 16, QChar('0'));
  return QString("\\U%1").arg(code, 8, 16, QChar('0'));
}

bool isHidden(char32_t code) {
  switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    // A lone surrogate that is not a kept byte shows escaped too.
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString decodeKeepingBytes(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const int length = utf8SequenceAt(bytes, at, code);
    if (length == 0) {
      // Only the first byte of a bad sequence is kept; decoding starts again at the next byte, so
      // a valid sequence after it is still read.
      text += QChar(char16_t(kForeignByteBase + static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    text += QString::fromUcs4(&code, 1);
    at += length;
  }
  return text;
}

QByteArray encodeKeepingBytes(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  qsizetype runStart = 0;  // the text since the last foreign byte goes out as UTF-8 in one piece
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (!isForeignByteAt(text, at)) continue;
    // Everything between kept bytes is encoded in one call, so surrogate pairs within it stay
    // whole.
    bytes += QStringView(text).mid(runStart, at - runStart).toUtf8();
    bytes += static_cast<char>(text[at].unicode() - kForeignByteBase);
    runStart = at + 1;
  }
  bytes += QStringView(text).mid(runStart).toUtf8();
  return bytes;
}

bool holdsForeignBytes(const QString& text) {
  for (qsizetype at = 0; at < text.size(); ++at)
    if (isForeignByteAt(text, at)) return true;
  return false;
}

QString visibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (isForeignByteAt(text, at)) {
      shown += QString("\\x%1").arg(text[at].unicode() - kForeignByteBase, 2, 16, QChar('0'));
      continue;
    }
    // A pair is joined into one code point so its category, not that of its halves, decides
    // whether it shows.
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    shown += isHidden(code) ? escapedCode(code) : QStringView(text).mid(at, pair ? 2 : 1).toString();
    if (pair) ++at;
  }
  return shown;
}

QString visibleLines(const QString& text) {
  QStringList lines = text.split('\n');
  for (QString& line : lines) line = visibleText(line);
  return lines.join('\n');
}

}  // namespace zeph::platform
