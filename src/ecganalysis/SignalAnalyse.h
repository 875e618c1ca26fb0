#pragma once
// TSigAnalyse, the ECG analysis window: opens the two-channel record of data/watch about 100 ms after
// it is shown, runs the analysis (or loads the saved one) and lets the reviewer go through it: the
// strip with its annotations and picks, the 21 overview rows with their event steps, the time bar,
// and the class commands that correct the beats.
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/review/AnalysisKeys.h"
#include "ecganalysis/review/Calipers.h"
#include "ecganalysis/review/PageView.h"
#include "ecganalysis/review/PrintMarkMenu.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/ReviewState.h"
#include "ecganalysis/review/SearchPatternChart.h"
#include "ecganalysis/review/SimilarSearch.h"
#include "ecganalysis/review/StripAnnotations.h"
#include "ecganalysis/review/VesGroupView.h"
#include "ecganalysis/review/VesGroups.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QProgressBar;
class QScrollBar;
class QHBoxLayout;
class QVBoxLayout;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolButton;
class AnalysisMainForm;
class BarChart;
class DensityRow;
class EcgStripChart;
class ToolRows;
namespace zeph::platform {
class PaintBox;
}
namespace zeph::ecganalysis {
enum class StepDirection : std::uint8_t;
}

// One overview row: its name and count labels and its density strip.
struct EventRowControls {
  QLabel* NameLabel = nullptr;
  QLabel* CountLabel = nullptr;
  DensityRow* PaintBox = nullptr;
};

class TSigAnalyse : public QWidget {
  Q_OBJECT
 public:
  explicit TSigAnalyse(AnalysisMainForm& analysis, QWidget* parent = nullptr);
  ~TSigAnalyse() override;

  // --- tool bar ------------------------------------------------------------------------------------
  ToolRows* Panel1 = nullptr;  // the tool bar: one row, or two on a narrow window
  QProgressBar* ProgressBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel0 = nullptr;  // the run's status texts
  QLabel* StatusPanel1 = nullptr;  // "Пациент: ..."
  QToolButton* SpeedButton1 = nullptr;   // hidden: the open
  QToolButton* SpeedButton2 = nullptr;   // hidden: the review start
  QToolButton* SpeedButton23 = nullptr;  // beside the HR trend; disabled for a pacemaker patient
  QToolButton* SpeedButton6 = nullptr;   // "Доминантен sinQRS"
  QToolButton* SpeedButton7 = nullptr;   // "Търсене "
  QToolButton* SpeedButton8 = nullptr;   // "Запис": save the analysis file
  QToolButton* SpeedButton9 = nullptr;   // "Възстановяване": reload the analysis file
  QToolButton* SpeedButton19 = nullptr;  // "Скорост на записа <<-"
  QToolButton* SpeedButton20 = nullptr;  // "Скорост на записа >>+"
  QToolButton* SpeedButton21 = nullptr;  // "Разпечатване на рапорт"
  QToolButton* SpeedButton24 = nullptr;  // "Стартиране на нов анализ"
  QFrame* Panel5 = nullptr;              // "EVENT": the selected row and its two steps
  QLabel* Panel5Caption = nullptr;
  QToolButton* SpeedButton5 = nullptr;   // "View event": previous
  QToolButton* SpeedButton3 = nullptr;   // "View event": next
  QToolButton* SpeedButton25 = nullptr;  // event playback on and off
  QSpinBox* UpDown1 = nullptr;           // playback interval in ms, 5000 down to 100: up shortens it
  QTimer* Timer1 = nullptr;              // one-shot start after the window is shown
  QTimer* Timer2 = nullptr;              // event playback

