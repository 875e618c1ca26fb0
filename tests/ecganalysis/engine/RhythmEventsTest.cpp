// The rhythm events the event map takes over from an analysed record.
#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmEvents.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::MarkStreamBuilder;
using Kind = RhythmEventKind;

TEST(RhythmEvents, EveryRecordAndMarkerAtItsBeat) {
  MarkStreamBuilder b(5000);
  b.pattern("NNVNSVNNPN", 200, 300);  // beats at 200, 500, ... 2900
  WriteMarkRecord(b.span(), 200 + 5, kPause, 2);
  WriteMarkRecord(b.span(), 500 + 5, kTachycardia, 900);
  WriteMarkRecord(b.span(), 500 + 9, kBradycardia, 900);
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
      {200, Kind::Pause},       {500, Kind::Tachycardia}, {500, Kind::Bradycardia}, {800, Kind::VCouplet},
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
