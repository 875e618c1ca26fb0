/*
 * Builds the report form and wires each control to its handler. The constructor lays out four
 * areas: the reviewer row, the configuration panel with the grid contrast page stacked under it,
 * the three memos with their length counter, and the button row. A show started by the program
 * runs FormShow. FormShow loads the grid levels and measures the printer page into Geometry and
 * printerDpi_, then sets the captions and centres the form. Only after that does it recompute the
 * page counts, memo limits and counter, because all three read those measurements. Hiding saves
 * the study texts and restarts the analysis window's timer. The printer is made on first use and
 * reused by the print dialog and the PDF folder memory.
 */
#include "ecganalysis/PrintReport.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/SignalAnalyse.h"
#include "platform/DialogKeys.h"
#include "platform/Dialogs.h"
#include "platform/NamedWidget.h"
#include "platform/PaintBox.h"
#include "platform/PrinterPageSink.h"
#include "platform/ProgramShow.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The destructor clears this pointer only when it still points at the form being destroyed, so a
// newer form stored here is kept.
TForm6* Form6 = nullptr;

namespace {

using zeph::platform::Named;

// A count panel of the configuration panel: a sunken box with a number.
QLabel* CountPanel(QWidget* parent, const char* name) {
  auto* panel = Named<QLabel>(parent, name, QString());
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  panel->setFixedWidth(36);
  return panel;
}

// A null hint leaves the box without a tool tip, as the conclusion box is made.
QCheckBox* PageCheckBox(QWidget* parent, const char* name, const char* caption, const char* hint, bool checked) {
  auto* box = Named<QCheckBox>(parent, name, QString::fromUtf8(caption));
  if (hint) box->setToolTip(QString::fromUtf8(hint));
  box->setChecked(checked);
  return box;
}

}  // namespace

TForm6::TForm6(AnalysisMainForm& analysis, QWidget* parent) : QWidget(parent), analysis_(analysis) {
  setObjectName("Form6");
  setWindowTitle(QString::fromUtf8("Печат на резултатите от анализа..."));
  auto* layout = new QVBoxLayout(this);

  auto* reviewer = new QHBoxLayout;
  Label5 = Named<QLabel>(this, "Label5", QString::fromUtf8("Изследването е направено от:"));
  Label1 = Named<QLabel>(this, "Label1", QStringLiteral("Reviewed By:"));
  Edit1 = Named<QLineEdit>(this, "Edit1");
  // Only user edits mark the texts as typed; textEdited is not emitted by setText, so loading the
  // saved reviewer at the end of the constructor leaves textsTyped_ false.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { textsTyped_ = true; });
  reviewer->addWidget(Label5);
  reviewer->addWidget(Label1);
  reviewer->addWidget(Edit1, 1);
  layout->addLayout(reviewer);

  auto* middle = new QHBoxLayout;
  // These two builders create Panel1, PageControl1, Label4 and Edit2, so they must run before
  // those widgets are put into the layouts below.
  BuildConfigurationPanel();
  BuildMemos();
  middle->addWidget(Panel1);
  auto* memos = new QVBoxLayout;
  memos->addWidget(PageControl1, 1);
  auto* counter = new QHBoxLayout;
  counter->addWidget(Label4);
  counter->addWidget(Edit2, 1);
  memos->addLayout(counter);
  middle->addLayout(memos, 1);
  layout->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = Named<QPushButton>(this, "BitBtn1", QStringLiteral("PRINT"));
  SpeedButton3 = Named<QToolButton>(this, "SpeedButton3");
  SpeedButton3->setText(QStringLiteral("SetUp"));
  SpeedButton1 = Named<QToolButton>(this, "SpeedButton1");
  SpeedButton1->setText(QString::fromUtf8("Контраст мрежа"));
  BitBtn2 = Named<QPushButton>(this, "BitBtn2", QStringLiteral("Print"));
  // The printout button starts hidden and the five printout boxes disabled; nothing in this
  // constructor enables them.
  BitBtn2->hide();
  const char* printouts[] = {"ECG Analysis", "Graphics", "Full Apnoea Analysis", "SO2 Analysis", "BloodPressure Report"};
  QCheckBox** printoutBoxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
  // Each box is named CheckBox1 to CheckBox5 in the order of printouts and written through
  // printoutBoxes into its member, e.g. i = 2 makes CheckBox3 with the caption "Full Apnoea
  // Analysis".
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "CheckBox" + QByteArray::number(i + 1);
    *printoutBoxes[i] = Named<QCheckBox>(this, name.constData(), QString::fromUtf8(printouts[i]));
    (*printoutBoxes[i])->setEnabled(false);
    buttons->addWidget(*printoutBoxes[i]);
  }
  buttons->addWidget(SpeedButton1);
  buttons->addStretch(1);
  buttons->addWidget(SpeedButton3);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // The form has no Cancel: Esc closes it, as its title bar's close button does.
  zeph::platform::InstallDialogKeys(*this, {BitBtn1, {}});

  resize(760, 520);
  QWidget* main = analysis_.mainWindow().Window;
  // Only the horizontal position is centred here; FormShow centres both axes at each show by the
  // program, and without a main window the form stays where it is.
  if (main) move(main->x() + (main->width() - width()) / 2, y());
  Edit1->setText(analysis_.shell().settings().ReviewedBy);
}

