/*
 * Builds the serial-port dialog for the recorder. Two editable combo boxes show the port and speed
 * kept in the shell settings, and picking an entry from either list writes that choice straight
 * into those settings. OK applies the settings to the port, sends the recorder command '0' with
 * the online frame, saves the configuration and accepts the dialog. Default calls
 * SaveLoadConfig(1) and shows the settings again, and Close rejects the dialog.
 */
#include "recorder/RS232.h"

#include "platform/DialogKeys.h"
#include "platform/ProgramShow.h"
#include "recorder/RecorderServiceMainForm.h"
#include "recorder/core/PortSettings.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

// This global points at the open dialog. The destructor clears it only while it still points at
// the dialog being destroyed.
TRS232SET* RS232SET = nullptr;

namespace {

// The combo is editable, so it can show a saved text that is not in the list. Its line edit takes
// at most 20 characters.
QComboBox* settingCombo(QWidget* parent, const QStringList& items, const QString& text) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->addItems(items);
  combo->lineEdit()->setMaxLength(20);
  combo->setCurrentText(text);
  return combo;
}

QFrame* bevelledGroup(QWidget* parent) {
  auto* group = new QFrame(parent);
  group->setFrameShape(QFrame::Panel);
  group->setFrameShadow(QFrame::Raised);
  return group;
}

}  // namespace

TRS232SET::TRS232SET(RecorderServiceMainForm& recorder, QWidget* parent) : QDialog(parent), recorder_(recorder) {
  setObjectName("RS232SET");
  setWindowTitle("SET PARAMETER RS232");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);

  QFrame* upper = bevelledGroup(this);
  auto* upperLayout = new QHBoxLayout(upper);
  Label1 = new QLabel("RS232 ", upper);
  QFont underlined = Label1->font();
  underlined.setUnderline(true);
  underlined.setBold(true);
  Label1->setFont(underlined);
  BitBtn1 = new QPushButton("OK", upper);
  BitBtn3 = new QPushButton("&Close", upper);
  upperLayout->addWidget(Label1);
  upperLayout->addStretch();
  upperLayout->addWidget(BitBtn1);
  upperLayout->addWidget(BitBtn3);
  layout->addWidget(upper);

  QFrame* lower = bevelledGroup(this);
  auto* grid = new QGridLayout(lower);
  Label2 = new QLabel("COM Port:", lower);
  Label2->setObjectName("Label2");
  Label3 = new QLabel("COM Speed:", lower);
  Label3->setObjectName("Label3");
  // COM2: and 115200 are shown until a program-driven show replaces them with the saved settings.
  ComboBox1 = settingCombo(lower, zeph::recorder::portNameItems(), "COM2:");
  ComboBox2 = settingCombo(lower, zeph::recorder::portSpeedItems(), "115200");
  BitBtn2 = new QPushButton("Default", lower);
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(ComboBox2, 1, 1);
  grid->addWidget(BitBtn2, 0, 2, 2, 1);
  layout->addWidget(lower);

  connect(ComboBox1, &QComboBox::activated, this, &TRS232SET::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TRS232SET::ComboBox2Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TRS232SET::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TRS232SET::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TRS232SET::BitBtn3Click);
  zeph::platform::InstallDialogKeys(*this, {BitBtn1, [this] { BitBtn3->click(); }});
  const QWidget* main = recorder_.mainWindow().Window;
  // Only x is set: the dialog is centred on the main window by its size hint, while y is kept. For
  // example, main x 100, width 800 and hint width 300 give 350.
  move(main->x() + (main->width() - sizeHint().width()) / 2, y());
}

TRS232SET::~TRS232SET() {
  if (RS232SET == this) RS232SET = nullptr;
}

void TRS232SET::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The settings are reloaded only when shownByProgram says the program showed the dialog.
  if (zeph::platform::shownByProgram(*event)) FormPaint();
}

void TRS232SET::ShowSettings() {
  ComboBox1->setCurrentText(recorder_.shell().settings().ComPortSetting);
  ComboBox2->setCurrentText(recorder_.shell().settings().ComSpeedSetting);
}

void TRS232SET::FormPaint() { ShowSettings(); }

void TRS232SET::ComboBox1Change(int index) {
  // Only indexes 0..3 are taken; any other index leaves the port setting unchanged.
  if (index >= 0 && index < 4) recorder_.shell().settings().ComPortSetting = zeph::recorder::portNameItems()[index];
}

void TRS232SET::ComboBox2Change(int index) {
  // Only indexes 0..6 reach the settings; any other index leaves the speed as it was.
  if (index < 0 || index >= 7) return;
  QString& speed = recorder_.shell().settings().ComSpeedSetting;
  speed = zeph::recorder::portSpeedItems()[index];
  ComboBox2->setCurrentText(speed);
}

void TRS232SET::BitBtn1Click() {
  // The chosen settings are applied before command '0' is sent, and the configuration is saved
  // before the dialog accepts.
  recorder_.ApplyPortSettings();
  recorder_.RecorderCommand('0', &recorder_.OnLineFrame[0]);
  recorder_.shell().SaveLoadConfig(0);
  accept();
}

void TRS232SET::BitBtn2Click() {
  recorder_.shell().SaveLoadConfig(1);
  // The combos are refreshed after the reload so that they show the values now held in the
  // settings.
  ShowSettings();
}

void TRS232SET::BitBtn3Click() { reject(); }

