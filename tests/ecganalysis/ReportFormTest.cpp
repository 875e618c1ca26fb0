// The report form as the reviewer uses it: shown by the analysis window's report button, its
// configuration panel, memos and grid contrast panel, and "PRINT" of the analysed study to one PDF.
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/report/ReportStripPages.h"
#include "shell/PVNMain.h"
#include "shell/core/SettingsFile.h"
#include "support/ProgramForms.h"
#include "support/SmallCardStudy.h"
#include "support/core/PdfFiles.h"
#include "support/core/SmallDisk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace zeph::ecganalysis;
using zeph::test::PdfPageText;

namespace {

struct ReportForm : ::testing::Test {
  zeph::test::ProgramForms forms;
  TForm1& form = forms.form();

  // Record 100 of the MIT-BIH database analysed by the analysis window, as after "ECG Holter".
  void AnalyseDemoRecord() {
    for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
      QFile in(QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/mitdb100/") + name);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      forms.folder.write(QString("data/watch/") + name, in.readAll());
    }
    form.PatientName = "MIT-BIH 100";
    form.PatientBirthDate = "01/02/50";
    form.StudyFileName = forms.folder.file("data/MITBIH100.DAT");
    SigAnalyse->show();
    SigAnalyse->Timer1Timer();
    ASSERT_TRUE(form.Analysis.RecordLoaded);
  }
  // An analysed record of `samples` samples (the channel header's included) without the window.
  void OpenRecord(std::size_t samples) {
    BiquadFilter filter;
    AnalysisEngine engine(form.Analysis, filter);
    RecordOptions options;
    options.rowWidth = 100;
    ASSERT_TRUE(engine.OpenFromBuffers(std::vector<std::uint8_t>(samples, 128), std::vector<std::uint8_t>(samples, 128),
                                       options).ok);
  }
  // A short analysed record: beats every 100 samples, `episodes` beats marked for printing and
  // `strips` chosen strips of 10 seconds.
  void SmallRecord(int episodes, int strips) {
    OpenRecord(40000);
    for (int r = 200; r < 39000; r += 100) form.Analysis.MarkStream[static_cast<std::size_t>(r)] = kCodeNn;
    for (int i = 0; i < episodes; ++i) WriteMarkRecord(form.Analysis.MarkStream, 1000 + i * 1000 + 13, kPrintMark, kReasonBeat);
    for (int i = 0; i < strips; ++i) form.UpdatePrintSelections(5000 + i * 3000, 10, 1);
  }
  void Show() {
    Form6->show();
    ASSERT_TRUE(Form6->isVisible());
  }
  // "Избери всички", then "Забрани всички": every box unticked, whichever radio button was on.
  static void UntickAll() {
    Form6->RadioButton2->click();
    Form6->RadioButton1->click();
  }
  // "PRINT" into a PDF of the program folder; its pages.
  int PrintedPages(const QString& name) {
    const QString pdf = forms.folder.file(name);
    forms.dialogs.printerAnswers = {true};
    forms.dialogs.printToFile = pdf;
    Form6->BitBtn1->click();
    return zeph::test::PdfPageCount(pdf);
  }
  // "Рапорт" of the analysis window, then only "Таблични резултати" ticked.
  static void ShowForTheResultsPageOnly() {
    SigAnalyse->SpeedButton21->click();
    ASSERT_TRUE(Form6->isVisible());
    UntickAll();
    Form6->CheckBox10->click();
  }
  // "PRINT" of the results page alone in the language: the page's text.
  QString PrintedResultsPage(bool english, const QString& stem) {
    forms.language.set(english ? 1 : 0);
    const QString name = stem + (english ? "-en.pdf" : "-bg.pdf");
    EXPECT_EQ(PrintedPages(name), 1);
    return PdfPageText(forms.folder.file(name), 1);
  }
  // Types at the end of a memo, as a user would.
  static void Type(QPlainTextEdit* memo, const QString& text) {
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(text);
  }
};

}  // namespace

