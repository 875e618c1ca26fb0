// The report form's configuration panel: page counts of the chosen sections, the radio buttons that
// choose all or none, and the memos with their length limits and counter.
#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/PrintReport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>

#include <algorithm>

using namespace zeph::ecganalysis;

int TForm6::PagesOf(const QCheckBox* box) const {
  if (box == CheckBox10) return SectionPageCounts.results;
  if (box == CheckBox6) return SectionPageCounts.extremes;
  if (box == CheckBox8) return SectionPageCounts.rhythm;
  if (box == CheckBox9) return SectionPageCounts.overview;
  if (box == CheckBox11) return SectionPageCounts.selectedAreas;
  return SectionPageCounts.conclusion;
}

// Each ticked section shows the pages "PRINT" puts out for it with the boxes ticked now, an unticked
// one nothing. The total is what "PRINT" puts out: a page that holds strips of both the extreme
// values and the rhythm passes counts for each of the two sections but once in the total. Without an
// analysed record "PRINT" prints nothing, so every ticked section counts 0 as the total does.
bool TForm6::HasRecordToPrint() const { return analysis_.Analysis.RecordLoaded; }

void TForm6::ShowPageCounts() {
  SectionPageCounts = HasRecordToPrint() ? PrintedSectionPages(Geometry, RunInput()) : SectionPages{};
  for (const PageBox& page : pageBoxes_) {
    if (page.box->isChecked()) page.count->setText(QString::number(PagesOf(page.box)));
    else page.count->clear();
  }
  TotalPages = SectionPageCounts.total;
  Panel7->setText(QString::number(TotalPages));
}

ReportSections TForm6::Sections() const {
  return {CheckBox10->isChecked(), CheckBox6->isChecked(), CheckBox8->isChecked(),
          CheckBox9->isChecked(),  CheckBox11->isChecked(), CheckBox7->isChecked()};
}

ReportRecord TForm6::Record() const { return ReportRecordOf(analysis_.Analysis); }

void TForm6::RadioButton1Click() {
  for (QCheckBox* box : {CheckBox6, CheckBox7, CheckBox8, CheckBox10, CheckBox9, CheckBox11}) box->setChecked(false);
  ShowPageCounts();
}

void TForm6::RadioButton2Click() {
  if (CheckBox6->isEnabled()) CheckBox6->setChecked(true);
  for (QCheckBox* box : {CheckBox7, CheckBox9, CheckBox8, CheckBox10}) box->setChecked(true);
  ShowPageCounts();
}

void TForm6::FollowAutoPrintMarks() {
  if (!analysis_.Analysis.RecordLoaded) return;
  const bool marked = analysis_.Analysis.Rhythm.AutoPrintMarks;
  if (CheckBox6->isEnabled() == marked && CheckBox6->isChecked() == marked) return;
  CheckBox6->setEnabled(marked);
  CheckBox6->setChecked(marked);
}

QPlainTextEdit* TForm6::ActiveMemo() const {
  switch (PageControl1->currentIndex()) {
    case 1: return Memo2;
    case 2: return Memo3;
    default: return Memo1;
  }
}

int TForm6::MemoMaximum(const QPlainTextEdit* memo) const {
  if (memo == Memo1) return MemoLimits.conclusion;
  return memo == Memo2 ? MemoLimits.anamnesis : MemoLimits.diagnosis;
}

void TForm6::SetMemoLimits() { MemoLimits = MemoLimitsAt(printerDpi_, Geometry.PrintableWidth()); }

// A memo holds at most its maximum of characters, a line break counting as one: what is typed or
// pasted beyond it is taken back. A text that was already longer (the limit of a narrower printer)
// is kept, but it cannot grow.
void TForm6::MemoChange(QPlainTextEdit* memo) {
  const std::size_t index = memo == Memo1 ? 0 : memo == Memo2 ? 1 : 2;
  const int maximum = MemoMaximum(memo);
  const int length = static_cast<int>(memo->toPlainText().size());
  const int allowed = std::max(maximum, memoLengths_[index]);
  if (maximum > 0 && length > allowed) {
    const QSignalBlocker quiet(memo);
    QTextCursor cursor = memo->textCursor();
    const int excess = length - allowed;
    if (cursor.position() >= excess) {
      cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
    } else {
      cursor.movePosition(QTextCursor::End);
      cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
    }
    cursor.removeSelectedText();
    memo->setTextCursor(cursor);
  }
  memoLengths_[index] = static_cast<int>(memo->toPlainText().size());
  Edit2->setText(MemoCounterText(memoLengths_[index], maximum));
}

void TForm6::PageControl1Change() {
  const QPlainTextEdit* memo = ActiveMemo();
  Edit2->setText(MemoCounterText(static_cast<int>(memo->toPlainText().size()), MemoMaximum(memo)));
}
