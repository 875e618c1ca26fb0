/*
 * Converts between Windows-1251 bytes and Unicode. ASCII passes through, 0xC0..0xFF map by offset
 * onto U+0410..U+044F, and 0x80..0xBF go through kHighBlock. Encoding searches that block in
 * reverse.
 */
#include "platform/core/Cp1251.h"

#include <array>

namespace zeph::platform {
namespace {

// Unicode code points of the bytes 0x80 to 0xBF; 0x98 is unassigned.
constexpr std::array<char16_t, 64> kHighBlock = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char charToCp1251(char16_t c) {
  if (c < 0x80) return static_cast<char>(c);
  // For example, U+0415 becomes 0xC0 + 5 = 0xC5.
  if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(0xC0 + (c - 0x0410));
  for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
    // The 0xFFFD placeholder is skipped, so no character is ever encoded as byte 0x98; it falls
    // through to '?'.
    if (kHighBlock[i] == c && c != 0xFFFD) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

QChar cp1251ToChar(unsigned char byte) {
  if (byte < 0x80) return QChar(byte);
  // The inverse offset: 0xC5 gives U+0410 + 5 = U+0415.
  if (byte >= 0xC0) return QChar(char16_t(0x0410 + (byte - 0xC0)));
  return QChar(kHighBlock[byte - 0x80]);
}

QString fromCp1251(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char b : bytes) text.append(cp1251ToChar(static_cast<unsigned char>(b)));
  return text;
}

QByteArray toCp1251(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (QChar c : text) bytes.append(charToCp1251(c.unicode()));
  return bytes;
}

}  // namespace zeph::platform