TForm6::~TForm6() {
  if (Form6 == this) Form6 = nullptr;
}

void TForm6::BuildConfigurationPanel() {
  Panel1 = Named<QWidget>(this, "Panel1");
  // Panel1 holds two pages: index 0 is the section boxes and index 1 is Panel9, the grid contrast
  // panel; SpeedButton1Click switches between them.
  panelPages_ = new QStackedLayout(Panel1);
  auto* boxes = new QWidget(Panel1);
  auto* grid = new QGridLayout(boxes);
  Label2 = Named<QLabel>(boxes, "Label2", QString::fromUtf8("Конфигуриране на РАПОРТА"));
  Label6 = Named<QLabel>(boxes, "Label6", QString::fromUtf8("стр."));
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(Label6, 0, 1, Qt::AlignCenter);
  // Every section starts ticked except the extremes box, CheckBox6, whose state
  // FollowAutoPrintMarks sets at each show.
  CheckBox10 = PageCheckBox(boxes, "CheckBox10", "Таблични резултати", "числови стойности параметри и патологии", true);
  CheckBox6 = PageCheckBox(boxes, "CheckBox6", "Min/Max  sinHR; HR;  RR", "ЕКГ maxHR, minHR, max sinHR, min sinHR...",
                           false);
  CheckBox8 = PageCheckBox(boxes, "CheckBox8", "Ритъмни нарушения", "Избрани ритъмни патологии", true);
  CheckBox9 = PageCheckBox(boxes, "CheckBox9", "Анализ - RR интвервали и събития",
                           "Графика на СЧ, хистограма RR, Събития", true);
  CheckBox11 = PageCheckBox(boxes, "CheckBox11", "Избрани области от записа", "Избрани ЕКГ епохи", true);
  CheckBox7 = PageCheckBox(boxes, "CheckBox7", "Заключение", nullptr, true);
  Panel2 = CountPanel(boxes, "Panel2");
  Panel3 = CountPanel(boxes, "Panel3");
  Panel6 = CountPanel(boxes, "Panel6");
  Panel5 = CountPanel(boxes, "Panel5");
  Panel8 = CountPanel(boxes, "Panel8");
  Panel4 = CountPanel(boxes, "Panel4");
  // ShowPageCounts walks these pairs to fill or clear each count label, so a box left out here
  // would never show a count.
  pageBoxes_ = {{{CheckBox10, Panel2}, {CheckBox6, Panel3}, {CheckBox8, Panel6}, {CheckBox9, Panel5},
                 {CheckBox11, Panel8}, {CheckBox7, Panel4}}};
  int row = 1;
  for (const PageBox& page : pageBoxes_) {
    grid->addWidget(page.box, row, 0);
    grid->addWidget(page.count, row++, 1);
    // Each toggle recomputes all counts, so "check all" runs ShowPageCounts once per box it
    // changes and once more from its own handler.
    connect(page.box, &QCheckBox::toggled, this, [this] { ShowPageCounts(); });
  }
  Label3 = Named<QLabel>(boxes, "Label3", QString::fromUtf8("Общ брой страници"));
  Panel7 = CountPanel(boxes, "Panel7");
  grid->addWidget(Label3, row, 0, Qt::AlignRight);
  grid->addWidget(Panel7, row++, 1);
  RadioButton2 = Named<QRadioButton>(boxes, "RadioButton2", QString::fromUtf8("Избери всички"));
  RadioButton1 = Named<QRadioButton>(boxes, "RadioButton1", QString::fromUtf8("Забрани всички"));
  // Checked before the handlers below are connected, so this starting choice does not run
  // RadioButton2Click.
  RadioButton2->setChecked(true);
  grid->addWidget(RadioButton2, row++, 0);
  grid->addWidget(RadioButton1, row++, 0);
  grid->setRowStretch(row, 1);
  // The two radio buttons share a parent and are auto-exclusive, so checking one unchecks the
  // other; only the turn to on runs a handler, so each choice acts once.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton1Click();
  });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton2Click();
  });
  panelPages_->addWidget(boxes);
  BuildGridPanel();
  panelPages_->addWidget(Panel9);
  panelPages_->setCurrentIndex(0);
}