  // --- strip ---------------------------------------------------------------------------------------
  EcgStripChart* Chart2 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QCheckBox* CheckBox4 = nullptr;        // "Print mark"
  QLineEdit* Edit1 = nullptr;            // hidden: the sample to go to
  QToolButton* SpeedButton4 = nullptr;   // hidden: go to the sample of Edit1
  QMenu* PopupMenu1 = nullptr;           // the strip's editing menu
  QAction *NN1 = nullptr, *VES1 = nullptr, *SVES1 = nullptr, *PM1 = nullptr, *Delete1 = nullptr;
  QAction *SearchRobust1 = nullptr, *Search1 = nullptr, *Searchprecise1 = nullptr, *ARTEFACT2 = nullptr;
  QAction* NewAnalyse1 = nullptr;        // "Възстанови" (Esc): back to the backup copy

  // --- overview rows and time bar ------------------------------------------------------------------
  QFrame* Panel4 = nullptr;
  std::array<EventRowControls, 21> EventRows{};
  QFrame* Panel2 = nullptr;
  QLabel* Label1 = nullptr;              // record length, hours ":" minutes
  QLabel* Label2 = nullptr;              // "Time"
  zeph::platform::PaintBox* PaintBox3 = nullptr;  // hour ruler
  std::array<QLabel*, 4> TimeBarImages{};         // Image1 .. Image4
  BarChart* Chart1 = nullptr;            // the selected row's histogram

  // --- dominant templates --------------------------------------------------------------------------
  QFrame* Panel9 = nullptr;
  zeph::platform::PaintBox* PaintBox4 = nullptr;  // channel 1 template picture
  zeph::platform::PaintBox* PaintBox7 = nullptr;  // channel 2 template picture

  // --- review tools: print marks, zones and measuring, search, pages, charts, VES groups -----------
  QToolButton* SpeedButton10 = nullptr;  // "Преглед на избраните за печат"
  QToolButton* SpeedButton11 = nullptr;  // "Трендове на СЧ"
  QToolButton* SpeedButton12 = nullptr;  // "Преглед по страници"
  QToolButton* SpeedButton13 = nullptr;  // "Измерване"
  QToolButton* SpeedButton14 = nullptr;  // amplitude caliper (measuring mode)
  QToolButton* SpeedButton15 = nullptr;  // time caliper (measuring mode)
  QToolButton* SpeedButton16 = nullptr;  // "Преглед на VES групи "
  QToolButton* SpeedButton17 = nullptr;  // "Хистограма на RR интервали"
  QToolButton* SpeedButton18 = nullptr;  // "Анализ на последователните интервли"
  QToolButton* SpeedButton22 = nullptr;  // "Изтриване на всички събития"
  QToolButton* SpeedButton26 = nullptr;  // "Изтриване на грешно маркирани QRS"
  QToolButton* SpeedButton28 = nullptr;  // the search goes on from where it stopped
  QToolButton* SpeedButton30 = nullptr;  // "Доминантен VES"
  QFrame* Panel8 = nullptr;              // the search's detail: SpeedButton28, Edit4 and Chart6
  QLineEdit* Edit4 = nullptr;
  zeph::platform::PaintBox* Chart6 = nullptr;  // the search pattern beside the event stepped to
  QAction *SelectforPrint1 = nullptr, *DeleteAll1 = nullptr;  // PopupMenu1: F5, F10
  QMenu* PopupMenu2 = nullptr;  // the page zone's menu
  QAction *Normal1 = nullptr, *PM2 = nullptr, *VES2 = nullptr, *Delete2 = nullptr, *Artefact1 = nullptr,
          *Cancel1 = nullptr;
  QMenu* PopupMenu3 = nullptr;  // the print-mark menu
  QAction* N1 = nullptr;        // its title "Избери за печат"
  QMenu* PopupMenu4 = nullptr;  // the VES group view's menu
  QAction *VESNN1 = nullptr, *VESDelete1 = nullptr, *VESArtefact1 = nullptr;
  QMenu* PopupMenu5 = nullptr;  // on the last row's label
  QAction* Delete3 = nullptr;
  zeph::platform::PaintBox* Chart3 = nullptr;  // the page view
  QFrame* Panel3 = nullptr;                    // its compression and page controls
  QToolButton* SpeedButton31 = nullptr;        // page view over the whole window
  QScrollBar* ScrollBar2 = nullptr;            // P, the page compression
  QScrollBar* ScrollBar3 = nullptr;            // the page number
  QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label11 = nullptr,
         *Label12 = nullptr, *Label13 = nullptr;
  zeph::platform::PaintBox* Chart4 = nullptr;  // the VES group view
  QFrame* Panel6 = nullptr;                    // the trend's lines: "Max", "Avr", "Min"
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
  QFrame* Panel7 = nullptr;
  zeph::platform::PaintBox* Chart5 = nullptr;  // RR histogram or scatter

