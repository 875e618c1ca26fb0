// The report form's "PRINT": the ECG Holter report of the analysed record onto the printer chosen in
// the print dialog (a printer, one job a page, or one PDF file); and "SetUp", which sets the printer
// up for the analysis printouts.
#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/PrintReport.h"
#include "platform/Dialogs.h"
#include "platform/PrinterPageSink.h"
#include "platform/core/Clock.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/DateTexts.h"
#include "shell/core/Language.h"
#include "shell/core/SettingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>

using namespace zeph::ecganalysis;

// The table is value-initialised and only slots 1 through PrintSelectionSlots are copied from the
// viewer, so slot 0 keeps its initial value.
zeph::viewer::PrintSelectionTable TForm6::Selections() const {
  zeph::viewer::PrintSelectionTable table{};
  for (int slot = 1; slot <= zeph::viewer::PrintSelectionSlots; ++slot) table[slot] = analysis_.viewer().printSelection(slot);
  return table;
}

// The clinic's name as "Config.TXT" holds it now; only that name is read, so printing changes no
// other setting.
QString TForm6::ClinicName() const {
  zeph::shell::Settings read;
  const QString path = QDir(analysis_.shell().baseFolder()).filePath(zeph::shell::kSettingsFileName);
  // If the settings file cannot be loaded, the clinic name already held in the shell's settings is
  // printed instead.
  if (zeph::shell::loadSettingsFile(path, read, {})) return read.ClinicName;
  return analysis_.shell().settings().ClinicName;
}

ReportRunInput TForm6::RunInput() const {
  ReportRunInput input;
  input.record = Record();
  const zeph::services::PatientTexts patient = analysis_.recorder().patientTexts();
  input.patient = {patient.pacemakerText, patient.birthDate, patient.weight, patient.sexText, patient.height,
                   QFileInfo(analysis_.recorder().studyFileName()).fileName()};
  input.memos = {Memo1->toPlainText(), Memo2->toPlainText(), Memo3->toPlainText()};
  input.sections = Sections();
  input.selections = Selections();
  return input;
}

// The geometry and the memo indent are both derived from the metrics of the page being printed, so
// the layout follows the printer the sink measured rather than the screen.
ReportContext TForm6::RunContext(const zeph::platform::PageMetrics& page) const {
  ReportContext c;
  c.geometry = zeph::ecganalysis::SetupPrinterMetrics(page);
  const zeph::services::PatientTexts patient = analysis_.recorder().patientTexts();
  // Only the low 16 bits of the patient id are printed; for example, 0x12345 prints as 0x2345.
  const auto id = static_cast<std::uint16_t>(zeph::recorder::studyPatientId(analysis_.recorder().studyHeader()) & 0xFFFF);
  c.header = FillReportHeader({ClinicName(), patient.name, patient.birthDate, id,
                               zeph::shell::dateText(zeph::platform::clock().now().date()),
                               Edit1->text()});
  c.language = ReportLanguageOf(LanguageIndex);
  c.grid = GridGreyLevels;
  c.start = {analysis_.Analysis.RecordStartHour, analysis_.Analysis.RecordStartMinute};
  c.memoIndent = MemoLimitsAt(page.FontDpi(), c.geometry.PrintableWidth()).indent;
  return c;
}

void TForm6::BitBtn1Click() {
  if (!HasRecordToPrint()) {
    zeph::platform::MessageBoxA(byLanguage("Няма анализиран ЕКГ запис за печат.", "There is no analysed ECG record to print."),
                                windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  // If the user cancels the printer dialog, nothing is printed and no message is shown.
  if (!ChoosePrinter()) return;
  // The sink is built only after the printer has been chosen, so its metrics describe the chosen
  // printer.
  zeph::platform::PrinterPageSink sink(Printer());
  ReportContext context = RunContext(sink.Metrics());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The form's hide is handed to RunReport as a callback.
  const ReportRunResult result = RunReport(sink, context, RunInput(), analysis_.ReportStats, {[this] { hide(); }});
  // The wait cursor is restored before any error box appears.
  QApplication::restoreOverrideCursor();
  if (!result.ok)
    zeph::platform::MessageBoxA(byLanguage("Печатът на рапорта не завърши: ", "The report was not printed completely: ") +
                                    result.error,
                                windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
}

void TForm6::SpeedButton3Click() {
  // If the set-up dialog is cancelled, the PDF folder is not remembered and the printouts do not
  // run.
  if (!zeph::platform::dialogs().setUpPrinter(Printer())) return;
  RememberPdfFolder();
  BitBtn2Click();
}