TEST_F(ReportForm, TheAnalysisWindowsReportButtonShowsItWithTheStatisticsAndTheReviewer) {
  form.ReviewedBy = "Dr. Ivanova";
  AnalyseDemoRecord();
  ASSERT_TRUE(SigAnalyse->SpeedButton21);
  SigAnalyse->SpeedButton21->click();
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_EQ(Form6->Edit1->text(), "Dr. Ivanova");
  EXPECT_GT(form.ReportStats.NnCount, 2000) << "the statistics are collected before the form shows";
  EXPECT_FALSE(Form6->CheckBox6->isEnabled()) << "no automatic print marks: the extreme-value pages are off";
  EXPECT_EQ(Form6->Panel7->text(), QString::number(Form6->TotalPages));
  EXPECT_EQ(Form6->windowTitle(), QString::fromUtf8("Печат на резултатите от анализа"));
}

// The report form comes to the front with the focus at every press of "Рапорт": also when the
// maximised analysis window was clicked since and covers it, and when it was minimised.
TEST_F(ReportForm, EveryPressOfTheReportButtonBringsTheFormToTheFront) {
  AnalyseDemoRecord();
  SigAnalyse->showMaximized();
  const std::function<void()> userActions[] = {
      [] {},
      [] { SigAnalyse->activateWindow(); },  // a click on the analysis window
      [] { Form6->showMinimized(); },
  };
  for (std::size_t press = 0; press < std::size(userActions); ++press) {
    userActions[press]();
    QCoreApplication::processEvents();
    QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form6->isVisible()) << "press " << press + 1;
    EXPECT_FALSE(Form6->isMinimized()) << "press " << press + 1;
    EXPECT_EQ(QApplication::activeWindow(), Form6) << "press " << press + 1;
  }
}

// The sections keep the counts of their own panels; the total is the pages "PRINT" puts out, which
// the strips of different passes share.
TEST_F(ReportForm, PageCountsFollowTheBoxesAndTheRadioButtons) {
  SmallRecord(7, 2);
  form.Analysis.Rhythm.AutoPrintMarks = true;  // "Print mark" set: the extreme-value pages may print
  Show();
  EXPECT_EQ(Form6->Panel6->text(), "3") << "7 strips, three a page";
  EXPECT_EQ(Form6->Panel3->text(), "0") << "no extreme value is marked: no page of them prints";
  EXPECT_EQ(Form6->Panel8->text(), "1") << "two areas of 10 s";
  ASSERT_TRUE(Form6->CheckBox6->isEnabled() && Form6->CheckBox6->isChecked());
  EXPECT_EQ(Form6->Panel7->text(), QString::number(PrintedPages("all.pdf"))) << "not 1 + 2 + 3 + 1 + 1 + 1";

  Show();
  Form6->CheckBox9->click();
  EXPECT_EQ(Form6->Panel5->text(), "");
  EXPECT_EQ(Form6->Panel7->text(), QString::number(PrintedPages("no-overview.pdf")));
  Show();
  Form6->RadioButton1->click();
  EXPECT_EQ(Form6->Panel7->text(), "0");
  for (QCheckBox* box : {Form6->CheckBox6, Form6->CheckBox7, Form6->CheckBox8, Form6->CheckBox9, Form6->CheckBox10,
                         Form6->CheckBox11})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  Form6->CheckBox10->click();
  EXPECT_EQ(Form6->Panel7->text(), "1");
  Form6->RadioButton2->click();
  EXPECT_FALSE(Form6->CheckBox11->isChecked()) << "the selected areas keep their state";
  EXPECT_TRUE(Form6->CheckBox10->isChecked());
  EXPECT_EQ(Form6->Panel7->text(), QString::number(PrintedPages("no-areas.pdf")));

  form.Analysis.Rhythm.AutoPrintMarks = false;  // an analysis run without "Print mark"
  Show();
  EXPECT_FALSE(Form6->CheckBox6->isEnabled());
  EXPECT_FALSE(Form6->CheckBox6->isChecked());
  EXPECT_EQ(Form6->Panel7->text(), QString::number(PrintedPages("no-extremes.pdf")));
}