void TForm6::BuildGridPanel() {
  Panel9 = Named<QWidget>(Panel1, "Panel9");
  auto* grid = new QGridLayout(Panel9);
  Label7 = Named<QLabel>(Panel9, "Label7", QStringLiteral("1mm"));
  Label8 = Named<QLabel>(Panel9, "Label8", QStringLiteral("5mm"));
  Label9 = Named<QLabel>(Panel9, "Label9", QStringLiteral("10mm"));
  ScrollBar1 = Named<QScrollBar>(Panel9, "ScrollBar1", Qt::Vertical);
  ScrollBar2 = Named<QScrollBar>(Panel9, "ScrollBar2", Qt::Vertical);
  ScrollBar3 = Named<QScrollBar>(Panel9, "ScrollBar3", Qt::Vertical);
  Edit3 = Named<QLineEdit>(Panel9, "Edit3");
  Edit4 = Named<QLineEdit>(Panel9, "Edit4");
  Edit5 = Named<QLineEdit>(Panel9, "Edit5");
  const char* hints[] = {"Плътност на растер 1мм", "Плътност на растър 5мм", "Плътност на растър 10 мм"};
  // These starting values show only until LoadGridSettings sets the bars from the stored levels at
  // each show.
  const int starts[] = {96, 32, 0};
  QLabel* labels[] = {Label7, Label8, Label9};
  QScrollBar* bars[] = {ScrollBar1, ScrollBar2, ScrollBar3};
  QLineEdit* edits[] = {Edit3, Edit4, Edit5};
  for (int i = 0; i < 3; ++i) {
    // The range 0 to 255 fits the one byte per level that LowByte keeps.
    bars[i]->setRange(0, 255);
    bars[i]->setValue(starts[i]);
    bars[i]->setToolTip(QString::fromUtf8(hints[i]));
    bars[i]->setMinimumHeight(160);
    edits[i]->setReadOnly(true);
    edits[i]->setFixedWidth(44);
    edits[i]->setText(QString::number(starts[i]));
    grid->addWidget(labels[i], 0, i, Qt::AlignHCenter | Qt::AlignBottom);
    grid->addWidget(bars[i], 1, i, Qt::AlignHCenter);
    grid->addWidget(edits[i], 2, i, Qt::AlignCenter);
    // Connected after setValue because PaintBox1 does not exist yet and ScrollBarChange repaints
    // it. The bar's number is 1-based: ScrollBar3 passes 3 and updates Edit5.
    connect(bars[i], &QScrollBar::valueChanged, this, [this, i] { ScrollBarChange(i + 1); });
  }
  grid->setRowStretch(1, 1);
  Panel10 = Named<QWidget>(Panel9, "Panel10");
  Panel10->setAutoFillBackground(true);
  QPalette white = Panel10->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel10->setPalette(white);
  auto* preview = new QVBoxLayout(Panel10);
  preview->setContentsMargins(0, 0, 0, 0);
  PaintBox1 = new zeph::platform::PaintBox(Panel10, "PaintBox1");
  PaintBox1->setMinimumSize(120, 120);
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
  preview->addWidget(PaintBox1);
  // The white preview spans the three rows of labels, bars and edits in column 3, which takes the
  // spare width.
  grid->addWidget(Panel10, 0, 3, 3, 1);
  SpeedButton2 = Named<QToolButton>(Panel9, "SpeedButton2");
  SpeedButton2->setText(QStringLiteral("ViewGL"));
  SpeedButton2->setToolTip(QString::fromUtf8("Печат на тестови линии"));
  grid->addWidget(SpeedButton2, 3, 3, Qt::AlignRight);
  grid->setColumnStretch(3, 1);
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TForm6::BuildMemos() {
  PageControl1 = Named<QTabWidget>(this, "PageControl1");
  const char* tabs[] = {"Заключение", "Анамнеза", "Диагноза"};
  QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3};
  QPlainTextEdit** memos[] = {&Memo1, &Memo2, &Memo3};
  for (int i = 0; i < 3; ++i) {
    const QByteArray index = QByteArray::number(i + 1);
    *sheets[i] = Named<QWidget>(PageControl1, ("TabSheet" + index).constData());
    auto* sheet = new QVBoxLayout(*sheets[i]);
    sheet->setContentsMargins(0, 0, 0, 0);
    *memos[i] = Named<QPlainTextEdit>(*sheets[i], ("Memo" + index).constData());
    (*memos[i])->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zeph::platform::LetTabLeaveMemo(**memos[i]);
    sheet->addWidget(*memos[i]);
    PageControl1->addTab(*sheets[i], QString::fromUtf8(tabs[i]));
    // Each lambda captures its own memo. Any text change not made with signals blocked marks the
    // texts as typed, including a change made by code.
    connect(*memos[i], &QPlainTextEdit::textChanged, this, [this, memo = *memos[i]] {
      MemoChange(memo);
      textsTyped_ = true;
    });
  }
  // Switching tabs shows the length and maximum of the memo now visible.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  Label4 = Named<QLabel>(this, "Label4", QString::fromUtf8("Дължина на текста"));
  Edit2 = Named<QLineEdit>(this, "Edit2");
  Edit2->setReadOnly(true);
}

