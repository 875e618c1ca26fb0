#pragma once
// Editing whole stretches of the record: a zone (dragged on the page view or spanned by two picks)
// reclassified, emptied or made an artefact zone, and the bulk deletions of the analysis window.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zeph::ecganalysis {

// Gives every beat of [start, end) the class `code` (33, 67, 98, 164) or deletes it (0), then
// rebuilds the SVES split of the zone, the ectopic series and the heart-rate records. A zone whose
// bounds are both 0 is no zone: false, nothing changed. The start first snaps back to a beat up to
// 4W samples before it. A beat's print mark, chosen-strip marker and artefact zone stay with it; a
// beat that opens an artefact zone is not deleted; a deleted beat's chosen strip is dropped from the
// table of chosen strips through `dropChosenStrip`.
bool ReclassifyZone(AnalysisEngine& engine, std::int32_t start, std::int32_t end, std::uint8_t code,
                    const std::function<void(std::int32_t)>& dropChosenStrip = {});

struct ArtefactZoneMark {
  bool marked = false;       // false without a span (both bounds 0): nothing changed
  std::int64_t anchor = 0;   // the beat (or the first sample below W) the zone starts at
  std::uint16_t seconds = 0;
};

// Makes [start, end) an artefact zone: the record 14 with the whole seconds at R + 9 of the beat at or
// before `start`, and no beat left from R + W up to `end`. The "Artefact" row is counted again from
// the marks, so a zone written over or cleared by the new one no longer counts.
ArtefactZoneMark MarkArtefactZone(AnalysisEngineState& s, std::int32_t start, std::int32_t end);

// "Изтрий всички" (F10): removes the picked beat (101) and every beat of the picked class. Without a
// picked beat code only the picked sample goes. The events are recounted; returns the beats removed.
int DeleteBeatsOfClass(AnalysisEngine& engine, std::uint8_t selectedBeatCode);
// The caption of "Изтрий всички" for the picked class; none for other codes (the caption stays).
std::optional<QString> DeleteAllCaption(std::uint8_t selectedBeatCode);

// "Изтриване на всички събития": every mark, the backup copy, the VES candidate count and all rows.
void DeleteAllEvents(AnalysisEngineState& s);
inline constexpr const char* kDeleteAllEventsQuestion = "Всички събития ще бъдат изтрити! Желаете ли да продължите?";
inline constexpr const char* kDeleteAllEventsQuestionEnglish = "All events will be deleted! Do you want to go on?";

// "Изтриване на грешно маркирани QRS": removes every SVES (and every beat of the picked class) whose
// peak-to-peak amplitude on `channel` is below 65 % of the mean of the last 20 NN amplitudes. The
// events are recounted; returns the beats removed.
int DeleteWrongQrs(AnalysisEngine& engine, int channel, std::uint8_t& selectedBeatCode);

}  // namespace zeph::ecganalysis
