/*
 * Checks the 32-byte stage settings. decodeStageConfig falls back to the whole default StageConfig
 * when the bytes are short or any minute count is out of range, and keeps settings that are in
 * range. encodeStageConfig writes the same layout back, and loadStageConfig and saveStageConfig
 * carry it through INI_PRG.ini in a program folder.
 */
#include "online/stress/StageConfig.h"

#include "support/core/ProgramFolder.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace zeph::online;

namespace {

// Lays out a settings file: stage minutes at byte 0, test minutes at byte 4 and the six flags at
// bytes 8 to 31, each a little-endian 32-bit integer.
QByteArray configBytes(std::int32_t stageMinutes, std::int32_t testMinutes, std::array<std::int32_t, 6> flags) {
  QByteArray bytes(32, '\0');
  qToLittleEndian<std::int32_t>(stageMinutes, bytes.data());
  qToLittleEndian<std::int32_t>(testMinutes, bytes.data() + 4);
  for (int i = 0; i < 6; ++i) qToLittleEndian<std::int32_t>(flags[static_cast<std::size_t>(i)], bytes.data() + 8 + 4 * i);
  return bytes;
}

}  // namespace

TEST(StageConfig, UnusableFilesGiveTheDefaults) {
  const StageConfig defaults;
  EXPECT_EQ(defaults.stageMinutes, 2);
  EXPECT_EQ(defaults.testMinutes, 15);
  EXPECT_EQ(defaults.stageFlags, (std::array<std::int32_t, 6>{1, 0, 1, 0, 0, 1}));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"31 bytes", configBytes(3, 10, {1, 1, 1, 1, 1, 1}).left(31)},
      {"stage minutes 0", configBytes(0, 10, {1, 1, 1, 1, 1, 1})},
      {"stage minutes 6", configBytes(6, 10, {1, 1, 1, 1, 1, 1})},
      {"test minutes 0", configBytes(3, 0, {1, 1, 1, 1, 1, 1})},
      {"test minutes 4", configBytes(3, 4, {1, 1, 1, 1, 1, 1})},
      {"test minutes 16", configBytes(3, 16, {1, 1, 1, 1, 1, 1})},
      {"negative", configBytes(-1, -5, {1, 1, 1, 1, 1, 1})},
  };
  // One bad field rejects the whole file, so each case must equal every default, even where its
  // other fields were valid.
  for (const auto& c : cases) EXPECT_EQ(decodeStageConfig(c.bytes), defaults) << c.what;
}

TEST(StageConfig, SettingsInRangeAreKept) {
  // Bytes after the first 32 are ignored, and the flag 7 is read back as 1.
  const StageConfig read = decodeStageConfig(configBytes(5, 5, {0, 1, 0, 7, 0, 1}) + "trailing");
  EXPECT_EQ(read.stageMinutes, 5);
  EXPECT_EQ(read.testMinutes, 5);
  EXPECT_EQ(read.stageFlags, (std::array<std::int32_t, 6>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(encodeStageConfig(read), configBytes(5, 5, {0, 1, 0, 1, 0, 1}));
}

TEST(StageConfig, TheFileIsWrittenWholeAndReadBack) {
  zeph::test::ProgramFolder folder;
  EXPECT_EQ(loadStageConfig(folder.path()), StageConfig{});
  StageConfig config;
  config.stageMinutes = 1;
  config.testMinutes = 5;
  config.stageFlags = {1, 1, 1, 1, 1, 1};
  ASSERT_TRUE(saveStageConfig(folder.path(), config));
  EXPECT_EQ(folder.read("INI_PRG.ini").size(), 32);
  EXPECT_EQ(loadStageConfig(folder.path()), config);
}
