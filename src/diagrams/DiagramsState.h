#pragma once
// Main-form members owned by the Holter diagrams, apnoea and blood-pressure analysis.
#include "diagrams/core/ApnoeaResults.h"
#include "diagrams/core/BpDiagram.h"
#include "diagrams/core/BpFile.h"
#include "diagrams/core/BreathDetector.h"
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QWidget;
class PieChart;
namespace zeph::platform {
class PaintBox;
}

struct DiagramsState {
  std::uint8_t DiagramToPrinter = 0;
  // 1 while the analysis pages print (PrintingReport; the viewer's PrinterPass while strips print).
  std::int32_t PrintingReport = 0;
  zeph::diagrams::ApnoeaSummaryRecord ApnoeaSummary;

  // The diagram frame and what the paint box redraws.
  zeph::diagrams::DiagramFrame Frame;
  zeph::diagrams::TrendKind TrendKind = zeph::diagrams::TrendKind::Pulse;
  std::int16_t So2HistogramMode = 0;
  // The graphic window the current diagram works on (1..4); its image is taken afresh at every
  // drawing, since the viewer replaces images on reloads and resampling.
  int WorkWindow = 0;
  // The trend series of the breath detection, the SO2 trend and the event diagram (the R-peak pass
  // keeps its heart-rate series itself); the series the trend diagram reads is chosen by TrendKind.
  std::vector<float> DiagramTrendSeries;
  std::vector<std::uint8_t> TrendLetters;
  float DiagramRecordMs = 0;
  // When set, keeps the texts and lines of the diagram last drawn on the main paint box (for checks).
  zeph::diagrams::DrawLog* ScreenLog = nullptr;

  // Breath detection and apnoea results.
  zeph::diagrams::BreathArrays Breaths;
  std::int32_t ApnoeaSampleCount = 0;
  float ApnoeaRate = 0;  // fs of the last summary
  zeph::diagrams::ApnoeaEventTables ApnoeaEvents;
  zeph::diagrams::ApnoeaCountTable ApnoeaCounts{};
  std::vector<std::int32_t> EventListStarts;
  QString ApnoeaSummaryText;
  std::uint8_t SaturationMin = 100, SaturationMax = 0;

  // Blood pressure.
  zeph::diagrams::BpData BpFile;
  std::uint8_t BpDataPresent = 0;
  std::uint8_t BpDiagramReady = 0;
  zeph::diagrams::BpMeasurementPositions BpMeasurementX = zeph::diagrams::EmptyBpPositions();

  // The main form's apnoea summary controls and the blood-pressure list.
  zeph::platform::PaintBox* ListBox1 = nullptr;  // the count table
  QListWidget* CheckListBox1 = nullptr;
  PieChart *Chart1 = nullptr, *Chart2 = nullptr;
  QWidget* Panel2 = nullptr;
  QScrollBar *ScrollBar1 = nullptr, *ScrollBar2 = nullptr;
  QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;
  QLabel *Label1 = nullptr, *Label7 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
  QListWidget* ListBox2 = nullptr;
  QLabel* Label11 = nullptr;

  // members reset by the study view (and used by the shell's menus)
  std::int32_t DiagramKind = 0;
  std::uint8_t ApnoeaSummaryShown = 0;
};
