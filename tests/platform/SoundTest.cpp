/*
 * Checks wavDurationMs and SoundPlayer. wavDurationMs works out a wav file's playing time from its
 * "fmt " and "data" chunks. SoundPlayer in Silent output still emits finished once when the time
 * runs out. The wav helper builds little-endian RIFF bytes, so each case can vary the rate, the
 * data length, the chunk order and the size the data chunk claims.
 */
#include "platform/SoundPlayer.h"
#include "platform/core/WavInfo.h"
#include "support/core/ProgramFolder.h"

#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace zeph::platform;

namespace {

QByteArray le32(quint32 v) {
  QByteArray b(4, 0);
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray le16(quint16 v) {
  QByteArray b(2, 0);
  qToLittleEndian(v, b.data());
  return b;
}

// An 8-bit mono wav file of `dataBytes` samples at `rate`, optionally with a chunk before "fmt ".
QByteArray wav(quint32 rate, quint32 dataBytes, bool extraChunk = false, quint32 claimedData = 0) {
  // This is a 16-byte PCM format chunk with one channel. The byte rate equals the sample rate
  // because each 8-bit mono sample is one byte; block align is 1 and bits per sample is 8.
  QByteArray fmt = "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate) + le16(1) + le16(8);
  QByteArray body = "WAVE";
  // The LIST chunk has an odd size of 3 followed by one pad byte. A parser must skip that pad to
  // land on "fmt ".
  if (extraChunk) body += "LIST" + le32(3) + "abc" + QByteArray(1, 0);
  // A nonzero claimedData replaces the size field, so the chunk can claim more bytes than follow
  // it. The samples are 128, the silent level for unsigned 8-bit audio.
  body += fmt + "data" + le32(claimedData ? claimedData : dataBytes) + QByteArray(dataBytes, char(128));
  // The RIFF size counts everything from "WAVE" on.
  return "RIFF" + le32(body.size()) + body;
}

}  // namespace

TEST(WavInfo, PlayingTimeFromTheFormatAndDataChunks) {
  const struct {
    const char* name;
    QByteArray bytes;
    std::optional<long long> ms;
  } cases[] = {
      {"one second", wav(8000, 8000), 1000},
      {"odd chunk before the format", wav(11025, 5512, true), 499},
      {"data longer than the file", wav(8000, 800, false, 1u << 30), 100},
      {"zero byte rate", wav(0, 100), std::nullopt},
      {"not RIFF", "RIFX" + wav(8000, 8).mid(4), std::nullopt},
      {"cut inside the format", wav(8000, 8).left(30), std::nullopt},
      {"empty", QByteArray(), std::nullopt},
      {"huge chunk size", "RIFF" + le32(100) + "WAVE" + "junk" + le32(0xFFFFFFF0u) + "xx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(wavDurationMs(c.bytes), c.ms) << c.name;
}

TEST(SoundPlayer, PlaysSilentlyAndStillReportsTheEnd) {
  zeph::test::ProgramFolder folder;
  folder.write("count.wav", wav(8000, 400));
  // 400 bytes at 8000 bytes/s play for 50 ms, well inside the 5 s wait.
  SoundPlayer player(SoundPlayer::Output::Silent, nullptr);
  EXPECT_TRUE(player.isSilent());
  QSignalSpy finished(&player, &SoundPlayer::finished);
  ASSERT_TRUE(player.open(folder.file("count.wav")));
  player.play();
  EXPECT_TRUE(player.isPlaying());
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(player.isPlaying());
  // A play stopped at once brings no second finished within 200 ms.
  player.play();
  player.stop();
  EXPECT_FALSE(finished.wait(200));
  EXPECT_EQ(finished.count(), 1);
  player.close();
  EXPECT_FALSE(player.isOpen());
}

TEST(SoundPlayer, AFileThatCannotBeReadIsNotOpenedAndNotPlayed) {
  zeph::test::ProgramFolder folder;
  SoundPlayer player(SoundPlayer::Output::Silent, nullptr);
  QSignalSpy finished(&player, &SoundPlayer::finished);
  EXPECT_FALSE(player.open(folder.file("missing.wav")));
  // play on a player that failed to open does nothing and emits nothing.
  player.play();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(finished.count(), 0);
}

TEST(SoundPlayer, AFileThatIsNoWavPlaysForNoTimeAndEnds) {
  zeph::test::ProgramFolder folder;
  folder.write("alarm.wav", "not a sound");
  SoundPlayer player(SoundPlayer::Output::Silent, nullptr);
  QSignalSpy finished(&player, &SoundPlayer::finished);
  ASSERT_TRUE(player.open(folder.file("alarm.wav")));
  player.play();
  // A file that is no wav still opens, plays for no time and reports its end.
  EXPECT_TRUE(finished.wait(5000));
}
