#pragma once
// What the analysis window keeps while the reviewer works on a record: the strip's view, the selected
// overview row and the last event shown, the picks on the strip and the counters of the beat edits.
// The window holds one; it outlives the records, so the strip's decimation stays from one to the next.
#include <QPoint>

#include <array>
#include <cstdint>

namespace zeph::ecganalysis {

// One pick on the strip: the samples Start < s < End are highlighted, End is exclusive.
struct SelectionSpan {
  std::int32_t Start = 0;
  std::int32_t End = 0;
  std::uint8_t Channel = 0;  // 1 upper trace, 2 lower trace
};

inline constexpr int kMaxSelectionSpans = 50;
inline constexpr int kSearchPatternLength = 54;
inline constexpr std::int32_t kStripScrollMin = 10;  // the strip's scroll bar never goes below this
inline constexpr std::uint8_t kMaxDecimation = 5;

// The strip's window on the record: `Width` columns of `Decimation` samples from `Position`.
struct StripView {
  std::int32_t Position = kStripScrollMin;
  std::uint16_t Width = 0;       // StripWidth: the strip's plot width in pixels, one column each
  std::uint8_t Decimation = 1;   // StripDecimation: samples per column, 1..5
  std::int32_t Samples() const { return static_cast<std::int32_t>(Width) * Decimation; }
};

struct ReviewState {
  // --- strip ---------------------------------------------------------------------------------------
  StripView Strip;
  std::int32_t ScrollMax = kStripScrollMin;  // ScrollBar1.Max: record length - Decimation x Width

  // --- overview rows -------------------------------------------------------------------------------
  bool RowDensityReady = false;     // set by the first load or analysis of a record
  std::uint8_t SelectedRow = 0;
  std::uint8_t SelectedRowKey = 67;
  bool RowIsEpisode = false;        // the playback brackets stand a tenth of the strip from the left
  bool PrintMarkMode = false;       // row 20 steps through print marks (key 49) instead of found beats
  std::int32_t EventOffset = 0;     // samples from the strip's left edge to the event last shown
  std::int32_t PageAnchor = 0;
  std::int32_t RowCursorPos = 0;    // strip position of the cursor drawn on the rows
  std::uint8_t LastExtremeCode = 0;
  bool EventPlayOn = false;
  bool EventPlayForward = true;

  // --- VES-group stepping --------------------------------------------------------------------------
  bool VesGroupStepping = false;
  std::int16_t SelectedVesGroup = 0;
  std::int32_t VesStepPos = 0;
  std::int16_t VesStepNumber = 0;
  bool VesLastStepForward = true;

  // --- picks on the strip --------------------------------------------------------------------------
  std::array<SelectionSpan, kMaxSelectionSpans> SelectionSpans{};
  std::uint8_t SelectionCount = 0;
  std::uint8_t SelectedChannel = 0;
  std::uint8_t TemplateChannel = 0;
  std::uint8_t SelectedBeatCode = 0;    // the code the picked beat had; 0 for a free sample
  std::uint8_t SelectedFreeByte = 0;    // what a picked free sample held before the pick
  std::uint16_t SelectedBeatColumn = 0;
  std::int32_t ZoneStart = 0, ZoneEnd = 0;
  std::int32_t ArtefactSpanStart = 0, ArtefactSpanEnd = 0;
  bool ArtefactItemEnabled = false;     // "Артефакт": exactly two picks in view
  bool SearchEnabled = false;           // "Търсене " and its three menu items

  // --- one-shot flags of the next annotation pass --------------------------------------------------
  bool ArtefactWarning = false;
  bool GotoMarkPending = false;
  bool PageJumpMark = false;

  // --- measuring -----------------------------------------------------------------------------------
  bool MeasureMode = false;
  std::uint8_t CaliperKind = 1;  // 1 time, 2 amplitude, 3 both
  std::array<QPoint, 4> CaliperPoints{};

  // --- beat edits ----------------------------------------------------------------------------------
  std::uint8_t EditsSinceSave = 0;
  bool BackupCurrent = false;  // BackupMarkStream equals MarkStream since the last edit
  std::array<std::uint8_t, kSearchPatternLength> SearchPattern{};

  void ClearSelection() {
    SelectionSpans = {};
    SelectionCount = 0;
  }
  // The review of a newly shown record: the strip takes the plot's width and goes to the start, the
  // scroll bar's range follows the record's length, the rows may show their density.
  void Start(std::int64_t length, int plotWidth);
  // The scroll bar's maximum for the current decimation: the last full strip.
  void UpdateScrollMax(std::int64_t length);
};

}  // namespace zeph::ecganalysis