void TForm6::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A show that shownByProgram does not accept skips FormShow: grid levels, metrics and counts
  // stay as they were.
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

void TForm6::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Every hide saves, so closing by Esc or the title bar also writes the texts.
  FormHide();
}

QString TForm6::FormTitle() { return byLanguage("Печат на резултатите от анализа", "Print analyse results"); }

TForm6::TextCaptions TForm6::Captions() {
  return {byLanguage("Изследването е направено от:", "Study is done by:"), byLanguage("Заключение", "Conclusion"),
          byLanguage("Анамнеза", "Anamneza"), byLanguage("Диагноза", "Diagnose")};
}

void TForm6::ApplyCaptions() {
  setWindowTitle(FormTitle());
  // While the grid panel is open the button reads "Save settings", and that caption is kept.
  if (!Panel9->isVisible()) SpeedButton1->setText(byLanguage("Контраст мрежа", "Grid contrast"));
  const TextCaptions captions = Captions();
  PageControl1->setTabText(0, captions.conclusion);
  PageControl1->setTabText(1, captions.anamnesis);
  PageControl1->setTabText(2, captions.diagnosis);
  Label5->setText(captions.reviewer);
  Label2->setText(byLanguage("Конфигуриране на РАПОРТА", "REPORT configuration"));
  Label6->setText(byLanguage("стр.бр.", "Pages"));
  Label3->setText(byLanguage("Брой на страниците", "Number of pages"));
  CheckBox6->setText(byLanguage("Мин/Макс. sinHR; HR; RR", "Min/Max  sinHR; HR;  RR"));
  CheckBox10->setText(byLanguage("Таблични резултати", "Table results"));
  CheckBox8->setText(byLanguage("Ритъмни нарушения", "Rhythm patology"));
  CheckBox7->setText(byLanguage("Заключение", "Conclusion"));
  RadioButton2->setText(byLanguage("Избери всички", "Check all"));
  RadioButton1->setText(byLanguage("Забрани всички", "Uncheck all"));
}

void TForm6::SetupPrinterMetrics() {
  // Geometry holds the report layout derived from the current printer page, and printerDpi_ the
  // resolution SetMemoLimits measures text in.
  const zeph::platform::PageMetrics page = zeph::platform::PrinterPageSink(Printer()).Metrics();
  Geometry = zeph::ecganalysis::SetupPrinterMetrics(page);
  printerDpi_ = page.FontDpi();
}

void TForm6::FormShow() {
  LoadGridSettings();
  // Must come before ShowPageCounts and SetMemoLimits, which use Geometry and printerDpi_.
  SetupPrinterMetrics();
  ApplyCaptions();
  if (QWidget* main = analysis_.mainWindow().Window)
    move(main->x() + (main->width() - width()) / 2, main->y() + (main->height() - height()) / 2);
  // Settles the extremes box before the counts are computed.
  FollowAutoPrintMarks();
  ShowPageCounts();
  SetMemoLimits();
  // Runs after SetMemoLimits so the counter shows the new maximum.
  PageControl1Change();
}

void TForm6::FormHide() {
  // SaveStudyTexts returns an empty string when nothing failed; TellTextsFailure receives the
  // result either way.
  TellTextsFailure(SaveStudyTexts());
  // The analysis window's start timer runs once more; it opens a record only when one is pending.
  if (SigAnalyse && SigAnalyse->Timer1) SigAnalyse->Timer1->start();
}

QPrinter& TForm6::Printer() {
  // Made once at high resolution and kept, so a printer chosen in the dialog stays for later
  // prints while the form lives.
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    zeph::platform::PrepareReportPrinter(*printer_, zeph::ecganalysis::kReportJobTitle);
  }
  return *printer_;
}

bool TForm6::ChoosePrinter() {
  QPrinter& printer = Printer();
  zeph::platform::PrepareReportPrinter(printer, zeph::ecganalysis::kReportJobTitle);
  // A cancelled dialog returns false and records no folder.
  if (!zeph::platform::dialogs().setUpPrinter(printer)) return false;
  RememberPdfFolder();
  return true;
}

void TForm6::RememberPdfFolder() {
  QPrinter& printer = Printer();
  // Only PDF output with a file name records its folder; printing to paper changes nothing.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    analysis_.shell().RememberPdfFolder(printer.outputFileName());
}

// The folder the grid levels file is read from and written to.
QString TForm6::ArchiveFolder() const { return analysis_.shell().baseFolder() + "/Archive"; }
