#pragma once
// The class commands of the strip: every picked beat (101) and every beat found by the similarity
// search (134) becomes NN, VES, SVES or PM, or is deleted. The edit counts towards the automatic
// save (every tenth) and the full recount (every twentieth).
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/review/ReviewState.h"

#include <cstdint>
#include <functional>

namespace zeph::ecganalysis {

inline constexpr std::uint8_t kEditsPerSave = 10;
inline constexpr std::uint8_t kEditsPerRecount = 20;

// What an edit asks of the window besides the marks; a hook left empty is skipped.
struct BeatEditHooks {
  std::function<void()> saveAnalysisFile;
  std::function<void()> recountEvents;  // RecountEvents(0, record length, 0)
  // While a VES group is browsed: regroup the VES and find the group's VES from `from` again.
  std::function<std::int32_t(std::int32_t from)> regroupVes;
  // A deleted beat's strip chosen for printing leaves the table of chosen strips.
  std::function<void(std::int32_t start)> dropChosenStrip;
};

struct BeatEditResult {
  int changedBeats = 0;
  bool saved = false;
  bool recounted = false;
};

// The class fill written around a beat of the code (0 for a deletion).
std::uint8_t FillOfCode(std::uint8_t code);

// Applies `code` (33, 67, 98, 164, or 0 to delete) to every picked and found beat. A reclassified
// beat keeps its print mark, its chosen-strip marker and, when it was picked, the artefact zone it
// opens; a deleted beat takes its print mark and its zone with it.
BeatEditResult ApplyBeatClass(AnalysisEngineState& s, ReviewState& r, std::uint8_t code, const BeatEditHooks& hooks);

}  // namespace zeph::ecganalysis
