/*
 * Builds and drives the recorder configuration dialog: type radios, channel boxes, a
 * blood-pressure period, clock and patient-data buttons, and a card format with progress. All
 * device work goes through the RecorderServiceMainForm reference: its RecorderCommand, Port and
 * hook members. SetUpForModel adapts the controls to a model code. Choosing a type goes through
 * TypeChosen and ShowRecorderTypeControls, which reads its rules from recorderTypeControls. A
 * streamed format hands a file to the form's on-line thread, which reports back through
 * FormatHooks. A single-shot watchdog ends the format when no progress arrives within
 * CardFormatSilenceMs.
 */
#include "recorder/ConfigDev.h"

#include "platform/DialogKeys.h"
#include "platform/Dialogs.h"
#include "platform/ProgramShow.h"
#include "platform/WindowFrame.h"
#include "platform/core/Clock.h"
#include "recorder/RecorderServiceMainForm.h"
#include "recorder/core/RecorderControlRules.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace zeph::platform;
using zeph::recorder::ConfigMark;

// Global pointer to the dialog. The destructor resets it only while it still names that instance.
TConfig* Config = nullptr;

namespace {

// Progress range for a format the recorder does itself. The local loop in FormatByRecorder
// advances it one step per 5 ms sleep.
constexpr int kRecorderFormatSteps = 180;
// Progress range for a streamed format. FormatStep adds one step at a time, and ShowFormatPercent
// divides FormatBlockCount by this value.
constexpr int kStreamedFormatSteps = 1762;

// A sunken, centred label used as a text panel. Its parent owns it and deletes it with the dialog.
QLabel* panel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// Every control is created with this dialog, or one of its frames, as Qt parent, so none is
// deleted by hand.
TConfig::TConfig(RecorderServiceMainForm& recorder, QWidget* parent) : QDialog(parent), recorder_(recorder) {
  setObjectName("Config");
  setWindowTitle("Config");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QGridLayout(this);

  GroupBox1 = new QGroupBox("Type of Holter System", this);
  auto* group = new QGridLayout(GroupBox1);
  const char* types[] = {"Sleep Apnoea Holter", "Blood Pressure Holter", "2 channel ECG Holter",
                         "Manual Config Holter", "3 channel ECG Holter"};
  QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
  for (int i = 0; i < 5; ++i) {
    *radios[i] = new QRadioButton(types[i], GroupBox1);
    group->addWidget(*radios[i], i, 0);
  }
  // This check is set before the toggled signals are connected, so it calls no TypeChosen. The
  // type 'A' controls are shown explicitly near the end of the constructor.
  RadioButton1->setChecked(true);
  Bevel1 = new QFrame(GroupBox1);
  Bevel1->setFrameShape(QFrame::Box);
  auto* channels = new QGridLayout(Bevel1);
  const char* names[] = {"Air Flow", "Breath Efforts", "ECG1", "ECG2", "SO2", "Blood Pressure", "Pulse Wave", "ECG3"};
  QCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8};
  const int rows[] = {0, 1, 2, 3, 4, 5, 3, 6};  // "Pulse Wave" shares the place of "ECG2"
  for (int i = 0; i < 8; ++i) {
    *boxes[i] = new QCheckBox(names[i], Bevel1);
    channels->addWidget(*boxes[i], rows[i], 0);
  }
  // The channel frame sits beside the radios and spans all five of their rows.
  group->addWidget(Bevel1, 0, 1, 5, 1);
  Label5 = new QLabel("Measure BP", GroupBox1);
  Label1 = new QLabel(" every", GroupBox1);
  BPTimeEditPanel = new QFrame(GroupBox1);
  auto* periodLayout = new QHBoxLayout(BPTimeEditPanel);
  periodLayout->setContentsMargins(0, 0, 0, 0);
  EditTimeInterval = new QSpinBox(BPTimeEditPanel);
  // Minutes from 0 to 120. SetPeriod shows 0 as "Disabled!".
  EditTimeInterval->setRange(0, 120);
  periodLayout->addWidget(EditTimeInterval);
  Label2 = new QLabel("minutes", GroupBox1);
  auto* period = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label1, BPTimeEditPanel, Label2}) period->addWidget(w);
  group->addLayout(period, 5, 0, 1, 2);
  layout->addWidget(GroupBox1, 0, 0, 1, 4);

  Label3 = new QLabel(this);
  Panel2 = panel(this);
  Shape1 = new QFrame(this);
  Shape1->setFixedSize(16, 16);
  Shape1->setStyleSheet("background: lime; border-radius: 8px;");
  Label6 = new QLabel("OK!", this);
  layout->addWidget(Label3, 1, 0);
  layout->addWidget(Panel2, 1, 1);
  layout->addWidget(Shape1, 1, 2);
  layout->addWidget(Label6, 1, 3);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, kRecorderFormatSteps);
  ProgressBar1->setTextVisible(false);
  PanelPersent = panel(this);
  Panel1 = panel(this);
  layout->addWidget(ProgressBar1, 2, 0, 1, 2);
  layout->addWidget(PanelPersent, 2, 2);
  layout->addWidget(Panel1, 3, 0, 1, 4);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText("Format Card");
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setText("Patient Data");
  BitBtn3 = new QPushButton("Set VK7 Time", this);
  BitBtn1 = new QPushButton("OK", this);
  BitBtn2 = new QPushButton("Cancel", this);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, BitBtn3, BitBtn1, BitBtn2})
    buttons->addWidget(w);
  layout->addLayout(buttons, 4, 0, 1, 4);
  BitBtn3->hide();
  // The progress bar stays hidden until a format begins.
  ProgressBar1->hide();

  // Single-shot timer. FormatStep and the showPercent hook restart it, so it fires only after
  // CardFormatSilenceMs pass with no progress.
  silenceWatchdog_ = new QTimer(this);
  silenceWatchdog_->setSingleShot(true);
  connect(silenceWatchdog_, &QTimer::timeout, this, &TConfig::CardFormatSilence);

  // The letters given to TypeChosen, in the order RadioButton1 to RadioButton5.
  const char letters[] = {'A', 'B', 'E', 'F', 'D'};
  for (int i = 0; i < 5; ++i) {
    const char letter = letters[i];
    // toggled fires both for the radio that loses the check and for the one that gains it; only
    // the gaining one acts.
    connect(*radios[i], &QRadioButton::toggled, this, [this, letter](bool on) {
      if (on) TypeChosen(letter);
    });
  }
  connect(CheckBox6, &QCheckBox::clicked, this, &TConfig::CheckBox6Click);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    PanelPersent->hide();
    Panel1->hide();
    close();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &TConfig::close);
  connect(BitBtn3, &QPushButton::clicked, this, &TConfig::BitBtn3Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TConfig::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TConfig::SpeedButton2Click);
  zeph::platform::InstallDialogKeys(*this, {BitBtn1, [this] { BitBtn2->click(); }});
  ShowRecorderTypeControls('A');
  // The form calls this hook to show marks from its exchanges. The hook captures this dialog, so
  // the destructor must clear it.
  recorder_.RecorderHooks.configMark = [this](ConfigMark mark) { ShowMark(static_cast<int>(mark)); };
  NameControls();
}

