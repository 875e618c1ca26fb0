// Text from a file anybody may edit: bytes that are no UTF-8 come back as the very bytes, and a
// notice shows what would hide or turn the text around as backslash sequences.
#include "platform/core/ExactText.h"

#include <gtest/gtest.h>

using zeph::platform::decodeKeepingBytes;
using zeph::platform::encodeKeepingBytes;
using zeph::platform::holdsForeignBytes;
using zeph::platform::visibleLines;
using zeph::platform::visibleText;

TEST(ExactText, BytesComeBackExactlyAndAreShownAsTheyAre) {
  const struct {
    QByteArray bytes;
    bool foreign;
    QString shown;
  } cases[] = {
      {"Archive/Petrov ID 7.rpt", false, "Archive/Petrov ID 7.rpt"},
      {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd.rpt", false, QString::fromUtf8("Иван.rpt")},
      {"\xf0\x9f\x98\x80.rpt", false, QString::fromUtf8("\xf0\x9f\x98\x80.rpt")},     // a pair of surrogates
      {"inv\xff.rpt", true, "inv\\xff.rpt"},                                           // no lead byte
      {"\xc0\xaf", true, "\\xc0\\xaf"},                                                // overlong "/"
      {"\xed\xa0\x80", true, "\\xed\\xa0\\x80"},                                       // a surrogate
      {"\xf4\x90\x80\x80", true, "\\xf4\\x90\\x80\\x80"},                              // beyond U+10FFFF
      {"cut \xe2\x82", true, "cut \\xe2\\x82"},                                        // a cut sequence
      {"\x80\xf0\x9f\x98\x80\xbf", true, QString::fromUtf8("\\x80\xf0\x9f\x98\x80\\xbf")},  // around a pair
      {QByteArray("nul\0byte", 8), false, "nul\\x00byte"},
      {"tab\tline\n\x7f", false, "tab\\x09line\\x0a\\x7f"},
      {"\xc2\x85", false, "\\u0085"},                                                  // a C1 control
      {"\xe2\x80\xae" "cba.rpt", false, "\\u202ecba.rpt"},                             // right-to-left override
      {"\xe2\x81\xa6x\xe2\x81\xa9\xe2\x80\x8f\xd8\x9c", false, "\\u2066x\\u2069\\u200f\\u061c"},
      {"a\xe2\x80\xa8" "b\xe2\x80\xa9", false, "a\\u2028b\\u2029"},                    // line, paragraph separators
      {"\xf3\xa0\x80\x81", false, "\\U000e0001"},                                      // a format character above U+FFFF
  };
  for (const auto& [bytes, foreign, shown] : cases) {
    const QString text = decodeKeepingBytes(bytes);
    EXPECT_EQ(encodeKeepingBytes(text), bytes) << bytes.toHex().toStdString();
    EXPECT_EQ(holdsForeignBytes(text), foreign) << bytes.toHex().toStdString();
    EXPECT_EQ(visibleText(text), shown) << bytes.toHex().toStdString();
    if (!foreign) EXPECT_EQ(text, QString::fromUtf8(bytes)) << "UTF-8 reads as UTF-8: " << bytes.toHex().toStdString();
  }
}

// A text of several lines, such as kept report texts, keeps its line breaks; everything else that
// would hide or turn it around is shown as in a line.
TEST(ExactText, ATextOfSeveralLinesKeepsItsLineBreaks) {
  const struct {
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"first\nsecond\n", "first\nsecond\n"},
      {"\n\n", "\n\n"},
      {"\xe2\x80\xae" "cba\nnext", "\\u202ecba\nnext"},  // the override turns no line around
      {"inv\xff\nx", "inv\\xff\nx"},
      {"crlf\r\n", "crlf\\x0d\n"},
      {"tab\there", "tab\\x09here"},
      {"a\xe2\x80\xa8" "b", "a\\u2028b"},  // a line separator is no line break of the text
  };
  for (const auto& [bytes, shown] : cases)
    EXPECT_EQ(visibleLines(decodeKeepingBytes(bytes)), shown) << bytes.toHex().toStdString();
}