  zeph::ecganalysis::SimilarSearch Search;
  zeph::ecganalysis::SearchPatternChart PatternChart;  // Chart6's series
  zeph::ecganalysis::PrintMarkMenu PrintMenu;
  zeph::ecganalysis::CaliperDrag Caliper;
  zeph::ecganalysis::PageView Pages;
  zeph::ecganalysis::VesGroups Groups;
  zeph::ecganalysis::VesGroupView GroupView;
  int SelectedGroup = 0;         // slot of the group picked in the view
  bool RrHistogramShown = true;  // Chart5 shows the histogram (else the scatter)
  int TrendCursorX = 0;          // the trend's cursor, pixels right of its plot's left edge; 0 none

  // What the reviewer has on screen: strip, selected row, picks, counters.
  zeph::ecganalysis::ReviewState Review;
  bool TrendShown = false;
  // Set by the VES-group view while it browses a group: finds the group's next VES in the step's
  // direction from Review.VesStepPos, centres the strip on it and captions Panel5.
  std::function<void(zeph::ecganalysis::StepDirection)> StepVesGroup;

  // --- the open and the review start (SignalAnalyse.cpp) -------------------------------------------
  void FormShow();
  void FormResize();
  void Timer1Timer();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void RunAnalysis();

  // --- dominant templates (SignalAnalyseTemplates.cpp) ---------------------------------------------
  void SpeedButton6Click();
  // Repaints both template pictures from the last built density images and templates.
  void PaintTemplates();

  // --- tool bar: strip speed and event playback (SignalAnalyseToolBar.cpp) -------------------------
  void SpeedButton19Click();
  void SpeedButton20Click();
  void SpeedButton25Click();
  void Timer2Timer();

  // --- overview rows (SignalAnalyseRows.cpp) -------------------------------------------------------
  void BindEventRows();
  void PaintEventRow(int row);
  void PaintEventRows();
  void SelectRowLabel(int row);  // Label7Click and its 20 siblings
  void SelectEventRow();
  void ShowRowHistogram(int row);
  void RowMouseDown(int x);      // PaintBox1MouseDown and its 20 siblings
  void SpeedButton3Click();
  void SpeedButton5Click();
  void DrawRowCursor();

  // --- strip (SignalAnalyseStrip.cpp) --------------------------------------------------------------
  void ScrollBar1Change();
  // What the strip's annotations are laid out in: its plot, the record and the texts' sizes.
  zeph::ecganalysis::AnnotationContext StripContext() const;
  void Chart2MouseDown(QMouseEvent* event);
  void SpeedButton4Click();

  // --- editing (SignalAnalyseEditing.cpp) ----------------------------------------------------------
  void NN1Click();
  void VES1Click();
  void SVES1Click();
  void PM1Click();
  void Delete1Click();
  void ApplyBeatClass(std::uint8_t code);
  void SpeedButton7Click();
  // Enter: the series, pauses, PM beats and heart rate of the whole record anew.
  void RecountEvents();

  // --- print marks (SignalAnalysePrintMarks.cpp) ----------------------------------------------------
  void SelectforPrint1Click();
  void PrintMarkUnMark(int tag);
  void CheckBox4Click();
  void SpeedButton10Click();
  void Delete3Click();
  zeph::ecganalysis::PrintStrips ChosenStrips();

  // --- zones, bulk deletions and measuring (SignalAnalyseZones.cpp) --------------------------------
  void ZoneClass(std::uint8_t code);  // Normal1Click, PM2Click, VES2Click, Delete2Click
  void Artefact1Click();
  void Cancel1Click();
  void ARTEFACT2Click();
  void PopupMenu1Popup();
  void DeleteAll1Click();
  void SpeedButton22Click();
  void SpeedButton26Click();
  void Label27DblClick();
  void SpeedButton13Click();