// Every control keeps its designed name: the language switch finds the ones it re-captions by it.
void TConfig::NameControls() {
  const std::pair<QObject*, const char*> named[] = {
      {GroupBox1, "GroupBox1"},     {RadioButton1, "RadioButton1"}, {RadioButton2, "RadioButton2"},
      {RadioButton3, "RadioButton3"}, {RadioButton4, "RadioButton4"}, {RadioButton5, "RadioButton5"},
      {CheckBox1, "CheckBox1"},     {CheckBox2, "CheckBox2"},       {CheckBox3, "CheckBox3"},
      {CheckBox4, "CheckBox4"},     {CheckBox5, "CheckBox5"},       {CheckBox6, "CheckBox6"},
      {CheckBox7, "CheckBox7"},     {CheckBox8, "CheckBox8"},       {Bevel1, "Bevel1"},
      {Label1, "Label1"},           {Label2, "Label2"},             {Label3, "Label3"},
      {Label5, "Label5"},           {Label6, "Label6"},             {BPTimeEditPanel, "BPTimeEditPanel"},
      {EditTimeInterval, "EditTimeInterval"}, {BitBtn1, "BitBtn1"}, {BitBtn2, "BitBtn2"},
      {BitBtn3, "BitBtn3"},         {SpeedButton1, "SpeedButton1"}, {SpeedButton2, "SpeedButton2"},
      {Panel1, "Panel1"},           {Panel2, "Panel2"},             {PanelPersent, "PanelPersent"},
      {ProgressBar1, "ProgressBar1"}, {Shape1, "Shape1"}};
  for (const auto& [control, name] : named) control->setObjectName(name);
}

