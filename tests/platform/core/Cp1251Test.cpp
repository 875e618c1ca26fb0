/*
 * Checks the Windows-1251 conversions: single bytes round-trip through Unicode, known bytes map
 * both ways, and text outside the code page degrades to replacement marks.
 */
#include "platform/core/Cp1251.h"

#include <gtest/gtest.h>

using namespace zeph::platform;

TEST(Cp1251, EveryAssignedByteComesBackThroughUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 0x98) continue;  // unassigned in Windows-1251
    const QByteArray one(1, static_cast<char>(byte));
    EXPECT_EQ(toCp1251(fromCp1251(one)), one) << byte;
  }
}

TEST(Cp1251, KnownCharacters) {
  const struct {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {{0x41, u'A'},    {0xC0, u'А'},    {0xDF, u'Я'},    {0xE0, u'а'}, {0xFF, u'я'}, {0xA8, u'Ё'},
               {0xB8, u'ё'},    {0xB9, u'№'},    {0x88, u'€'},    {0xA0, 0x00A0}, {0x96, u'–'}, {0xAB, u'«'},
               {0xB2, u'І'},    {0x80, u'Ђ'}};
  // Each case must hold in both directions, so cp1251ToChar and toCp1251 agree on the byte.
  for (const auto& c : cases) {
    EXPECT_EQ(cp1251ToChar(c.byte), QChar(c.unicode)) << int(c.byte);
    EXPECT_EQ(toCp1251(QString(QChar(c.unicode))), QByteArray(1, static_cast<char>(c.byte))) << int(c.byte);
  }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Each UTF-16 unit outside the code page becomes one '?': Ω, 中 and the emoji's two surrogate
  // units give four.
  EXPECT_EQ(toCp1251(QStringLiteral("Ω中\U0001F600x")), QByteArray("????x"));
  // The unassigned byte 0x98 decodes to U+FFFD.
  EXPECT_EQ(fromCp1251(QByteArray("\x98", 1)), QString(QChar(0xFFFD)));
  EXPECT_EQ(fromCp1251(toCp1251(QStringLiteral("Моля, отворете файл с данни!"))),
            QStringLiteral("Моля, отворете файл с данни!"));
}