  // --- similar-beat search (SignalAnalyseSearch.cpp) -----------------------------------------------
  void Search1Click(zeph::ecganalysis::SearchMode mode);  // SearchRobust1Click, Search1Click, Searchprecise1Click
  void SpeedButton28Click();
  void PaintPatternChart();

  // --- page view (SignalAnalysePages.cpp) ------------------------------------------------------------
  void SpeedButton12Click();
  void SpeedButton31Click();
  void ScrollBar2Change();
  void ScrollBar3Change();
  void DrawPageView();
  zeph::ecganalysis::PageGeometry PageGeometryNow() const;
  // The page number of a sample (the page view then moves the strip to that page's start).
  void GoToPageOf(std::int64_t sample);

  // --- heart-rate trend, RR charts and dominant beats (SignalAnalyseCharts.cpp) --------------------
  void SpeedButton11Click();
  void Chart1Click(QPoint at);
  void SpeedButton17Click();
  void SpeedButton18Click();
  void PaintRrChart();
  void SpeedButton30Click();
  void ShowDominantPanel(int kind);

  // --- VES groups (SignalAnalyseVesGroups.cpp) -----------------------------------------------------
  void SpeedButton16Click();
  void Chart4Click(QPoint at);
  void VesGroupClass(bool toNn);  // VESNN1Click, VESDelete1Click
  void DrawVesGroupView();

  // --- the analysis file and the report (SignalAnalyseFile.cpp) ------------------------------------
  // Loaded: the study's analysis file is the record's analysis now. Missing: there is none. Damaged:
  // it does not decode whole; it was reported and kept aside, and the marks are empty.
  enum class AnalysisFileLoad { Loaded, Missing, Damaged };
  AnalysisFileLoad LoadAnalysisFile();
  // Writes the analysis file; false, with the reason in `error`, when it could not be written (the
  // file on disk then stays as it was). Without a record, a file name or a single beat there is
  // nothing to write, and that is no failure; nor is there while the file holds the analysis as it is.
  bool TrySaveAnalysisFile(QString* error);
  // The save after every tenth reclassification: a failure is told and editing goes on.
  void SaveAnalysisFile();
  // Who asks for a save that the reviewer answers when it fails: "Запис", or the window's close.
  enum class SaveAsked { ByButton, ByClose };
  // Saved (or nothing to save); Discarded: the close is to go on without saving, as the reviewer
  // chose; Unsaved: the edits stay in the window unsaved.
  enum class SaveEnd { Saved, Discarded, Unsaved };
  // Saves; where the file cannot be written, asks whether to try again (after the reviewer made room),
  // to close without saving (a close only) or to go back to the window, until one is chosen that is
  // not to try again.
  SaveEnd SaveOrAsk(SaveAsked asked);
  // "Запис": saves, and only then starts counting the edits since the save again.
  void SpeedButton8Click();
  void SpeedButton9Click();
  void NewAnalyse1Click();
  void SpeedButton24Click();
  void SpeedButton21Click();
  // False when the window is to stay open: its work could not be saved and the reviewer went back to it.
  bool FormClose();
  // The program's close is about to begin: the window, when shown, saves its work or asks as its own
  // close does. False when the reviewer went back to it. Closed without saving, the note of the close
  // names the study whose edits were lost, and the window's close then writes nothing.
  bool SaveForProgramClose();
  // The session is ending: the window, when shown, saves its work without a question and stays as it
  // is. Returns the failure and the study whose edits would be lost, for the note of the next start.
  QStringList SaveForSessionEnd();
  // Where the open record's analysis is kept; empty when no record is open or no study is named, or
  // when a damaged file under that name could not be kept aside (nothing is saved over it).
  QString AnalysisFilePath() const { return analysisFilePath_; }
  // The study file `studyPath` is deleted: when the window holds that study's analysis, it closes
  // without writing the analysis file, and the analysis in memory goes with it.
  void ForgetStudy(const QString& studyPath);
  // The pause limit in tenths of a millisecond, taken from the settings each time the window is shown.
  std::int32_t PauseThreshold = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildStrip();
  void BuildRows();
  // The rows' and the bottom charts' heights for the window's height (LowerPanelsFor).
  void SizeEventRows(const zeph::ecganalysis::LowerPanelSizes& sizes);
  void SizeBottomCharts(const zeph::ecganalysis::LowerPanelSizes& sizes);
  void BuildTimeBar();
  void BuildTemplatePanel();
  // A tool button of the review tools, in the tool bar before the progress bar.
  QToolButton* AddToolButton(const char* name, const char* text, const char* hint);
  void BuildPrintMarkTools();
  void BuildZoneTools();
  void BuildSearchTools();
  void BuildPageView();
  void BuildCharts(QVBoxLayout* layout);
  void BuildVesGroupView();
  void PlaceViews();
  void StripMouseMove(QMouseEvent* event);
  void StripMouseUp(QMouseEvent* event);
  void RunKeyCommand(zeph::ecganalysis::AnalysisCommand command);
  void RepaintAfterEdit();
  void ShowSearchResult(const zeph::ecganalysis::SearchOutcome& outcome);
  void ShowNothingToSearch(bool picked, int patternLength);
  void EndOfPages();
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void StepEvent(zeph::ecganalysis::StepDirection direction);
  void VesGroupStep(zeph::ecganalysis::StepDirection direction);
  void EndOfEvents();
  void ClassCommand(std::uint8_t code);
  void ShowNightBand();
  void PaintHourRuler();
  void SetStripPosition(std::int32_t position);
  void ClearRecordView();
  // Status panel 1: "Patient: " and the current study's patient name.
  void ShowPatientName();
  void FitOverviewToRows();
  // The rows and the bottom charts take their share of the window's height, less what the parts that
  // keep the desktop's scale take beyond theirs (FixedPartsSurplus), the strip the rest; the
  // heart-rate trend shown is drawn again at the chart's new height.
  void FitLowerPanels();
  int FixedPartsSurplus() const;
  void LoadPlayGlyph(bool running);