TConfig::~TConfig() {
  // With the hook cleared, the form can no longer call into a destroyed dialog.
  recorder_.RecorderHooks.configMark = nullptr;
  if (Config == this) Config = nullptr;
}

QCheckBox* TConfig::box(int number) const {
  QCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8};
  // number counts from 1, so box(1) is CheckBox1 and box(8) is CheckBox8. It must lie in 1..8.
  return boxes[number - 1];
}

void TConfig::PlaceAtTop() {
  const QWidget& main = *recorder_.mainWindow().Window;
  // The dialog's outer width, frame margins included, is centred over the main window, with its
  // top at the main window's top edge.
  const int width = size().grownBy(zeph::platform::ExpectedFrameMargins(*this, main)).width();
  zeph::platform::PlaceFrameOnScreen(*this, QPoint(main.frameGeometry().center().x() - width / 2, main.frameGeometry().top()), main);
}

void TConfig::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // When shownByProgram is false, the marks and buttons keep the state they had.
  if (!zeph::platform::shownByProgram(*event)) return;
  Label6->hide();
  Shape1->hide();
  Panel2->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton1, BitBtn3, BitBtn2, BitBtn1}) w->show();
}

void TConfig::closeEvent(QCloseEvent* event) {
  // Runs on every close, OK and Cancel included, so the next show starts without progress panels.
  Panel1->hide();
  Panel2->hide();
  ProgressBar1->hide();
  QDialog::closeEvent(event);
}

void TConfig::ShowMark(int mark) {
  switch (static_cast<ConfigMark>(mark)) {
    // The date panel is shown, then the OK mark follows as for PatientSent and ClockSet.
    // HideDatePanel hides only the date panel, and other values do nothing.
    case ConfigMark::ClockSetWithDate: Panel2->show(); [[fallthrough]];
    case ConfigMark::PatientSent:
    case ConfigMark::ClockSet:
      Shape1->show();
      Label6->show();
      break;
    case ConfigMark::HideDatePanel: Panel2->hide(); break;
  }
}

// --- recorder type -------------------------------------------------------------------------------

void TConfig::SetPeriod(int minutes) {
  EditTimeInterval->setValue(minutes);
  // At 0 minutes the unit label reads "Disabled!" instead.
  Label2->setText(minutes != 0 ? "minutes" : "Disabled!");
}

void TConfig::TypeChosen(char letter) {
  // The type controls are hidden first. A letter that yields nothing below leaves them hidden; for
  // 'E', so does any model other than 5, 0 and 7.
  ShowRecorderTypeControls('H');
  if (letter == 'E') {  // "2 channel ECG Holter": the multi-channel recorder's or the ECG recorder's
    const int model = recorder_.RecorderModelCode;
    if (model == 5) ShowRecorderTypeControls('E');
    else if (model == 0 || model == 7) ShowRecorderTypeControls('C');
    return;
  }
  ShowRecorderTypeControls(letter);
}

