/*
 * A settings dialog for the arrhythmia event limits, the clinic and reviewer names and nine alarm
 * limits, all held on the main form's shell, which it reaches through MainFormShell(). TUpDown
 * pairs two arrow buttons with an optional edit that shows its position. The arrhythmia arrows
 * write into the shell's EventLimits at each click. The alarm limits and the names reach the shell
 * only on OK, which then redraws the diagram, passes the limits to the library and stores the
 * settings. The constructor shows only the designed start values; LoadSettings and Restore refill
 * the controls from the stored settings.
 */
#include "shell/ParamSet.h"

#include "platform/DialogKeys.h"
#include "shell/PatientRegisterMainForm.h"
#include "shell/core/Language.h"
#include "shell/core/TenthSteps.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The one dialog the rest of the program reaches; the destructor clears it only while it still
// points to that dialog.
TPSetForm* PSetForm = nullptr;

// Two stacked, auto-repeating arrows step an integer position inside [minimum, maximum]; with an
// associate edit the position is mirrored there as text, otherwise only the clicked signal carries
// the step.
TUpDown::TUpDown(QWidget* parent, const QString& name, int minimum, int maximum, int position, QLineEdit* associate)
    : QWidget(parent), min_(minimum), max_(maximum), position_(position), associate_(associate) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (bool up : {true, false}) {
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(up ? "Up" : "Down");
    arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(16, 11);
    arrow->setAutoRepeat(true);
    connect(arrow, &QToolButton::clicked, this, [this, up] { Click(up); });
    layout->addWidget(arrow);
  }
  // Goes through SetPosition, so a start value outside the range is clamped and shown at once.
  SetPosition(position);
}

void TUpDown::SetPosition(int position) {
  // Every path (arrows, typed text, loaded settings) ends in this clamp: for SysMaxUpDown
  // (90..250) a position of 300 becomes 250.
  position_ = std::clamp(position, min_, max_);
  if (associate_) associate_->setText(QString::number(position_));
}

void TUpDown::Click(bool up) {
  SetPosition(position_ + (up ? 1 : -1));
  // Emitted even when the clamp left the position where it was, so a listener at the limit writes
  // the same value again.
  emit clicked(up);
}

