// The rhythm events the event map takes over from an analysed record.
#include "EpisodeAfterZone.h"
#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmEvents.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zeph::ecganalysis;
using zeph::test::MarkStreamBuilder;
using Kind = RhythmEventKind;

TEST(RhythmEvents, EveryRecordAndMarkerAtItsBeat) {
  MarkStreamBuilder b(5000);
  b.pattern("NNVNSVNNPN", 200, 300);  // beats at 200, 500, ... 2900
  WriteMarkRecord(b.span(), 200 + 5, kPause, 2);
  WriteMarkRecord(b.span(), 500 + 5, kTachycardia, 900);
  WriteMarkRecord(b.span(), 500 + 9, kBradycardia, 900);
  b.marks[500 - 2] = kMaxRr;                          // before the episodes of its beat
  b.marks[800 + 1] = kVCouplet;                       // at a VES
  b.marks[1400 + 1] = kSCouplet;                      // at an SVES: no counterpart in the map
  b.marks[1700 + 1] = kVBigeminy;
  WriteMarkRecord(b.span(), 1700 + 5, kPause, 3);     // a pause that begins at a VES
  b.marks[2000 - 1] = kMinRr;
  b.marks[2000 - 4] = kMaxSinusRr;
  b.marks[2000 - 6] = kMaxHr;
  b.marks[2300 - 8] = kMaxSinusHr;
  WriteMarkRecord(b.span(), 2600 + 9, kArtefactZone, 4);  // not an event of the map
  const std::vector<RhythmEvent> expected = {
      {200, Kind::Pause},       {500, Kind::MaxRr},       {500, Kind::Tachycardia}, {500, Kind::Bradycardia},
      {800, Kind::VCouplet},
      {1700, Kind::VBigeminy},  {1700, Kind::Pause},      {2000, Kind::MinRr},      {2000, Kind::MaxSinusRr},
      {2000, Kind::MaxHr},      {2300, Kind::MaxSinusHr},
  };
  EXPECT_EQ(RhythmEventsOf(b.span(), b.w), expected);
}

TEST(RhythmEvents, OnlyBeatsInsideTheScanCount) {
  MarkStreamBuilder b(1000);
  b.pattern("NN", 10, 980);  // before W, and at N - W + 7
  b.marks[10 + 5] = kPause;
  b.marks[990 + 5] = kPause;
  EXPECT_TRUE(RhythmEventsOf(b.span(), b.w).empty());
}

// An episode of the heart-rate pass that began at the end of an artefact zone, where no beat stands,
// is in the map at that sample, in record order among the events of the beats: the map holds as many
// as the window's row counts.
TEST(RhythmEvents, AnEpisodeAfterAnArtefactZoneStandsAtTheZonesEnd) {
  for (bool tachycardia : {true, false}) {
    SCOPED_TRACE(tachycardia ? "tachycardia" : "bradycardia");
    MarkStreamBuilder b(6000);
    zeph::test::LayEpisodeAfterZone(b, tachycardia);
    const std::vector<RhythmEvent> events = RhythmEventsOf(b.span(), b.w);
    std::vector<RhythmEvent> episodes;
    for (const RhythmEvent& e : events) {
      if (e.kind == Kind::Tachycardia || e.kind == Kind::Bradycardia) episodes.push_back(e);
      else EXPECT_TRUE(IsBeatCode(b.marks[e.sample])) << "the other events stay at their beats";
    }
    const Kind kind = tachycardia ? Kind::Tachycardia : Kind::Bradycardia;
    EXPECT_EQ(episodes, (std::vector<RhythmEvent>{{zeph::test::kEpisodeZoneEnd, kind}}));
    EXPECT_EQ(static_cast<int>(episodes.size()), b.counts()[tachycardia ? kRowTachycardia : kRowBradycardia]);
    EXPECT_EQ(b.counts()[tachycardia ? kRowBradycardia : kRowTachycardia], 0);
    EXPECT_GT(events.size(), episodes.size()) << "the pass's extreme values";
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const RhythmEvent& x, const RhythmEvent& y) { return x.sample < y.sample; }));
  }
}
