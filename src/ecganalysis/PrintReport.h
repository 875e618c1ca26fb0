#pragma once
// TForm6, the report form: the reviewer's name, the configuration panel that chooses the sections of
// the ECG Holter report and counts their pages, the conclusion, anamnesis and diagnosis memos, the
// grid contrast panel, "PRINT" (the report run) and "SetUp" (the analysis printouts).
#include "ecganalysis/report/GridSettings.h"
#include "ecganalysis/report/ReportGeometry.h"
#include "ecganalysis/report/ReportPlan.h"
#include "ecganalysis/report/ReportRun.h"
#include "ecganalysis/report/ReportTexts.h"
#include "shell/core/ExitNote.h"

#include <QWidget>

#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <set>

class AnalysisMainForm;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedLayout;
class QTabWidget;
class QToolButton;
namespace zeph::platform {
class PaintBox;
}

class TForm6 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm6(AnalysisMainForm& analysis, QWidget* parent = nullptr);
  ~TForm6() override;

  // The reviewer.
  QLabel* Label1 = nullptr;  // "Reviewed By:"
  QLabel* Label5 = nullptr;  // "Изследването е направено от:"
  QLineEdit* Edit1 = nullptr;

  // The configuration panel: page check boxes with their page counts, the total and the radio buttons.
  QWidget* Panel1 = nullptr;
  QLabel* Label2 = nullptr;  // "Конфигуриране на РАПОРТА"
  QLabel* Label3 = nullptr;  // labels the total
  QLabel* Label6 = nullptr;  // heads the count column
  QCheckBox *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr, *CheckBox9 = nullptr,
            *CheckBox10 = nullptr, *CheckBox11 = nullptr;
  QLabel *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr, *Panel6 = nullptr,
         *Panel8 = nullptr;
  QLabel* Panel7 = nullptr;  // total pages
  QRadioButton* RadioButton1 = nullptr;  // "Забрани всички"
  QRadioButton* RadioButton2 = nullptr;  // "Избери всички"

  // The memos and their length counter.
  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
  QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr;  // conclusion, anamnesis, diagnosis
  QLabel* Label4 = nullptr;  // "Дължина на текста"
  QLineEdit* Edit2 = nullptr;

  QPushButton* BitBtn1 = nullptr;       // "PRINT"
  QToolButton* SpeedButton3 = nullptr;  // "SetUp"
  QToolButton* SpeedButton1 = nullptr;  // "Контраст мрежа" / "Запиши настр."

  // The analysis printouts of the diagrams (hidden until a study enables them).
  QPushButton* BitBtn2 = nullptr;  // "Print"
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr;

  // The grid contrast panel inside the configuration panel.
  QWidget* Panel9 = nullptr;
  QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
  QScrollBar *ScrollBar1 = nullptr, *ScrollBar2 = nullptr, *ScrollBar3 = nullptr;
  QLineEdit *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
  QWidget* Panel10 = nullptr;
  zeph::platform::PaintBox* PaintBox1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;  // "ViewGL"

  // What the report run and the panel keep between shows.
  zeph::ecganalysis::ReportGeometry Geometry;
  zeph::ecganalysis::GridGreyLevels GridGreyLevels;
  zeph::ecganalysis::MemoLimits MemoLimits;
  zeph::ecganalysis::SectionPages SectionPageCounts;  // the pages of each section as the boxes stand
  int TotalPages = 0;
  std::array<int, 4> GridPreviewRect{};  // left, top, width and height of PaintBox1; zero until the panel opens

  // Showing and hiding (PrintReport.cpp).
  void FormShow();
  void FormHide();
  void SetupPrinterMetrics();

  // The reviewer and the three memos kept with their study (PrintReportTexts.cpp). ShowStudyTexts
  // brings the texts of the current study into the form when it holds another study's: those typed
  // for it that could not be written yet, those kept in its texts file, or empty memos and
  // `defaultReviewer`. SaveStudyTexts writes what was typed into the texts file of its study (empty
  // when nothing needed writing or it was written, else what failed; the texts then stay kept for
  // their study). PutAwayStudyTexts saves them and empties the form for the next study.
  // SaveAllStudyTexts, at the program's close, writes the form's texts and every study's kept ones:
  // for each study whose texts still cannot be written, what failed and the texts themselves.
  // Texts kept unwritten are written as soon as they can be: when their study's form opens, and
  // at the start that adopts those the exit note kept (AdoptKeptTexts, what became of each); the
  // exit note always keeps those not written yet.
  void ShowStudyTexts(const QString& defaultReviewer);
  QString SaveStudyTexts();
  void PutAwayStudyTexts();
  QStringList SaveAllStudyTexts();
  QStringList AdoptKeptTexts(const std::vector<zeph::shell::KeptTexts>& kept);
  // The study file `studyPath` is deleted: the form, when it holds that study's texts, empties and
  // hides without writing them, and the texts kept for it unwritten are dropped.
  void ForgetStudyTexts(const QString& studyPath);

  // The configuration panel and the memos (PrintReportPanel.cpp).
  void RadioButton1Click();
  void RadioButton2Click();
  void MemoChange(QPlainTextEdit* memo);
  void PageControl1Change();
  void SetMemoLimits();
  // "Min/Max sinHR; HR; RR" follows the analysis window's automatic print marks of the extreme values.
  void FollowAutoPrintMarks();

  // "PRINT" and "SetUp" (PrintReportRun.cpp); the analysis printouts (PrintReportPrintouts.cpp).
  void BitBtn1Click();
  void SpeedButton3Click();
  void BitBtn2Click();
  // The five printout boxes unticked and disabled.
  void ClearPrintoutBoxes();

  // The grid contrast panel (PrintReportGrid.cpp).
  void SpeedButton1Click();
  void ScrollBarChange(int bar);
  void PaintBox1Paint();
  void SpeedButton2Click();
  void LoadGridSettings();
  void SaveGridSettings();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct PageBox {
    QCheckBox* box;
    QLabel* count;
  };
  void BuildConfigurationPanel();
  void BuildGridPanel();
  void BuildMemos();
  void ApplyCaptions();
  int PagesOf(const QCheckBox* box) const;
  // "PRINT" prints only an analysed ECG record; the page counts follow the same rule.
  bool HasRecordToPrint() const;
  void ShowPageCounts();
  zeph::ecganalysis::ReportSections Sections() const;
  zeph::ecganalysis::ReportRecord Record() const;
  zeph::viewer::PrintSelectionTable Selections() const;
  zeph::ecganalysis::ReportRunInput RunInput() const;
  zeph::ecganalysis::ReportContext RunContext(const zeph::platform::PageMetrics& page) const;
  QString ArchiveFolder() const;
  bool IsStudyTextsPath(const QString& path) const;
  QString ClinicName() const;
  QPrinter& Printer();
  // The print dialog for the report; a PDF file chosen there has its folder kept (RememberPdfFolder).
  bool ChoosePrinter();
  // A PDF file is about to be written: its folder goes into the settings for the start-up sweep.
  void RememberPdfFolder();
  QPlainTextEdit* ActiveMemo() const;
  int MemoMaximum(const QPlainTextEdit* memo) const;

  AnalysisMainForm& analysis_;
  std::unique_ptr<QPrinter> printer_;
  std::array<PageBox, 6> pageBoxes_{};
  QStackedLayout* panelPages_ = nullptr;
  int printerDpi_ = 300;              // the resolution text sizes are measured in on the printer
  std::array<int, 3> memoLengths_{};  // the lengths the memos had after their last change
  QString textsPath_;                 // the texts file of the study the form's texts belong to
  bool textsTyped_ = false;           // the reviewer or a memo changed since they were shown or saved

  std::map<QString, zeph::ecganalysis::ReportTexts> unsavedTexts_;  // by texts file: typed, not yet written
  std::set<QString> textsKeptOff_;  // texts files that cannot be read and could not be renamed aside

  // The title of the form and of its boxes, and the captions of its texts, in the interface language.
  struct TextCaptions {
    QString reviewer, conclusion, anamnesis, diagnosis;
  };
  static QString FormTitle();
  static TextCaptions Captions();

  void SetMemoText(QPlainTextEdit* memo, const QString& text);
  QString StudyTextsPath() const;
  zeph::ecganalysis::ReportTexts FormTexts() const;
  QString WriteStudyTexts(const QString& path, const zeph::ecganalysis::ReportTexts& texts);
  void KeepUnsavedTextsInNote();
  void SetDamagedTextsAside(const QString& path, const QString& reason);
  static QString ListedTexts(const zeph::ecganalysis::ReportTexts& texts);
  static QString KeptTextsWaitFor(const QString& path);
  QString LetGoOfUnwritableTexts(const QString& path, const QString& failure);
  void TellTextsFailure(const QString& failure);
};

extern TForm6* Form6;
