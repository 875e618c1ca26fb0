/*
 * Builds the on-line channel dialog and wires every click to the ChannelSelection held by
 * OnlineMainForm. The dialog keeps no selection state of its own. Each handler changes that model
 * and then calls ShowSelection, which re-reads ticks, enabled states, both lists and the VO2
 * button. Check boxes are built from two tables and stored in CheckBoxes by their number, and the
 * global ControlForm is cleared when the dialog it points to is destroyed.
 */
#include "online/OnLineControl.h"

#include "online/OnlineMainForm.h"
#include "platform/DialogKeys.h"
#include "platform/ProgramShow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// Reset by the destructor only while it still points to the dialog being destroyed.
TControlForm* ControlForm = nullptr;

namespace {

using namespace zeph::online;

struct BoxPlace {
  int number;
  const char* caption;  // designed English caption; the language switch re-captions
};

// Graphic boxes in the left group, digital boxes in the right one, in the dialog's order.
constexpr BoxPlace kGraphicBoxes[] = {{kEcg1, "ECG1"},         {kEcg2, "ECG2"},           {kEcg3, "ECG3"},
                                      {kBreathEfforts, "Breath Efforts"}, {kAirFlow, "Air Flow"},
                                      {kSpO2Band, "Oxygen Saturation"},  {kPulseRed, "Pulse wave Red"},
                                      {kPulseIRed, "Pulse wave IRed"}};
// ShowSelection reads every box from 1 to kChannelBoxCount, so each of those numbers needs an
// entry in one of the two tables; otherwise CheckBox(n) is null there. Numbers must also stay
// below 16, the size of CheckBoxes.
constexpr BoxPlace kDigitalBoxes[] = {{kBloodPressure, "Blood Pressure"},    {kHeartRate, "Heart Rate"},
                                      {kSpO2Value, "Oxygen Saturation"},     {kBreathFrequency, "Breath frequency"},
                                      {kStElevation, "ST Elevation"},        {kVeloTest, "VO2 velo test"},
                                      {kStepTest, "VO2 step test"}};

// With autoDefault off, a focused button does not take over the Enter key, so only BitBtn1, made
// the default below, answers it.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TControlForm::TControlForm(OnlineMainForm& online, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), online_(online) {
  setObjectName("ControlForm");
  setWindowTitle("ON-LINE Control Configuration");
  GroupBox2 = new QGroupBox("On-Line Graphics Control", this);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox1 = new QGroupBox("On-Line Digital data Control", this);
  GroupBox1->setObjectName("GroupBox1");
  // Fills one group as a column: its boxes in table order, then the list, then the Clear button.
  // The list and button are passed by reference so that the member pointers get set.
  auto addBoxes = [this](QGroupBox* group, const auto& places, QListWidget*& list, const char* listName,
                         QPushButton*& clear, const char* clearName) {
    auto* column = new QVBoxLayout(group);
    for (const BoxPlace& place : places) {
      auto* box = new QCheckBox(place.caption, group);
      box->setObjectName(QString("CheckBox%1").arg(place.number));
      CheckBoxes[static_cast<std::size_t>(place.number)] = box;
      // Each slot captures its box number. clicked fires only on user clicks, so setChecked in
      // ShowSelection does not come back here.
      connect(box, &QCheckBox::clicked, this, [this, n = place.number](bool ticked) { CheckBoxClick(n, ticked); });
      column->addWidget(box);
    }
    list = new QListWidget(group);
    list->setObjectName(listName);
    list->setMinimumHeight(110);
    column->addWidget(list);
    clear = makeButton(group, clearName, "Clear");
    column->addWidget(clear);
  };
  addBoxes(GroupBox2, kGraphicBoxes, ListBox1, "ListBox1", BitBtn3, "BitBtn3");
  addBoxes(GroupBox1, kDigitalBoxes, ListBox2, "ListBox2", BitBtn4, "BitBtn4");
  SpeedButton1 = new QToolButton(GroupBox1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("VO2");
  SpeedButton1->setToolTip("VO2");
  // Relies on GroupBox1's layout being the QVBoxLayout created by addBoxes, and puts the VO2
  // button above the digital boxes.
  static_cast<QVBoxLayout*>(GroupBox1->layout())->insertWidget(0, SpeedButton1, 0, Qt::AlignRight);

  BitBtn1 = makeButton(this, "BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = makeButton(this, "BitBtn2", "Cancel");
  BitBtn5 = makeButton(this, "BitBtn5", "All");
  auto* groups = new QHBoxLayout;
  groups->addWidget(GroupBox2);
  groups->addWidget(GroupBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn5);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  zeph::platform::InstallDialogKeys(*this, {BitBtn1, [this] { BitBtn2->click(); }});
  // Fills the boxes and lists from the model before the dialog is first shown.
  ShowSelection();
}

TControlForm::~TControlForm() {
  if (ControlForm == this) ControlForm = nullptr;
}

void TControlForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!zeph::platform::shownByProgram(*event)) return;
  // Top 100, centred over the main window's client area.
  const QWidget* client = online_.mainWindow().Client;
  if (client) {
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    // Centres horizontally over the client area; for example, a client 1000 wide and a dialog 400
    // wide place it 300 pixels from the client's left edge.
    move(origin.x() + (client->width() - width()) / 2, origin.y() + 100);
  }
  ShowSelection();
}

void TControlForm::ShowSelection() {
  const ChannelSelection& model = online_.channelSelection();
  for (int n = 1; n <= kChannelBoxCount; ++n) {
    QCheckBox* box = CheckBox(n);
    // Keeps setChecked from emitting toggled while the model is copied into the box.
    const QSignalBlocker quiet(box);
    box->setChecked(model.isTicked(n));
    box->setEnabled(model.isEnabled(n));
  }
  ListBox1->clear();
  ListBox1->addItems(model.graphicTexts());
  ListBox2->clear();
  ListBox2->addItems(model.digitalTexts());
  SpeedButton1->setEnabled(model.vo2Available());
}

void TControlForm::CheckBoxClick(int number, bool ticked) {
  online_.channelSelection().SetTicked(number, ticked);
  // Re-reads every box and both lists, so whatever else the model changed besides this tick shows
  // too.
  ShowSelection();
}

// OK leaves hiding the dialog, if any, to ControlFormOk.
void TControlForm::BitBtn1Click() { online_.ControlFormOk(); }

void TControlForm::BitBtn2Click() {
  online_.ControlFormCancel();
  ShowSelection();
  // Refreshed before hiding, so a later show starts from the state the model holds after the
  // cancel.
  hide();
}

void TControlForm::BitBtn3Click() {
  online_.channelSelection().ClearGraphic();
  ShowSelection();
  // show() keeps the dialog up, or brings it up, after the list is cleared.
  show();
}

void TControlForm::BitBtn4Click() {
  online_.channelSelection().ClearDigital();
  ShowSelection();
  show();
}

void TControlForm::BitBtn5Click() {
  online_.channelSelection().All();
  ShowSelection();
}

void TControlForm::SpeedButton1Click() {
  online_.channelSelection().Vo2();
  ShowSelection();
}