namespace {

// The nine alarm limits: their controls, designed captions, ranges and start values, and the setting
// each one edits.
struct AlarmControl {
  // Pointers to members let one loop create, fill and commit all nine rows; `limit` names the
  // setting in AlarmLimitsRecord whose value holds the limit.
  TUpDown* TPSetForm::*upDown;
  QLineEdit* TPSetForm::*edit;
  const char* upDownName;
  const char* editName;
  const char* labelName;
  const char* caption;
  int min, max, start;
  zeph::shell::KeyedValue<std::int16_t> zeph::shell::AlarmLimitsRecord::*limit;
  // True rows go into the "Blood Pressure" box, the rest into the grid under it, each numbered in
  // table order.
  bool bloodPressure;
};
using Alarms = zeph::shell::AlarmLimitsRecord;
const AlarmControl kAlarmControls[] = {
    {&TPSetForm::SysMaxUpDown, &TPSetForm::Edit9, "SysMaxUpDown", "Edit9", "Label9", "Systola Max.", 90, 250, 160,
     &Alarms::SysMax, true},
    {&TPSetForm::SysMinUpDown, &TPSetForm::Edit10, "SysMinUpDown", "Edit10", "Label10", "Systola Min", 89, 149, 100,
     &Alarms::SysMin, true},
    {&TPSetForm::DiaMaxUpDown, &TPSetForm::Edit11, "DiaMaxUpDown", "Edit11", "Label11", "Diastola Max.", 60, 150, 100,
     &Alarms::DiaMax, true},
    {&TPSetForm::DiaMinUpDown, &TPSetForm::Edit12, "DiaMinUpDown", "Edit12", "Label12", "Diastola Min.", 40, 99, 70,
     &Alarms::DiaMin, true},
    {&TPSetForm::HRMaxUpDown, &TPSetForm::Edit13, "HRMaxUpDown", "Edit13", "Label13", "Heart Rate Max.", 100, 300,
     110, &Alarms::HRMax, false},
    {&TPSetForm::HRMinUpDown, &TPSetForm::Edit14, "HRMinUpDown", "Edit14", "Label14", "Heart Rate Min.", 20, 100, 40,
     &Alarms::HRMin, false},
    {&TPSetForm::SO2UpDown, &TPSetForm::Edit15, "SO2UpDown", "Edit15", "Label15", "SO2 Min.", 40, 100, 80,
     &Alarms::SO2Min, false},
    {&TPSetForm::BRMaxUpDown, &TPSetForm::Edit16, "BRMaxUpDown", "Edit16", "Label16", "Breath Frequency Max.", 20, 70,
     40, &Alarms::BRMax, false},
    {&TPSetForm::BRMinUpDown, &TPSetForm::Edit17, "BRMinUpDown", "Edit17", "Label17", "Breath Frequency Min.", 0, 30,
     5, &Alarms::BRMin, false},
};

QLineEdit* makeEdit(QWidget* parent, const QString& name, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  // Read-only edits only show an arrow-driven value; editable ones get more room for typing.
  edit->setFixedWidth(readOnly ? 48 : 56);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// A row of label, edit and up-down in a grid.
void addRow(QGridLayout* grid, int row, QLabel* label, QLineEdit* edit, TUpDown* upDown) {
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(upDown, row, 2);
}

// An alarm limit: a typed value goes to the up-down, inside its range.
TUpDown* alarmUpDown(QWidget* parent, const QString& name, int minimum, int maximum, int position, QLineEdit* edit) {
  auto* upDown = new TUpDown(parent, name, minimum, maximum, position, edit);
  // The validator only admits integers 0..999 while typing; the range comes from SetPosition's
  // clamp when editing finishes, which also rewrites the edit: for Heart Rate Min. (20..100), 30
  // stays and 5 becomes 20.
  edit->setValidator(new QIntValidator(0, 999, edit));
  QObject::connect(edit, &QLineEdit::editingFinished, upDown, [upDown, edit] { upDown->SetPosition(edit->text().toInt()); });
  return upDown;
}

}  // namespace

TPSetForm::TPSetForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("PSetForm");
  setWindowTitle("Settings");

  auto* arrhythmia = new QGroupBox(this);
  auto* arrhythmiaGrid = new QGridLayout(arrhythmia);
  // All six arrhythmia edits are read-only, so these values change only through their arrows.
  Edit1 = makeEdit(this, "Edit1", true);
  Edit2 = makeEdit(this, "Edit2", true);
  Edit3 = makeEdit(this, "Edit3", true);
  Edit4 = makeEdit(this, "Edit4", true);
  Edit5 = makeEdit(this, "Edit5", true);
  Edit6 = makeEdit(this, "Edit6", true);
  // Designed texts, replaced by ShowTenths once the shell's pause and ST level are shown.
  Edit3->setText("1.5");
  Edit6->setText("1.7");
  UpDown1 = new TUpDown(this, "UpDown1", 60, 200, 120, Edit1);
  UpDown2 = new TUpDown(this, "UpDown2", 10, 90, 40, Edit2);
  // No associate edit: the pause and the ST level are tenths, and the handlers below step the
  // shell's float values and write Edit3 and Edit6 without reading this position.
  UpDown3 = new TUpDown(this, "UpDown3", 0, 100, 0);
  UpDown4 = new TUpDown(this, "UpDown4", 30, 90, 65, Edit4);
  UpDown5 = new TUpDown(this, "UpDown5", 100, 200, 120, Edit5);
  UpDown6 = new TUpDown(this, "UpDown6", 0, 100, 0);
  Label4 = makeLabel(this, "Label4", "SVE");
  addRow(arrhythmiaGrid, 0, makeLabel(this, "Label1", "TACHYCARDIA"), Edit1, UpDown1);
  addRow(arrhythmiaGrid, 1, makeLabel(this, "Label2", "BRADYCARDIA"), Edit2, UpDown2);
  addRow(arrhythmiaGrid, 2, makeLabel(this, "Label3", "PAUSE"), Edit3, UpDown3);
  addRow(arrhythmiaGrid, 3, Label4, Edit4, UpDown4);
  addRow(arrhythmiaGrid, 4, makeLabel(this, "Label5", "SVT"), Edit5, UpDown5);
  addRow(arrhythmiaGrid, 5, makeLabel(this, "Label6", "STLEVEL"), Edit6, UpDown6);