void TConfig::ShowRecorderTypeControls(char letter) {
  // 'H' hides boxes 1 to 7, the frame and the period controls. Box 8 is not touched.
  if (letter == 'H') {
    for (int n = 1; n <= 7; ++n) box(n)->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, BPTimeEditPanel, Label1, Label2}) w->hide();
    return;
  }
  const auto controls = zeph::recorder::recorderTypeControls(letter);
  // A letter that recorderTypeControls does not know changes nothing.
  if (!controls) return;
  for (int n = 1; n <= 8; ++n) {
    // checked and enabled are indexed by box number 1..8. An empty optional leaves that box
    // unchanged.
    if (const auto checked = controls->checked[static_cast<std::size_t>(n)]) box(n)->setChecked(*checked);
    if (const auto enabled = controls->enabled[static_cast<std::size_t>(n)]) box(n)->setEnabled(*enabled);
  }
  // When pulse wave is in front, CheckBox7 takes CheckBox4's grid row, and CheckBox4 is hidden and
  // disabled.
  CheckBox7->setVisible(controls->pulseWaveInFront);
  CheckBox4->setVisible(!controls->pulseWaveInFront);
  if (controls->pulseWaveInFront) CheckBox4->setEnabled(false);
  SetPeriod(controls->bloodPressurePeriod);
  // Boxes 1 to 6 are shown here, box 4 only without pulse wave. Box 7's visibility was set above,
  // and box 8 is left as it is.
  for (int n = 1; n <= 6; ++n)
    if (n != 4 || !controls->pulseWaveInFront) box(n)->show();
  for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, BPTimeEditPanel, Label1, Label2}) w->show();
}

void TConfig::CheckBox6Click() {
  Label1->show();
  Label2->show();
  BPTimeEditPanel->show();
  // Ticking blood pressure sets a 30-minute period. Unticking sets 0, shown as "Disabled!".
  SetPeriod(CheckBox6->isChecked() ? 30 : 0);
  BPTimeEditPanel->setEnabled(true);
}

void TConfig::SetUpForModel(int model, int number) {
  // The caption changes only when recorderCaption returns one. Models without a case below get the
  // caption alone.
  if (const auto caption = zeph::recorder::recorderCaption(model, number, LanguageIndex)) GroupBox1->setTitle(*caption);
  switch (model) {
    case 5:
      RadioButton5->setEnabled(false);
      CheckBox8->setEnabled(false);
      Label3->hide();
      CheckBox8->setChecked(false);
      RadioButton1->setChecked(true);
      TypeChosen('A');
      SpeedButton1->hide();
      EditTimeInterval->setEnabled(true);
      BitBtn3->hide();
      ShowRecorderTypeControls('A');
      break;
    case 0:
    case 7:
      Label1->hide();
      Label2->hide();
      BPTimeEditPanel->hide();
      for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton4, RadioButton5}) r->setEnabled(false);
      RadioButton3->setChecked(true);
      Label5->hide();
      Label3->hide();
      ShowRecorderTypeControls('C');
      for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton1, BitBtn3, BitBtn2, BitBtn1})
        w->setEnabled(true);
      break;
    case 1:
      for (QRadioButton* r : {RadioButton1, RadioButton3, RadioButton5, RadioButton4}) r->setEnabled(false);
      RadioButton2->setChecked(true);
      CheckBox8->setEnabled(false);
      CheckBox8->setChecked(false);
      Label3->hide();
      SpeedButton1->hide();
      BitBtn3->hide();
      EditTimeInterval->setEnabled(true);
      ShowRecorderTypeControls('B');
      break;
    case 10:
      for (int n = 1; n <= 8; ++n) box(n)->setChecked(false);
      // Qt ignores unchecking an auto-exclusive radio, so exclusivity is turned off for the call.
      // All five radios are then left unchecked.
      RadioButton1->setAutoExclusive(false);
      RadioButton1->setChecked(false);
      RadioButton1->setAutoExclusive(true);
      for (QWidget* w : std::initializer_list<QWidget*>{BPTimeEditPanel, Label1, Label2, Label5}) w->hide();
      for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                                        RadioButton5, CheckBox8, CheckBox6, EditTimeInterval})
        w->setEnabled(false);
      Label3->show();
      for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, BitBtn3}) {
        w->hide();
        w->setEnabled(false);
      }
      BitBtn2->setEnabled(true);
      BitBtn1->setEnabled(true);
      break;
    default: break;
  }
}

// --- clock and patient data ----------------------------------------------------------------------

void TConfig::BitBtn3Click() {
  Label6->hide();
  Shape1->hide();
  std::array<std::uint8_t, 10> reply{};  // the clock command's reply area
  recorder_.RecorderCommand('0', &recorder_.OnLineFrame[0]);
  // The time shown comes from RecorderClockRead after the three commands, not from the reply
  // array.
  recorder_.RecorderCommand('t', reply.data());
  recorder_.RecorderCommand('q', &recorder_.OnLineFrame[0]);
  Label3->setText(zeph::recorder::clockReadTimeText(recorder_.RecorderClockRead));
  Label3->show();
  // Only model 7 also shows the date.
  if (recorder_.RecorderModelCode == 7) Panel2->setText(zeph::recorder::clockReadDateText(recorder_.RecorderClockRead));
}