// Each section's count is the pages "PRINT" puts out for it: three VES marked for printing, each in a
// bigeminy, print six strips ("VES" and "VES bigeminy" each) on two pages; a marked extreme value
// takes the first strip place, so the rhythm strips run onto a third page; and with no strip chosen
// the selected areas print their empty page.
TEST_F(ReportForm, EachSectionCountsThePagesItPrints) {
  SmallRecord(0, 0);
  AnalysisEngineState& s = form.Analysis;
  for (std::size_t r : {2000u, 3000u, 4000u}) {
    s.MarkStream[r] = kCodeVes;
    WriteMarkRecord(s.MarkStream, r + kSeriesOffset, kVBigeminy, 1000);
    WriteMarkRecord(s.MarkStream, r + kPrintMarkOffset, kPrintMark, kReasonBeat);
  }
  s.MarkStream[10000 - 6] = kMaxHr;
  WriteMarkRecord(s.MarkStream, 10000 + kPrintMarkOffset, kPrintMark, kReasonMaxHr);
  s.Rhythm.AutoPrintMarks = true;
  Show();
  ASSERT_TRUE(Form6->CheckBox6->isChecked());
  EXPECT_EQ(Form6->Panel3->text(), "1");
  EXPECT_EQ(Form6->Panel6->text(), "3") << "one page holds the extreme value and two rhythm strips";
  EXPECT_EQ(Form6->Panel8->text(), "1") << "the empty page of the selected areas";
  EXPECT_EQ(Form6->Panel7->text(), "7");

  // Printed with both strip sections: the pages holding each section's strips.
  UntickAll();
  Form6->CheckBox6->click();
  Form6->CheckBox8->click();
  const QString strips = forms.folder.file("strips.pdf");
  ASSERT_EQ(QString::number(PrintedPages("strips.pdf")), Form6->Panel7->text());
  int extremePages = 0, rhythmPages = 0;
  for (int page = 1; page <= zeph::test::PdfPageCount(strips); ++page) {
    extremePages += PdfPageText(strips, page).contains(QString::fromUtf8("Макс. СЧ"));
    rhythmPages += PdfPageText(strips, page).contains("VES");
  }
  EXPECT_EQ(Form6->Panel3->text(), QString::number(extremePages));
  EXPECT_EQ(Form6->Panel6->text(), QString::number(rhythmPages));

  // Each box alone prints the pages its panel shows.
  for (std::size_t k = 0; k < 6; ++k) {
    Show();
    UntickAll();
    QCheckBox* box = std::array{Form6->CheckBox10, Form6->CheckBox6, Form6->CheckBox8, Form6->CheckBox9,
                                Form6->CheckBox11, Form6->CheckBox7}[k];
    QLabel* count = std::array{Form6->Panel2, Form6->Panel3, Form6->Panel6, Form6->Panel5, Form6->Panel8, Form6->Panel4}[k];
    box->click();
    const QString shown = count->text();
    EXPECT_EQ(shown, Form6->Panel7->text()) << box->objectName().toStdString();
    EXPECT_EQ(shown, QString::number(PrintedPages(box->objectName() + ".pdf"))) << box->objectName().toStdString();
  }
}

// The results page prints every average over the record's length on its clock, in the page's
// language: 441 VES and 5 pauses in 29 min 50 s are 887 and 10 an hour, not 441 and 5 for a record
// "shorter than an hour". The record, started at 9:30, lies in the clock hour 9, which holds all 441
// VES: the largest count in one clock hour, also when that hour is not over.
TEST_F(ReportForm, TheResultsPagePrintsTheAveragesOverTheRecordsLength) {
  OpenRecord((29 * 60 + 50) * 128);
  AnalysisEngineState& s = form.Analysis;
  s.RecordStartHour = 9;
  s.RecordStartMinute = 30;
  for (std::size_t k = 0; k < 441; ++k) s.MarkStream[1000 + 500 * k] = kCodeVes;
  for (std::size_t k = 0; k < 5; ++k) {
    const std::size_t r = 1250 + 500 * k;
    s.MarkStream[r] = kCodeNn;
    WriteMarkRecord(s.MarkStream, r + kPauseOffset, kPause, 3);
  }
  ShowForTheResultsPageOnly();
  EXPECT_EQ(form.ReportStats.Duration, "0:29:50");
  for (bool english : {false, true}) {
    const QString page = PrintedResultsPage(english, "results");
    EXPECT_TRUE(page.contains(english ? "avr887/h" : QString::fromUtf8("ср.887/ч"))) << "VES";
    EXPECT_TRUE(page.contains(english ? "441/9h" : QString::fromUtf8("441/9ч"))) << "VES in the clock hour 9";
    EXPECT_TRUE(page.contains(english ? "avr10/h" : QString::fromUtf8("ср.10/ч"))) << "pauses";
    EXPECT_EQ(page.contains(QString::fromUtf8("ч")), !english) << "no Bulgarian hour on an English page";
  }
}