  auto* texts = new QGridLayout;
  Label7 = makeLabel(this, "Label7", "Clinic Name");
  Label8 = makeLabel(this, "Label8", "Reviewed By: ");
  Edit7 = makeEdit(this, "Edit7", false);
  Edit8 = makeEdit(this, "Edit8", false);
  // The names need wider, left-aligned edits than the numeric ones makeEdit sets up.
  Edit7->setFixedWidth(280);
  Edit8->setFixedWidth(280);
  Edit7->setAlignment(Qt::AlignLeft);
  Edit8->setAlignment(Qt::AlignLeft);
  texts->addWidget(Label7, 0, 0);
  texts->addWidget(Edit7, 0, 1);
  texts->addWidget(Label8, 1, 0);
  texts->addWidget(Edit8, 1, 1);

  StaticText1 = makeLabel(this, "StaticText1", "Alarm Configuration");
  QFont bold = StaticText1->font();
  bold.setBold(true);
  StaticText1->setFont(bold);
  auto* pressure = new QGroupBox("Blood Pressure", this);
  auto* pressureGrid = new QGridLayout(pressure);
  auto* alarms = new QGridLayout;
  int pressureRow = 0, alarmRow = 0;
  for (const AlarmControl& control : kAlarmControls) {
    QLineEdit* edit = makeEdit(this, control.editName, false);
    TUpDown* upDown = alarmUpDown(this, control.upDownName, control.min, control.max, control.start, edit);
    this->*control.edit = edit;
    this->*control.upDown = upDown;
    QLabel* label = makeLabel(this, control.labelName, control.caption);
    if (control.bloodPressure) addRow(pressureGrid, pressureRow++, label, edit, upDown);
    else addRow(alarms, alarmRow++, label, edit, upDown);
  }

