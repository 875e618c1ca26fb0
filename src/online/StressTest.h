#pragma once
// TStressTestForm: the stress-test browser. It lists the saved tests of the stress-test table, shows
// the chosen test's patient data, maximal values, times, trend charts and ECG from its own copy of the
// record, keeps three notes per test, finds a test by patient name, deletes a test with its file, and
// prints or previews the test's summary.
#include "online/stress/StressRecord.h"
#include "online/stress/StressSummary.h"
#include "online/stress/StressTable.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OnlineMainForm;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QSqlQueryModel;
class QTableView;
class QToolButton;
class TStressChart;

class TStressTestForm : public QWidget {
  Q_OBJECT
 public:
  explicit TStressTestForm(OnlineMainForm& online, QWidget* parent = nullptr);
  ~TStressTestForm() override;

  QTableView* DBGrid1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // name search
  QPlainTextEdit* DBMemo1 = nullptr;  // PatMed
  QPlainTextEdit* DBMemo2 = nullptr;  // PatReason
  QPlainTextEdit* DBMemo3 = nullptr;  // PatDia
  TStressChart *Chart1 = nullptr, *Chart2 = nullptr, *Chart3 = nullptr, *Chart4 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // print
  QToolButton* ToolButton5 = nullptr;  // delete
  QToolButton* ToolButton6 = nullptr;  // preview
  QAction* DeleteRecord1 = nullptr;
  // Every label of the form by its name ("Label25", ...).
  QLabel* label(const char* name) const;

  // The table (opened, and made when missing, at first use); nullptr when it cannot be opened, which
  // the user was told.
  zeph::online::StressTable* table();
  // Appends the row of a saved test; false when the table failed, which the user was told.
  bool AppendStressRecord(const zeph::online::StressRow& row);
  // The record shown: the form's own copy, never the running test's.
  const zeph::online::StressRecord& record() const { return record_; }
  bool recordShown() const { return recordShown_; }
  // The DBRec of the grid's current row.
  std::optional<int> CurrentRecord() const;

  void FormShow();
  void OpenStressQuery();
  void DBGrid1CellClick();
  void Chart1MouseDown(double second);
  void Edit1Change();
  void Edit1DblClick();
  void DeleteRecord1Click();
  void ToolButton6Click();
  void ToolButton1Click();
  // The patient's labels are hidden while an on-line run starts.
  void HidePatientLabels();
  // The summary of the record shown with its notes, as printed.
  zeph::online::StressSummary Summary();
  // Shows the preview dialog; replaced by tests, which cannot wait for a modal window.
  std::function<void(QPrinter& printer)> RunPreview;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  QWidget* BuildInfoPanels();
  QWidget* BuildLowerPanel();
  void SetCaptions();
  void ResetValues();
  void selectPosition(int position);
  bool LoadStressRecord(const QString& patFile);
  void ShowRecord();
  void ShowEcg(int from, int end);
  void ShowEmptyCharts();
  void saveNotes();
  void loadNotes();
  void TellTableFailure(zeph::online::StressTable::OpenResult result);
  // Reads the current row's record again before it is printed; false (and said) when it is gone.
  bool ReloadShownRecord();
  bool PrintTo(QPrinter& printer);
  // Prints on `printer`; a failure is told.
  void PrintOn(QPrinter& printer);
  void PreviewSummary(QPrinter& printer);
  // Writes the summary as a PDF at `path` (whole or not at all); a failure is told.
  void PrintToPdf(const QString& path);

  OnlineMainForm& online_;
  std::unique_ptr<zeph::online::StressTable> table_;
  QSqlQueryModel* model_ = nullptr;
  QHash<QString, QLabel*> labels_;
  zeph::online::StressRecord record_;
  bool recordShown_ = false;
  std::optional<int> shownRow_;  // the DBRec whose record is shown
  std::optional<int> notesRecord_;
  bool notesModified_ = false;
};

extern TStressTestForm* StressTestForm;
