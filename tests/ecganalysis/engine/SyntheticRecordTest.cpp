// The whole analysis on a synthetic ten-minute record whose beats are known.
#include "EngineTestSupport.h"
#include "ecganalysis/engine/SyntheticRecordFixture.h"
#include "support/core/ProgramFolder.h"

#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>

namespace zeph::ecganalysis::test {
namespace {

// Progress records what the analysis reports through AnalysisProgress: the maximum given to Start,
// the number of Step calls and every status text in order. The test can then check the counts and
// that the last text is kDone.
struct Progress : AnalysisProgress {
  int maximum = 0, steps = 0;
  std::vector<std::string> texts;
  void Start(int m) override { maximum = m; }
  void Step() override { ++steps; }
  void Status(const std::string& t) override { texts.push_back(t); }
};

// ExpectKnownBeats opens the record that MakeRecord builds, with the same pacemaker setting and a
// row width of 100, and runs the analysis once. It then checks the beats against the record's own
// list: each beat's code, the fill around it, the total beat count, that no candidate marks are
// left, and the event row counts.
void ExpectKnownBeats(bool paced) {
  const auto rec = MakeRecord(paced);
  EngineFixture f(100, paced);
  RecordOptions options;
  options.pacemakerPatient = paced;
  options.rowWidth = 100;
  options.densityColumns = 200;
  ASSERT_TRUE(f.engine.OpenFromBuffers(rec.ch1, rec.ch2, options).ok);
  Progress progress;
  f.engine.RunAnalysis(&progress);
  const auto& s = f.state;
  const int w = s.W();

  // A pacemaker patient reports a maximum of 15 and 13 steps; any other patient reports 13 and 10.
  EXPECT_EQ(progress.maximum, paced ? 15 : 13);
  EXPECT_EQ(progress.steps, paced ? 13 : 10);
  EXPECT_EQ(progress.texts.back(), status::kDone);
  EXPECT_EQ(s.BackupMarkStream, s.MarkStream);

  // expectedCount tallies the record's beats per Kind, for the row counts compared at the end.
  std::map<Kind, int> expectedCount;
  for (const auto& beat : rec.beats) {
    ++expectedCount[beat.kind];
    SCOPED_TRACE(beat.r);
    switch (beat.kind) {
      case Kind::Nn: EXPECT_EQ(s.MarkStream[beat.r], kCodeNn); break;
      case Kind::Sves: EXPECT_EQ(s.MarkStream[beat.r], kCodeSves); break;
      case Kind::Paced: EXPECT_EQ(s.MarkStream[beat.r], kCodePm); break;
      // A VES beat's code is accepted one sample before or one sample after its R position, not on
      // it.
      case Kind::Ves:
        EXPECT_TRUE(s.MarkStream[beat.r - 1] == kCodeVes || s.MarkStream[beat.r + 1] == kCodeVes);
        break;
    }
    // The class fill around the code; the rhythm passes' markers before the beat and records after it
    // stand inside the fill.
    std::int32_t code = beat.r;
    while (!IsBeatCode(s.MarkStream[code])) ++code;
    // The window runs from w samples before the code to one sample short of w after it. Markers
    // are allowed in only two places. Before the code, only pause to print-mark codes, and only in
    // the nine samples just ahead of it. After the code, also record values at or above
    // kRecordValueBits and VES or SVES series codes. Every other sample must equal the code with
    // only its top three bits kept (code & 0xE0).
    for (std::int32_t k = code - w; k < code + w; ++k) {
      const std::uint8_t b = s.MarkStream[k];
      const bool marker = (k >= code - 9 && k < code && b >= kPause && b <= kPrintMark) ||
                          (k > code && (b >= kRecordValueBits || (b >= kPause && b <= kPrintMark) ||
                                        IsVesSeriesCode(b) || IsSvesSeriesCode(b)));
      if (k != code && !marker) {
        ASSERT_EQ(b, s.MarkStream[code] & 0xE0) << k;
      }
    }
  }
  // The whole stream must hold exactly as many beat codes as the record has beats. No channel-1 or
  // channel-2 candidate mark may survive the analysis.
  int beats = 0;
  for (std::int32_t i = 0; i < s.N; ++i) {
    beats += IsBeatCode(s.MarkStream[i]);
    ASSERT_NE(s.MarkStream[i], kCandidateCh1) << i;
    ASSERT_NE(s.MarkStream[i], kCandidateCh2) << i;
  }
  EXPECT_EQ(beats, static_cast<int>(rec.beats.size()));
  EXPECT_EQ(s.EventRowCount[kRowSves], expectedCount[Kind::Sves]);
  EXPECT_EQ(s.EventRowCount[kRowVes], expectedCount[Kind::Ves]);
  // The PM row counts paced beats only for a pacemaker patient. Otherwise the row is named "R on
  // T" and counts zero for this record.
  EXPECT_EQ(s.EventRowCount[kRowPm], paced ? expectedCount[Kind::Paced] : 0);
  EXPECT_EQ(s.EventRowName[kRowPm], paced ? "PM beats" : "R on T");
}

TEST(SyntheticRecord, KnownBeatsGetTheirCodesFillsAndRowCounts) { ExpectKnownBeats(false); }

TEST(SyntheticRecord, PacemakerPatient) { ExpectKnownBeats(true); }

// Opening the record again in the same engine must give the same marks as the first run. This
// holds even after channel 2 was filtered with kSetPacemaker in between.
TEST(SyntheticRecord, SameRecordTwiceGivesTheSameMarks) {
  const auto rec = MakeRecord(false);
  EngineFixture f;
  RecordOptions options;
  ASSERT_TRUE(f.engine.OpenFromBuffers(rec.ch1, rec.ch2, options).ok);
  f.engine.RunAnalysis();
  // first is a copy of the stream, so the second run cannot change it.
  const auto first = f.state.MarkStream;
  // Filtering something else in between must not change the next run.
  f.engine.FilterChannel(f.state.Channel2, kSetPacemaker);
  ASSERT_TRUE(f.engine.OpenFromBuffers(rec.ch1, rec.ch2, options).ok);
  f.engine.RunAnalysis();
  EXPECT_EQ(f.state.MarkStream, first);
}

// Only a record without its whole channel header is refused; a shorter second channel is padded with
// zeros, and a record of a minute or less is analysed like any other.
TEST(RecordOpen, RefusesOnlyARecordWithoutItsHeader) {
  // Each case cuts both channels to a byte length. As the case names show, 8 bytes make the
  // header, and "one minute" is 8 + 60 × 128 = 7688 bytes.
  const auto rec = MakeRecord(false);
  struct Case {
    const char* name;
    std::size_t ch1, ch2;
    bool ok;
  } const cases[] = {
      {"shorter second channel", rec.ch1.size(), rec.ch1.size() / 2, true},
      {"empty second channel", rec.ch1.size(), 0, true},
      {"one minute at 128 per second", 8 + 7680, 8 + 7680, true},
      {"header and one sample", 9, 9, true},
      {"header only", 8, 0, true},
      {"part of a header", 7, 7, false},
      {"longer second channel", rec.ch1.size() - 100, rec.ch1.size(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    const auto result = f.engine.OpenFromBuffers({rec.ch1.begin(), rec.ch1.begin() + c.ch1},
                                                 {rec.ch2.begin(), rec.ch2.begin() + c.ch2}, RecordOptions{});
    // A refused open leaves RecordLoaded false and gives a message. An accepted one gives an empty
    // message.
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(f.state.RecordLoaded, c.ok);
    EXPECT_EQ(result.message.empty(), c.ok);
    f.engine.RunAnalysis();  // without a record: nothing happens
    // MarkStream takes channel 1's length when the open is accepted. It stays empty when the open
    // is refused, since RunAnalysis then does nothing.
    EXPECT_EQ(f.state.MarkStream.size(), c.ok ? c.ch1 : 0u);
    if (!c.ok) continue;
    // Channel2 always takes channel 1's length. Its first min(ch1, ch2) bytes copy channel 2 and
    // the rest are zeros. With the "longer second channel" case, the last 100 bytes of channel 2
    // are dropped.
    ASSERT_EQ(f.state.Channel2.size(), c.ch1);
    const std::size_t kept = std::min(c.ch1, c.ch2);
    EXPECT_TRUE(std::equal(f.state.Channel2.begin(), f.state.Channel2.begin() + kept, rec.ch2.begin()));
    EXPECT_TRUE(std::all_of(f.state.Channel2.begin() + kept, f.state.Channel2.end(), [](auto v) { return v == 0; }));
  }
}

// Short records keep every pass inside the record's buffers whatever they hold (ASan and UBSan watch
// the reads and writes).
TEST(RecordOpen, ShortRecordsRunEveryPassInsideTheirBuffers) {
  const auto rec = MakeRecord(true);
  for (bool paced : {false, true}) {
    // Each size is run as the real record's prefix and as a "saw". The saw overwrites every byte
    // after the 8-byte header with i × 37 and i × 91, truncated to a byte.
    for (std::size_t n : {8u, 9u, 34u, 51u, 120u, 161u, 321u, 700u, 2000u}) {
      for (const bool real : {false, true}) {
        SCOPED_TRACE(testing::Message() << n << (paced ? " paced" : "") << (real ? " record" : " saw"));
        std::vector<std::uint8_t> ch1(rec.ch1.begin(), rec.ch1.begin() + n), ch2(rec.ch2.begin(), rec.ch2.begin() + n);
        if (!real)
          for (std::size_t i = 8; i < n; ++i) ch1[i] = static_cast<std::uint8_t>(i * 37), ch2[i] = static_cast<std::uint8_t>(i * 91);
        EngineFixture f;
        RecordOptions options;
        options.pacemakerPatient = paced;
        ASSERT_TRUE(f.engine.OpenFromBuffers(ch1, ch2, options).ok);
        f.engine.RunAnalysis();
        // RecountEvents over the whole record, with 0 and then 1 as its last argument, must also
        // keep within the buffers.
        RecountEvents(f.engine, 0, f.state.N, 0);
        RecountEvents(f.engine, 0, f.state.N, 1);
        EXPECT_EQ(f.state.MarkStream.size(), n);
      }
    }
  }
}

// The folder needs both ECG11.dat and ECG21.dat. While only the first exists, the open fails and
// its message names ECG21.dat.
TEST(RecordOpen, ReadsTheChannelFilesOfTheWatchFolder) {
  zeph::test::ProgramFolder folder;
  const auto rec = MakeRecord(false);
  folder.write("data/watch/ECG11.dat", QByteArray(reinterpret_cast<const char*>(rec.ch1.data()), rec.ch1.size()));
  EngineFixture f;
  const std::string watch = folder.file("data/watch").toStdString();
  const auto missing = f.engine.OpenFromFolder(watch, RecordOptions{});
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("ECG21.dat"), std::string::npos);
  folder.write("data/watch/ECG21.dat", QByteArray(reinterpret_cast<const char*>(rec.ch2.data()), rec.ch2.size()));
  ASSERT_TRUE(f.engine.OpenFromFolder(watch, RecordOptions{}).ok);
  EXPECT_EQ(f.state.N, static_cast<std::int32_t>(rec.ch1.size()));
  EXPECT_EQ(f.state.RecordStartHour, 10);
  EXPECT_EQ(f.state.RecordStartMinute, 30);
  EXPECT_EQ(f.state.RecordHoursForReport, 0);
  EXPECT_EQ(f.state.RecordMinutes, 10);  // 76808 samples at 128 a second: 10 min 0 s
  EXPECT_EQ(f.state.TimeBarHours, 1);
  EXPECT_EQ(f.state.NightStartSample, f.state.N);  // 19:59 lies beyond the record
  // SamplesPerRowPixel is N / 1000 in integer division, so 76808 samples give 76.
  EXPECT_EQ(f.state.SamplesPerRowPixel, static_cast<std::uint32_t>(f.state.N / 1000));
}

}  // namespace
}  // namespace zeph::ecganalysis::test