// The results page prints the record's mean pulse, its beats over the time they span: 300 intervals of
// 60 samples (128 bpm) and 300 of 120 (64 bpm) average 90 samples, 85 bpm, where the midpoint of the
// highest and the lowest 10-beat rate would be 96.
TEST_F(ReportForm, TheResultsPagePrintsTheRecordsMeanPulse) {
  OpenRecord(80000);
  AnalysisEngineState& s = form.Analysis;
  std::size_t r = 1000;
  s.MarkStream[r] = kCodeNn;
  for (int k = 0; k < 300; ++k) s.MarkStream[r += 60] = kCodeNn;
  for (int k = 0; k < 300; ++k) s.MarkStream[r += 120] = kCodeNn;
  AnalyseHeartRate(s);
  ASSERT_EQ(s.Rhythm.HrPassMax, 128);
  ASSERT_EQ(s.Rhythm.HrPassMin, 64);
  ShowForTheResultsPageOnly();
  for (bool english : {false, true}) {
    const QString page = PrintedResultsPage(english, "mean");
    const QRegularExpression row(english ? "Mid pulse +(\\S+)" : QString::fromUtf8("Ср\\.пулс +(\\S+)"));
    const QRegularExpressionMatch found = row.match(page);
    ASSERT_TRUE(found.hasMatch()) << page.toStdString();
    EXPECT_EQ(found.captured(1), "85");
  }
}

// Every page's foot says when it was printed, its month named in the page's language whatever the
// system's locale.
TEST_F(ReportForm, ThePrintDateNamesItsMonthInTheReportsLanguage) {
  OpenRecord(80000);
  ShowForTheResultsPageOnly();
  for (bool english : {false, true}) {
    const QString page = PrintedResultsPage(english, "printed");
    EXPECT_TRUE(page.contains(english ? "Print: 7 May 2013" : QString::fromUtf8("Печат: 7 май 2013"))) << page.toStdString();
  }
}

// Without an analysed record "PRINT" prints nothing: the total and every ticked section count 0.
TEST_F(ReportForm, WithoutAnAnalysedRecordNoPageIsCounted) {
  Show();
  EXPECT_EQ(Form6->Panel7->text(), "0") << "PRINT has nothing to print";
  for (QLabel* count : {Form6->Panel2, Form6->Panel6, Form6->Panel5, Form6->Panel8, Form6->Panel4})
    EXPECT_EQ(count->text(), "0") << count->objectName().toStdString();
  Form6->CheckBox9->click();
  Form6->CheckBox9->click();
  EXPECT_EQ(Form6->Panel5->text(), "0") << "a box ticked again";
}

TEST_F(ReportForm, MemosKeepTheirLimitsAndCountTheirLength) {
  SmallRecord(0, 0);
  Show();
  const int perLine = Form6->MemoLimits.charactersPerLine;
  ASSERT_GT(perLine, 50);
  EXPECT_EQ(Form6->MemoLimits.conclusion, perLine * 50);
  EXPECT_EQ(Form6->MemoLimits.anamnesis, perLine * 8);
  EXPECT_EQ(Form6->Edit2->text(), QStringLiteral("0 от %1 свободни %1").arg(perLine * 50)) << "the conclusion's tab";

  Form6->PageControl1->setCurrentIndex(1);
  Type(Form6->Memo2, QString(perLine * 8 + 40, 'a'));
  EXPECT_EQ(Form6->Memo2->toPlainText().size(), perLine * 8) << "typing stops at the limit";
  EXPECT_EQ(Form6->Edit2->text(), QStringLiteral("%1 от %1 свободни 0").arg(perLine * 8));
  Type(Form6->Memo2, "b");
  EXPECT_FALSE(Form6->Memo2->toPlainText().contains('b'));

  Form6->PageControl1->setCurrentIndex(2);
  Type(Form6->Memo3, "Sinus\nrhythm");
  EXPECT_EQ(Form6->Edit2->text(), QStringLiteral("12 от %1 свободни %2").arg(perLine * 8).arg(perLine * 8 - 12))
      << "a line break counts one character";
  Form6->PageControl1->setCurrentIndex(0);
  Form6->PageControl1->setCurrentIndex(2);
  EXPECT_EQ(Form6->Edit2->text(), QStringLiteral("12 от %1 свободни %2").arg(perLine * 8).arg(perLine * 8 - 12))
      << "a change of tab counts alike";
}

