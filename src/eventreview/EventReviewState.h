#pragma once
// Main-form members owned by the ECG event map and review: the R-peak pass's results (the event map
// among them), the navigator, the event strip, the beat editing's state and GR1's controls that the
// event review fills.
#include "eventreview/core/RPeakPass.h"
#include "eventreview/core/SearchSettings.h"
#include "eventreview/core/StripRange.h"
#include "services/EventReviewService.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QScrollBar;
class QToolButton;

// GR1's search-settings panel (Panel3) as the event review builds it.
struct SearchSettingsControls {
  QToolButton* SpeedButton2 = nullptr;  // closes the panel
  QScrollBar* ScrollBar2 = nullptr;     // similarity percentage
  QLineEdit* LabeledEdit1 = nullptr;
  zeph::platform::PaintBox* Chart1 = nullptr;
  QScrollBar *SBUpLimit = nullptr, *SBDnLimit = nullptr;
  QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;
};

struct EventReviewState : zeph::eventreview::RPeakState, zeph::eventreview::StripRangeState {
  std::uint8_t NavigatorBusy = 0;

  // The event navigator: the class box in place of the speed text, the current event, the print
  // marks counted since the last "Arrow", the beats changed by the last similar-beat run.
  QComboBox* ComboBox1 = nullptr;
  QColor ClassBoxColor = Qt::black;
  std::int32_t EventPosition = 0;
  std::int32_t MarkedEventCount = 0;
  std::int32_t FoundPatternCount = 0;
  // The map holds the rhythm events of this record's analysis (stored since its last R-peak pass).
  bool AnalysisEventsStored = false;
  // The report's counts that the map's counts have replaced since the map was made, by
  // ReportService::EventMapCount.
  std::array<bool, 4> ReportCountsFromMap{};

  // The event strip: samples per strip pixel (0 until the strip was drawn) and the tick pen's colour.
  float StripScale = 0;
  QColor StripPenColor = Qt::black;

  // Beat editing: the popup's source class and the byte under the cursor, the analysis switch, the
  // search settings.
  std::uint8_t EditSourceClass = 0;
  std::uint8_t PopupBeatCode = 0;
  std::uint8_t AnalysisEnabled = 0;
  std::uint8_t SimilarityFactor = 95;
  std::uint8_t TemplateUpLimit = 15, TemplateDnLimit = 15;
  // The level differences and the template of the open search-settings panel.
  std::vector<std::uint8_t> LevelDiff;
  zeph::eventreview::LevelTemplate LevelTemplate;

  // GR1's controls and the popup's items by their names.
  zeph::services::Gr1Controls Gr1;
  std::map<QString, QAction*> PopupItems;
  SearchSettingsControls SearchPanel;
};
