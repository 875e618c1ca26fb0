// The analysis's rhythm events in the event map: where each lands, how the navigator's classes then
// count them, and that storing them again replaces what was stored before.
#include "eventreview/core/AnalysisEvents.h"
#include "eventreview/core/EventCodes.h"
#include "eventreview/core/EventStrip.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::eventreview;
using zeph::ecganalysis::RhythmEvent;
using Kind = zeph::ecganalysis::RhythmEventKind;

namespace {

// Returns the tick count DrawStripTicks reports for the class over a view whose GR1 length is the
// whole map. It draws onto a null canvas, so only the count matters.
std::int32_t Count(const std::vector<std::uint8_t>& map, const QString& className) {
  StripView view;
  view.marks = map;
  view.gr1Size = static_cast<std::int64_t>(map.size());
  return DrawStripTicks(nullptr, view, *StripClass(className, 1));
}

}  // namespace

// Each event is expected to walk back from its beat to the first free byte. The three events at
// 1000 find the beat at 1003 and fill 1002, 1001 and 1000 in order, and a beat exactly at R pushes
// its event to 4999.
TEST(AnalysisEvents, EachEventLandsOnAFreeByteBeforeItsBeat) {
  std::vector<std::uint8_t> map(20000, kNone);
  map[1003] = kNn;                       // the map's beat three samples after the analysis's R
  map[5000] = kVes;                      // exactly at R
  map[9000] = kNn | kPrintMark;          // a print-marked beat is a beat too
  StoreAnalysisEvents(map, std::vector<RhythmEvent>{{1000, Kind::Pause},
                                                    {1000, Kind::MaxHr},
                                                    {1000, Kind::MaxSinusHr},
                                                    {5000, Kind::VCouplet},
                                                    {9000, Kind::Bradycardia},
                                                    {15000, Kind::Tachycardia},  // no beat in reach
                                                    {25000, Kind::Pause}});      // beyond the map
  EXPECT_EQ(map[1002], kPause);
  EXPECT_EQ(map[1001], kMaxHr | kPrintMark) << "an extreme value is print-marked";
  EXPECT_EQ(map[1000], kMaxSinusHr | kPrintMark);
  EXPECT_EQ(map[1003], kNn) << "the beat keeps its byte";
  EXPECT_EQ(map[4999], kVesCouplet);
  EXPECT_EQ(map[8999], kSinusBradycardia);
  // With no beat in reach, the event is stored at its own sample.
  EXPECT_EQ(map[15000], kSinusTachycardia);
  // Three beats and six stored events take nine bytes; the event at 25000 lies past the 20000-byte
  // map and is dropped.
  EXPECT_EQ(std::count(map.begin(), map.end(), kNone), 20000 - 3 - 7 + 1) << "one event left out";
}

TEST(AnalysisEvents, TheNavigatorsClassesCountThem) {
  std::vector<std::uint8_t> map(40000, kNone);
  std::vector<RhythmEvent> events;
  const std::pair<Kind, const char*> classes[] = {
      {Kind::Pause, "Pause"},           {Kind::Tachycardia, "Sin tachicardia"}, {Kind::Bradycardia, "Sin brad."},
      {Kind::VBigeminy, "VES-bigem."},  {Kind::VTrigeminy, "VES-trigem."},      {Kind::VQuadrigeminy, "VES-quadr."},
      {Kind::VTachycardia, "VES-tachicardia"}, {Kind::VCouplet, "VES-couplet"}, {Kind::VTriplet, "VES-triplet"},
  };
  // Nine classes each get one beat, at 1000 through 9000, carrying their event, so each count is
  // expected to be exactly one.
  for (std::size_t k = 0; k < std::size(classes); ++k) {
    map[1000 + 1000 * k] = kNn;
    events.push_back({static_cast<std::int64_t>(1000 + 1000 * k), classes[k].first});
  }
  events.push_back({39000, Kind::Pause});  // in the last 10000 samples: stored, never counted
  events.push_back({20000, Kind::MinHr});
  StoreAnalysisEvents(map, events);
  for (const auto& [kind, name] : classes) EXPECT_EQ(Count(map, name), 1) << name;
  EXPECT_EQ(Count(map, "Print"), 1) << "the extreme value counts under Print";
  // The Pause at 39000 lies in the last 10000 of the 40000 samples. It is stored next to the
  // counted Pause but never counted.
  EXPECT_EQ(std::count(map.begin(), map.end(), kPause), 2);
}

TEST(AnalysisEvents, StoringAgainReplacesWhatWasStored) {
  std::vector<std::uint8_t> map(5000, kNone);
  map[1000] = kNn;
  map[2000] = kSves;
  map[3000] = kArtefact;
  StoreAnalysisEvents(map, std::vector<RhythmEvent>{{1000, Kind::Pause}, {2000, Kind::MinRr}, {3000, Kind::VTriplet}});
  // The second call is expected to clear all three events of the first call. It then places its
  // Pause on the free byte before the artefact at 3000.
  StoreAnalysisEvents(map, std::vector<RhythmEvent>{{3000, Kind::Pause}});
  std::vector<std::uint8_t> expected(5000, kNone);
  expected[1000] = kNn;
  expected[2000] = kSves;
  expected[3000] = kArtefact;
  expected[2999] = kPause;
  EXPECT_EQ(map, expected) << "the beats stay, the events are those of the last call";
}
