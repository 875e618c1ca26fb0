#pragma once
// The main form's launch of the closed analysis library: the parameter block, the "ECG Holter"
// menu commands "ECG Analysis" and "PreAnalyse", and the processing-mode panel with its START. It
// builds on the analysis window's main-form code; TForm1 inherits this class.
#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/engine/AnalysisParams.h"
#include "ecganalysis/engine/ClosedLibrary.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class QToolButton;

// Panel3 of the main form: "Choose processing mode".
struct ProcessingModePanel {
  QFrame* frame = nullptr;
  QLabel* Label2 = nullptr;              // title; dragging it moves the panel
  QToolButton* SpeedButton18 = nullptr;  // close
  QRadioButton* RadioButton1 = nullptr;  // Automatic mode
  QRadioButton* RadioButton2 = nullptr;  // Manual mode
  QCheckBox* CheckBoxVESDetect = nullptr;
  QCheckBox* CheckBox1 = nullptr;        // use the VES library
  QToolButton* SpeedButton19 = nullptr;  // START
};

class ClosedLibraryLaunch : public AnalysisMainForm {
 public:
  void ConnectClosedLibraryHandlers();

  zeph::ecganalysis::AnalysisParamsStore AnalysisParams;
  std::uint8_t VesLibraryChoiceAtOpen = 0;
  std::uint8_t PanelDragging = 0;
  std::int16_t PanelDragX = 0, PanelDragY = 0;
  ProcessingModePanel Panel3;
  bool Panel3Placed = false;  // the panel has had its first place (it is shown where it last was)

  void ECGHolterAnalysis1Click();
  void ECGAnalysis2Click();
  void PreAnalyse1Click();
  void SpeedButton18Click();
  void SpeedButton19Click();
  void Label2MouseDown(int x, int y);
  void Label2MouseMove(int x, int y);
  void Label2MouseUp();

  // Fills the block from the current study, the settings and the language, and hands it to the
  // library when it is there (its absence is told in the status bar; the caller goes on).
  void HandStudyToLibrary() override;
  // Copies the reviewer, clinic, event limits and the VES library choice into the block (after the
  // limits dialog changed them).
  void LimitsToLibrary() override;
  // Sets the language, program folder and study file of the block and hands it to the library
  // (after a language switch), like HandStudyToLibrary.
  void LanguageToLibrary(int languageIndex) override;

 private:
  void BuildPanel3();
  void ShowPanel3();
  QString ArchivePath();
  // Loads the library; tells the user why when it is not there.
  bool EnsureAnalysisLibrary();
  void RunLibraryWindow();
  zeph::ecganalysis::AnalysisLibrary library_;
};