void TConfig::SpeedButton2Click() {
  zeph::services::PatientPageControls& p = recorder_.monitor().patientPage();
  p.Page->setWindowTitle(byLanguage("Данни на пациента...", "Patient data..."));
  recorder_.SendPatientToRecorder = 1;
  // The hook captures the form rather than this dialog.
  p.SendPatientBlock = [&recorder = recorder_] { recorder.SendPatientBlockToRecorder(); };
  Label6->hide();
  Shape1->hide();
  p.Edit5->clear();
  p.Edit5->setEnabled(false);
  p.TimeEdit->hide();
  p.TimeLabel->hide();
  recorder_.monitor().ShowPatientPageAlone();
}

// --- card format ---------------------------------------------------------------------------------

bool TConfig::CardPresent() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Each attempt purges first, so an old byte is not taken as the reply. reply starts at 0, so
    // no answer counts as a miss. At most 20 attempts.
    recorder_.Port.purge();
    std::uint8_t reply = 0;
    recorder_.RecorderCommand('v', &reply);
    if (reply == 'v') return true;
  }
  return false;
}

void TConfig::SpeedButton1Click() {
  recorder_.FormatBlockCount = 0;
  ProgressBar1->setValue(0);
  recorder_.WaitForCommEvents = 1;
  recorder_.RecorderCommand('0', &recorder_.OnLineFrame[0]);
  if (!CardPresent()) {
    MessageBoxA(byLanguage("В холтера не е поставена карта !", "Missing SMC! Please, insert card in the Holter "),
                byLanguage("Съобщение !!!", "Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
    recorder_.RecorderCommand('q', &recorder_.OnLineFrame[0]);
    return;
  }
  PanelPersent->setText("0%");
  const int model = recorder_.RecorderModelCode;
  // Models other than 7 and 0 stop after the card check, with the panel at 0%.
  if (model != 7 && model != 0) return;
  if (MessageBoxA(byLanguage("Всички данни ще бъдат изтрити! Желаете ли да продължите?",
                             "ALL DATA WILL BE LOST! DO YOU WANT FORMAT THE CARD ?"),
                  byLanguage("ВНИМАНИЕ !!!", "Attancion !!!"),
                  MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST | MB_DEFBUTTON2) != IDOK) {
    recorder_.RecorderCommand('q', &recorder_.OnLineFrame[0]);
    return;
  }
  if (model == 7) FormatByRecorder();
  else StreamFormat();
}

void TConfig::FormatByRecorder() {
  std::uint8_t reply = 0;
  recorder_.RecorderCommand('c', &reply);
  Sleep(150);
  // On a 'c' reply the loop below only advances the bar, 5 ms per step, and sends nothing. Step 90
  // shows 50%.
  if (reply == 'c') {
    ProgressBar1->setRange(0, kRecorderFormatSteps);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    PanelPersent->show();
    for (int step = 1; step <= kRecorderFormatSteps; ++step) {
      Sleep(5);
      ProgressBar1->setValue(step);
      recorder_.FormatBlockCount = step;
      PanelPersent->setText(QString::number(step * 100 / kRecorderFormatSteps) + "%");
    }
    Panel1->setText(byLanguage("Картата е форматирана!", "Format complete!"));
  } else {
    Panel1->setText(byLanguage("Картата не е форматирана!", "Card is not formated!"));
  }
  Panel1->show();
}

void TConfig::ShowFormatPercent(int maximum) {
  // Integer division rounds down: a FormatBlockCount of 881 against 1762 shows 50%, and 1761 shows
  // 99%.
  PanelPersent->setText(QString::number(recorder_.FormatBlockCount * 100 / maximum) + "%");
}

void TConfig::FormatStep() {
  ProgressBar1->setValue(ProgressBar1->value() + 1);
  // Restarting the watchdog measures the silence from the latest step.
  silenceWatchdog_->start(recorder_.CardFormatSilenceMs);
}

void TConfig::EnableServiceButtons(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, BitBtn1, BitBtn2, BitBtn3})
    w->setEnabled(enabled);
}

