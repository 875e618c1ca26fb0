#pragma once
// VES shape groups: the ventricular extrasystoles of the record sorted into groups of like slope
// profile on channel 2. Each grouped VES carries its group number in an event record 87 at R + 5;
// the table keeps each group's picture (the first member's samples), its member count and its first
// member. Groups of fewer than three members are dissolved into one rest group.
#include "ecganalysis/engine/AnalysisEngineState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zeph::ecganalysis {

inline constexpr int kVesPatternSlots = 160;
inline constexpr std::uint8_t kVesGroupCode = 87;
inline constexpr std::uint16_t kDissolvedGroup = 65535;
inline constexpr int kMinimumGroupMembers = 3;
// The band a candidate's scaled slope profile must lie in, as a percentage of the seed's slope peak.
// At 100 % the band always holds a candidate whose profile is not flat, so every such candidate in
// the scan joins the seed's group.
inline constexpr int kSeedTolerancePercent = 100;
// Samples between two candidates examined in one pass: a candidate is followed by 160 skipped samples.
inline constexpr int kCandidateSkip = 161;

struct VesPattern {
  std::array<std::uint8_t, kTemplateLags> Channel1Template{};  // R-W .. R+W-1 in entries 0 .. 2W-1
  std::array<std::uint8_t, kTemplateLags> Channel2Template{};
  std::int32_t MemberCount = 0;
  std::int32_t FirstMember = 0;
};

struct VesGroups {
  std::array<VesPattern, kVesPatternSlots> VesPatterns{};
  std::int32_t UngroupedVesCount = 0;  // VES of dissolved groups: the rest group's members
  bool TooMany = false;                // the table filled up before every VES had been a seed

  // Slots in use: the index of the first slot with no members.
  int GroupCount() const;
  // The group number (slot + 1) of a slot, read from its first member's record.
  std::uint16_t NumberOfSlot(int slot) const { return static_cast<std::uint16_t>(slot + 1); }
};

// What the grouping shows while it runs.
struct GroupingReport {
  std::function<void(int maximum)> start;
  std::function<void()> step;
  std::function<void(const std::string&)> status;
  std::function<void(const std::string&)> notice;  // "Too many VES patterns !!!"
};

inline constexpr const char* kGroupingStatus = "Обработка : Групиране на камерни VES";
inline constexpr const char* kGroupingDone = "Обработка :  Завършена!";
inline constexpr const char* kTooManyVesPatterns = "Too many VES patterns !!!";

// Rebuilds every group from the VES (67) of the mark stream. The last slot is kept for the rest
// group: when every other slot holds a group and seeds remain, "Too many VES patterns !!!" is noticed
// and the remaining VES stay without a group.
void GroupVes(AnalysisEngineState& s, VesGroups& groups, const GroupingReport& report = {});

// The group number of the VES at R (its record 87 at R + 5), if it carries one.
std::optional<std::uint16_t> VesGroupOf(const AnalysisEngineState& s, std::int64_t r);

// The next member of group `number` from `start` on (forward, up to N - W) or from `start` down
// (backward, above W); none at the end.
std::optional<std::int32_t> StepVesGroup(const AnalysisEngineState& s, std::int32_t start, std::uint16_t number,
                                         bool forward);

// "VES->NN" (toNn) or "VES->Delete": every member of group `number` from `from` - W on. Returns the
// members changed; nothing happens while `from` is not above W.
int ReclassifyVesGroup(AnalysisEngineState& s, std::int32_t from, std::uint16_t number, bool toNn);

}  // namespace zeph::ecganalysis