// Each memo typed into and then emptied with the keys (Ctrl+A, Delete) counts what it holds: two lines
// of 5 and 6 characters are 12 with their line break, and the empty memo 0, all of its maximum free.
TEST_F(ReportForm, AMemoEmptiedWithTheKeysCountsNothingAndAllFree) {
  SmallRecord(0, 0);
  Show();
  const int perLine = Form6->MemoLimits.charactersPerLine;
  const struct {
    int tab;
    QPlainTextEdit* memo;
    int maximum;
  } memos[] = {{0, Form6->Memo1, perLine * 50}, {1, Form6->Memo2, perLine * 8}, {2, Form6->Memo3, perLine * 8}};
  for (const auto& m : memos) {
    SCOPED_TRACE(m.memo->objectName().toStdString());
    Form6->PageControl1->setCurrentIndex(m.tab);
    QTest::keyClicks(m.memo, "Sinus");
    QTest::keyClick(m.memo, Qt::Key_Return);
    QTest::keyClicks(m.memo, "rhythm");
    EXPECT_EQ(Form6->Edit2->text().toStdString(),
              QStringLiteral("12 от %1 свободни %2").arg(m.maximum).arg(m.maximum - 12).toStdString());
    QTest::keyClick(m.memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m.memo, Qt::Key_Delete);
    EXPECT_TRUE(m.memo->toPlainText().isEmpty());
    EXPECT_EQ(Form6->Edit2->text().toStdString(),
              QStringLiteral("0 от %1 свободни %1").arg(m.maximum).toStdString());
  }
}