void TConfig::StreamFormat() {
  RecorderServiceMainForm& f = recorder_;
  ShowFormatPercent(kStreamedFormatSteps);
  auto file = std::make_unique<QFile>(QDir(f.shell().baseFolder()).filePath("format.smc"));
  // On failure any earlier stream is dropped and 'q' is sent, so the form holds no file and
  // CardFormatActive stays unset.
  if (!file->open(QIODevice::ReadOnly)) {
    MessageBoxA(byLanguage("Не е открит форматиращ файл !", "Missing format file! Can not format SMC "),
                byLanguage("Съобщение !!!", "Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
    f.FormatFileStream.reset();
    f.RecorderCommand('q', &f.OnLineFrame[0]);
    return;
  }
  Panel1->setText(byLanguage("Изтриване на SMC", "Erase SMC blocks"));
  Panel1->show();
  // The buttons stay disabled until FormatFinished or CardFormatSilence enables them again.
  EnableServiceButtons(false);
  ProgressBar1->setRange(0, kStreamedFormatSteps);
  ProgressBar1->setValue(0);
  f.FormatFileSize = static_cast<std::int32_t>(file->size());
  f.FormatFilePos = 0;
  // The form takes ownership of the file; its size and read position were set to match just
  // before.
  f.FormatFileStream = std::move(file);
  f.FormatHooks.writeSmcInfoStep = [this] { WriteSmcInfoStep(); };
  // Each percent text from the form also restarts the watchdog.
  f.FormatHooks.showPercent = [this](const QString& text) {
    PanelPersent->setText(text);
    silenceWatchdog_->start(recorder_.CardFormatSilenceMs);
  };
  f.FormatHooks.step = [this] { FormatStep(); };
  f.FormatHooks.showBusy = [this] { Panel1->setText(byLanguage("Формат на SMC", "Process format")); };
  f.FormatHooks.finished = [this] { FormatFinished(); };
  f.CardFormatActive = 1;
  ProgressBar1->show();
  PanelPersent->show();
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('c', &f.OnLineFrame[0]);
  // The erase counts as the first step, and the watchdog is started before the on-line thread
  // resumes; later steps arrive through the hooks.
  FormatStep();
  ++f.FormatBlockCount;
  ShowFormatPercent(kStreamedFormatSteps);
  f.ResumeOnLineThread();
}

void TConfig::WriteSmcInfoStep() {
  RecorderServiceMainForm& f = recorder_;
  Panel1->setText(byLanguage("Запис на CIS", "Write SMC info"));
  FormatStep();
  ++f.FormatBlockCount;
  ShowFormatPercent(kStreamedFormatSteps);
  // Because of the purges on both sides of the lone 'f' and the 100 ms pause, whatever arrives
  // meanwhile is dropped before the 'f' command's own exchange.
  f.Port.purge();
  f.Port.writeByte('f');
  Sleep(100);
  f.Port.purge();
  f.RecorderCommand('f', &f.OnLineFrame[0]);
}

void TConfig::FormatFinished() {
  // With the watchdog stopped, a late timeout cannot report a finished format as failed.
  silenceWatchdog_->stop();
  ProgressBar1->hide();
  PanelPersent->hide();
  Panel1->hide();
  EnableServiceButtons(true);
}

void TConfig::CardFormatSilence() {
  // The watchdog acts only while CardFormatActive is 1. It clears the flag first, so a second
  // timeout does nothing.
  if (recorder_.CardFormatActive != 1) return;
  RecorderServiceMainForm& f = recorder_;
  f.CardFormatActive = 0;
  f.SuspendOnLineThread();
  f.FormatFileStream.reset();
  // The 'q' goes straight to the port with a purge first, because the on-line thread has just been
  // suspended.
  f.Port.purge();
  f.Port.writeByte('q');
  ProgressBar1->hide();
  PanelPersent->hide();
  EnableServiceButtons(true);
  Panel1->setText(byLanguage("Картата не е форматирана!", "Card is not formated!"));
  Panel1->show();
}