  BitBtn1 = new QPushButton("&Restore", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setToolTip("Restore Last Settings");
  BitBtn3 = new QPushButton("&Close", this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn4 = new QPushButton("&OK", this);
  BitBtn4->setObjectName("BitBtn4");
  BitBtn4->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(arrhythmia);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(StaticText1);
  right->addWidget(pressure);
  right->addLayout(alarms);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn4);
  buttons->addWidget(BitBtn3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(texts);
  layout->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // These handlers change the shell's EventLimits at each click, before OK; Close does not undo
  // them.
  connect(UpDown1, &TUpDown::clicked, this, [this] { if (PatientRegisterMainForm* shell = MainFormShell()) shell->EventLimits.TachycardiaLimit.value = UpDown1->Position(); });
  connect(UpDown2, &TUpDown::clicked, this, [this] { if (PatientRegisterMainForm* shell = MainFormShell()) shell->EventLimits.BradycardiaLimit.value = UpDown2->Position(); });
  connect(UpDown4, &TUpDown::clicked, this, [this] { if (PatientRegisterMainForm* shell = MainFormShell()) shell->EventLimits.SveLimit.value = UpDown4->Position(); });
  connect(UpDown5, &TUpDown::clicked, this, [this] { if (PatientRegisterMainForm* shell = MainFormShell()) shell->EventLimits.SvtLimit.value = UpDown5->Position(); });
  connect(UpDown3, &TUpDown::clicked, this, [this](bool up) {
    PatientRegisterMainForm* shell = MainFormShell();
    if (!shell) return;
    float& pause = shell->EventLimits.PauseLimit.value;
    // stepTenth gets the direction and kPauseRange, and the result is shown with one decimal.
    pause = zeph::shell::stepTenth(pause, up, zeph::shell::kPauseRange);
    Edit3->setText(zeph::shell::oneDecimal(pause));
  });
  connect(UpDown6, &TUpDown::clicked, this, [this](bool up) {
    PatientRegisterMainForm* shell = MainFormShell();
    if (!shell) return;
    float& level = shell->EventLimits.StLevelLimit.value;
    level = zeph::shell::stepTenth(level, up, zeph::shell::kStLevelRange);
    Edit6->setText(zeph::shell::oneDecimal(level));
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

  zeph::platform::InstallDialogKeys(*this, {BitBtn4, [this] { BitBtn3->click(); }});

}

TPSetForm::~TPSetForm() {
  if (PSetForm == this) PSetForm = nullptr;
}

void TPSetForm::ShowArrhythmiaLimits() {
  PatientRegisterMainForm& shell = *MainFormShell();
  auto& limits = shell.EventLimits;
  UpDown1->SetPosition(limits.TachycardiaLimit.value);
  UpDown2->SetPosition(limits.BradycardiaLimit.value);
  UpDown4->SetPosition(limits.SveLimit.value);
  // An SVT limit outside UpDown5's 100..200 is replaced in the shell by the designed 120 rather
  // than clamped: 250 becomes 120, not 200.
  if (limits.SvtLimit.value < 100 || limits.SvtLimit.value > 200) limits.SvtLimit.value = 120;
  UpDown5->SetPosition(limits.SvtLimit.value);
  Edit7->setText(shell.ClinicName);
  Edit8->setText(shell.ReviewedBy);
}

void TPSetForm::ShowTenths() {
  const auto& limits = MainFormShell()->EventLimits;
  const QString pause = zeph::shell::oneDecimal(limits.PauseLimit.value);
  const QString level = zeph::shell::oneDecimal(limits.StLevelLimit.value);
  // paintEvent calls this, so writing only on a change keeps a repaint from rewriting edits whose
  // text already matches.
  if (Edit3->text() != pause) Edit3->setText(pause);
  if (Edit6->text() != level) Edit6->setText(level);
}

void TPSetForm::LoadSettings() {
  PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  // Reloads the stored settings (argument 1, as Restore does; OK stores them with 0), then
  // re-captions the controls in the language they give before the controls are refilled.
  shell->SaveLoadConfig(1);
  shell->ApplyLanguage(LanguageIndex);
  ShowAlarmLimits();
  // The library check box is on the main window and is found by object name; when it is absent,
  // this setting is not shown.
  if (auto* useVesLibrary = shell->Window->findChild<QCheckBox*>("CheckBox1")) {
    useVesLibrary->setChecked(shell->AlarmLimits.UseVesLibrary.value != 0);
  }
  ShowArrhythmiaLimits();
}

void TPSetForm::ShowAlarmLimits() {
  const PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  for (const AlarmControl& control : kAlarmControls)
    (this->*control.upDown)->SetPosition((shell->AlarmLimits.*control.limit).value);
}

void TPSetForm::BitBtn4Click() {
  PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  // Each text is cut to one character less than TextBufSize: with 40, 39 characters are kept; a
  // size of 0 or 1 keeps none.
  const int keep = std::max(shell->TextBufSize - 1, 0);
  shell->ClinicName = Edit7->text().left(keep);
  shell->ReviewedBy = Edit8->text().left(keep);
  shell->Window->setWindowTitle(shell->ClinicName);
  for (const AlarmControl& control : kAlarmControls) {
    (shell->AlarmLimits.*control.limit).value = static_cast<std::int16_t>((this->*control.upDown)->Position());
  }
  hide();
  // Hide, and accept only for a modal run, so the same click closes both a shown dialog and one
  // run with exec.
  if (isModal()) accept();
  // The shell already holds the new limits here, so the redraw, the library and the stored
  // settings all get them.
  shell->diagrams().setDiagramKind(shell->viewer().lastDiagramKind());
  shell->diagrams().RedrawMainPaintBox();
  shell->report().LimitsToLibrary();
  shell->SaveLoadConfig(0);
}

void TPSetForm::BitBtn1Click() {
  PatientRegisterMainForm* shell = MainFormShell();
  if (!shell) return;
  // Restores the last stored settings and refills the arrhythmia limits, the names and the tenths.
  shell->SaveLoadConfig(1);
  ShowArrhythmiaLimits();
  ShowTenths();
}

void TPSetForm::BitBtn3Click() { reject(); }

void TPSetForm::paintEvent(QPaintEvent* event) {
  if (PatientRegisterMainForm* shell = MainFormShell()) {
    ShowTenths();
    // Each repaint of the dialog refreshes the tenths and sets the shell's DiagramPaintEnabled.
    shell->DiagramPaintEnabled = 1;
  }
  QDialog::paintEvent(event);
}