TEST_F(ReportForm, CaptionsInBothLanguages) {
  struct Case {
    int language;
    const char* title;
    const char* grid;
    const char* rhythm;
    const char* tab2;
  };
  const Case cases[] = {{0, "Печат на резултатите от анализа", "Контраст мрежа", "Ритъмни нарушения", "Анамнеза"},
                        {1, "Print analyse results", "Grid contrast", "Rhythm patology", "Anamneza"}};
  for (const Case& c : cases) {
    forms.language.set(c.language);
    Show();
    EXPECT_EQ(Form6->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(Form6->SpeedButton1->text(), QString::fromUtf8(c.grid));
    EXPECT_EQ(Form6->CheckBox8->text(), QString::fromUtf8(c.rhythm));
    EXPECT_EQ(Form6->PageControl1->tabText(1), QString::fromUtf8(c.tab2));
    EXPECT_EQ(Form6->CheckBox9->text(), QString::fromUtf8("Анализ - RR интвервали и събития")) << "in both languages";
    Form6->hide();
  }
}

TEST_F(ReportForm, GridContrastPanelKeepsTheLevels) {
  Show();
  EXPECT_EQ(Form6->ScrollBar1->value(), 96);
  EXPECT_EQ(Form6->ScrollBar2->value(), 32);
  EXPECT_EQ(Form6->ScrollBar3->value(), 0);
  Form6->SpeedButton1->click();
  EXPECT_TRUE(Form6->Panel9->isVisible());
  EXPECT_FALSE(Form6->BitBtn1->isEnabled()) << "no printing while the panel is open";
  EXPECT_FALSE(Form6->SpeedButton3->isEnabled());
  EXPECT_EQ(Form6->SpeedButton1->text(), QString::fromUtf8("Запиши настр."));
  Form6->ScrollBar2->setValue(200);
  EXPECT_EQ(Form6->Edit4->text(), "200");
  EXPECT_NE(Form6->PaintBox1->Canvas.Pixel(0, 0), QColor(Qt::white)) << "the preview's frame";

  QTemporaryDir reports;  // a folder of the user's: it is kept for the start-up sweep
  forms.dialogs.printerAnswers = {true};
  forms.dialogs.printToFile = reports.filePath("grey.pdf");
  Form6->SpeedButton2->click();
  EXPECT_EQ(zeph::test::PdfPageCount(forms.dialogs.printToFile), 1);
  EXPECT_TRUE(PdfPageText(forms.dialogs.printToFile, 1).contains("249"));
  EXPECT_EQ(form.PdfFolders, QStringList{QDir::cleanPath(reports.path())});
  EXPECT_TRUE(forms.folder.read("Config.TXT").contains("\r\nPDF folder=" + QDir::cleanPath(reports.path()).toUtf8() + "\r\n"));

  Form6->SpeedButton1->click();
  EXPECT_FALSE(Form6->Panel9->isVisible());
  EXPECT_TRUE(Form6->BitBtn1->isEnabled());
  EXPECT_EQ(forms.folder.read("Archive/grid_set.dat"), QByteArray("\x60\xC8\x00", 3));
  EXPECT_EQ(Form6->SpeedButton1->text(), QString::fromUtf8("Контраст мрежа"));
}

TEST_F(ReportForm, PrintWithoutAnAnalysedRecordSaysSo) {
  Show();
  Form6->BitBtn1->click();
  ASSERT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_TRUE(forms.dialogs.messages[0].text.contains(QString::fromUtf8("Няма анализиран")));
  EXPECT_TRUE(forms.dialogs.printerAnswers.empty());
}

TEST_F(ReportForm, PrintOfTheAnalysedStudyToOnePdf) {
  form.ReviewedBy = "Dr. Ivanova";
  AnalyseDemoRecord();
  AnalysisEngineState& s = form.Analysis;
  // Seven beats marked for printing, the extreme values marked by "Print mark", two chosen strips.
  int marked = 0;
  for (std::int64_t r = 10000; marked < 7 && r < s.N - 20; r += 20000) {
    while (!IsBeatCode(s.MarkStream[static_cast<std::size_t>(r)])) ++r;
    TogglePrintReason(s, r, kReasonBeat, 20, s.ColumnOf(r));
    ++marked;
  }
  s.Rhythm.AutoPrintMarks = true;
  SetAutoPrintMarks(s, 0);
  form.UpdatePrintSelections(30000, 12, 1);
  form.UpdatePrintSelections(90000, 20, 1);
  // The clinic's name changed in "Config.TXT" since the start; nothing else of the file is taken.
  zeph::shell::Settings changed = form;
  changed.ClinicName = "Cardiology Sofia";
  changed.EventLimits.PauseLimit.value = 3.14f;
  ASSERT_TRUE(zeph::shell::saveSettingsFile(forms.folder.file("Config.TXT"), changed));
  const float pauseLimit = form.EventLimits.PauseLimit.value;

  SigAnalyse->SpeedButton21->click();
  const QString total = Form6->Panel7->text();
  Form6->Memo1->setPlainText("Sinus rhythm with isolated ventricular extrasystoles.");
  Form6->Memo2->setPlainText("Palpitations.");
  const QString pdf = forms.folder.file("report.pdf");
  forms.dialogs.printerAnswers = {true};
  forms.dialogs.printToFile = pdf;
  Form6->BitBtn1->click();
  EXPECT_FALSE(Form6->isVisible()) << "the form hides during the run";
  EXPECT_TRUE(forms.dialogs.messages.empty());

  ReportContext context;
  context.geometry = SetupPrinterMetrics(zeph::platform::PageMetrics{300, 300, 2362, 3389, false});
  const int strips = static_cast<int>(CollectReportStrips(context, ReportRecordOf(s), true, true).size());
  ASSERT_GE(strips, 10) << "seven marked beats and the extreme values";
  const int stripPages = (strips + 2) / 3;
  ASSERT_EQ(zeph::test::PdfPageCount(pdf), 1 + 1 + stripPages + 1 + 1);
  EXPECT_EQ(total, QString::number(zeph::test::PdfPageCount(pdf))) << "the form's total is what was printed";

  const QString results = PdfPageText(pdf, 1);
  for (const char* text : {"РЕЗУЛТАТИ", "Cardiology Sofia", "MIT-BIH 100", "Запис", "Надкамерни(SVES)",
                           "Palpitations.", "Dr. Ivanova", "стр.:1", "MITBIH100.DAT"})
    EXPECT_TRUE(results.contains(QString::fromUtf8(text))) << text;
  EXPECT_EQ(form.EventLimits.PauseLimit.value, pauseLimit) << "printing reads only the clinic's name";
  const QString overview = PdfPageText(pdf, 2);
  for (const char* text : {"Сърдечна честота", "RR интервали - хист.", "Print sel.", "Time", "Стр.: 2"})
    EXPECT_TRUE(overview.contains(QString::fromUtf8(text))) << text;
  const QString firstStrips = PdfPageText(pdf, 3);
  for (const char* text : {"K1", "K2", "уд./мин.", "25mm/s", "5mm/mV", "Стр.: 3"})
    EXPECT_TRUE(firstStrips.contains(QString::fromUtf8(text))) << text;
  const QString areas = PdfPageText(pdf, 3 + stripPages);
  EXPECT_TRUE(areas.contains(QString::fromUtf8("Епоха No:1")));
  EXPECT_TRUE(areas.contains(QString::fromUtf8("Епоха No:2")));
  const QString conclusion = PdfPageText(pdf, 4 + stripPages);
  EXPECT_TRUE(conclusion.contains(QString::fromUtf8("Заключение от изследването:")));
  EXPECT_TRUE(conclusion.contains("isolated ventricular"));
  EXPECT_TRUE(conclusion.contains(QString::fromUtf8("Стр.:%1").arg(4 + stripPages)));

  if (qEnvironmentVariableIsSet("ZEPH_SCREENSHOTS"))
    zeph::test::PdfPagesToPng(pdf, qEnvironmentVariable("ZEPH_SCREENSHOTS") + "/report");
}

// A report that does not fit on the disk: the reviewer is told which file could not be written, and
// the report printed before under that name stays whole.
TEST_F(ReportForm, APrintThatDoesNotFitNamesTheFileAndKeepsTheEarlierReport) {
  zeph::test::SmallDisk disk(2048);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  SmallRecord(1, 0);
  const QString pdf = disk.file("report.pdf");
  forms.dialogs.printToFile = pdf;
  const auto print = [this] {
    Show();
    forms.dialogs.printerAnswers = {true};
    Form6->BitBtn1->click();
  };
  print();
  ASSERT_TRUE(forms.dialogs.messages.empty());
  const QByteArray earlier = disk.read("report.pdf");
  ASSERT_GT(zeph::test::PdfPageCount(pdf), 1);

  ASSERT_TRUE(disk.fillLeaving(0));
  print();
  ASSERT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_TRUE(forms.dialogs.messages[0].text.contains(pdf + ": ")) << forms.dialogs.messages[0].text.toStdString();
  EXPECT_EQ(disk.read("report.pdf"), earlier);
  EXPECT_EQ(disk.entries(), QStringList{"report.pdf"});
}

TEST_F(ReportForm, ACancelledPrintDialogPrintsNothing) {
  SmallRecord(1, 0);
  Show();
  forms.dialogs.printerAnswers = {false};
  forms.dialogs.printToFile = forms.folder.file("none.pdf");
  Form6->BitBtn1->click();
  EXPECT_FALSE(QFile::exists(forms.dialogs.printToFile));
  EXPECT_TRUE(Form6->isVisible());
}

TEST_F(ReportForm, ANewStudyStartsWithEmptyMemos) {
  Show();
  Form6->Memo1->setPlainText("Conclusion of the study before");
  Form6->Memo2->setPlainText("Its anamnesis");
  Form6->Memo3->setPlainText("Its diagnosis");
  form.BitBtn5->click();  // "Extract Data File", given up in its file dialog: the study stays, with its texts
  EXPECT_EQ(Form6->Memo1->toPlainText(), "Conclusion of the study before");
  forms.folder.write("data/New.dat", QByteArray(150, '\0') + zeph::test::smallCardImage());
  forms.dialogs.openAnswers.push_back(forms.folder.file("data/New.dat"));
  form.BitBtn5->click();  // "Extract Data File", a study chosen
  for (const QPlainTextEdit* memo : {Form6->Memo1, Form6->Memo2, Form6->Memo3})
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << memo->objectName().toStdString();
}