  AnalysisMainForm& analysis_;
  // The SVE, tachycardia and bradycardia limits as the settings hold them now: every run and recount
  // takes them, so a change made while the window is open counts at the next one.
  void TakeRateLimits();
  // Tells the reader that the analysis file is damaged and renames it beside itself.
  void SetDamagedFileAside(const zeph::ecganalysis::AnalysisFileRead& read);
  // The analysis as its file would hold it, with the chosen strips of the print selections.
  QByteArray EncodedAnalysis();
  bool openPending_ = false;
  bool recordShown_ = false;  // the open has run and found the record
  // Fixed when the record is opened, so a later change of the study name never saves one study's
  // analysis under another's name.
  QString analysisFilePath_;
  QString analysisStudyPath_;  // the study file of the open record's study, as a full path
  // The analysis file's bytes as the window last read or wrote them: an analysis that encodes to them
  // has nothing to write while its file is there. Empty for an analysis that no file holds.
  QByteArray savedAnalysis_;
  bool closeUnsaved_ = false;  // the program's close let the work go: the window's close writes nothing
  QPoint lastClick_;  // chart coordinates of the last pick on the strip
  bool showStripCursor_ = false;  // a click on the page: the next strip drawing marks its centre
  QHBoxLayout* stripRow_ = nullptr;  // the strip's scroll bar, "Print mark" and the caliper buttons
  QHBoxLayout* bottomRow_ = nullptr;  // the charts under the time bar
};

extern TSigAnalyse* SigAnalyse;

// The analysis file of a study in the Archive folder under `baseFolder`; empty without a study name.
QString AnalysisFilePathOf(const QString& baseFolder, const QString& studyFileName);
// The pacemaker flag ('Y') in the header of "ECG11.dat" of the watch folder.
bool PacemakerRecord(const QString& watchFolder);
