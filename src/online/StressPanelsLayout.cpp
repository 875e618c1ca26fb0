// The stress panels' widgets: the two chart panels, the stage settings with the load and the
// blood-pressure entry, the clock panel with its stop button and the heart-rate and VO2 panel, built
// as children of the monitor window and placed side by side at its top.
#include "online/StressPanels.h"

#include "online/StressChartView.h"
#include "online/StressPanelsFont.h"
#include "online/monitor/MonitorLayout.h"
#include "platform/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::online;
using zeph::platform::Named;

namespace {

// Object names of the stage check boxes, indexed by stage position, so StageBoxes[i] and
// StageBoxClick(i) refer to the box built from entry i.
const char* const kStageBoxNames[kStagePositions] = {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"};
const char* const kStageBoxCaptions[kStagePositions] = {"50", "100", "150", "200", "250", "R"};
// The load box's items in stage-position order: BitBtn3Click passes the chosen index to
// ConfirmLoad, and Refresh selects State.ProposedLoadItem by index, so this order must match the
// item numbers the engine uses.
const char* const kLoadItems[kStagePositions] = {"50", "100", "150", "200", "250", "25-Rec"};

// Each panel paints its own raised background and stays hidden until LayOutPanels gives it a place
// and shows it.
QFrame* panel(QWidget* parent, const char* name) {
  auto* frame = Named<QFrame>(parent, name);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setAutoFillBackground(true);
  frame->hide();
  return frame;
}

// An unnamed static caption; only the captions that ShowTestKind hides, such as Label11, are kept
// as members.
QLabel* caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

// The order matters: the event filters below need ComboBox4 and ComboBox5 from BuildConfigPanel,
// and the final Refresh writes to labels, boxes and charts that every builder must already have
// made.
void TStressPanels::BuildPanels() {
  Panel1 = panel(&window_, "Panel1");
  Panel4 = panel(&window_, "Panel4");
  Chart1 = new TStressChart("Chart1", Panel1);
  Chart2 = new TStressChart("Chart2", Panel4);
  for (auto [frame, chart] : {std::pair{Panel1, Chart1}, std::pair{Panel4, Chart2}}) {
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(chart);
  }
  ConfigPanel = BuildConfigPanel();
  BuildTimePanels();
  // An editable box takes the focus in its line edit.
  for (QComboBox* box : {ComboBox4, ComboBox5}) {
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
  }
  Refresh();
}

// Four grid rows: the stage and test minutes, the stage boxes across all four columns, the load
// picture with load box, OK and load label, then the two pressures with BP and the last pressure.
QFrame* TStressPanels::BuildConfigPanel() {
  QFrame* frame = panel(&window_, "ConfigPanel");
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(4, 4, 4, 4);
  ComboBox1 = Named<QComboBox>(frame, "ComboBox1");
  // Items run from the minimum to the maximum inclusive; ComboBox1Change reads the number back
  // from the item's text.
  for (int m = StageConfig::kMinStageMinutes; m <= StageConfig::kMaxStageMinutes; ++m) ComboBox1->addItem(QString::number(m));
  ComboBox3 = Named<QComboBox>(frame, "ComboBox3");
  for (int m = StageConfig::kMinTestMinutes; m <= StageConfig::kMaxTestMinutes; ++m) ComboBox3->addItem(QString::number(m));
  // A trailing blank item: ComboBox3Change turns its text into 0 through toInt, so choosing it
  // sets zero test minutes.
  ComboBox3->addItem(QString());
  StageCaption = new QLabel(frame);
  TestCaption = new QLabel(frame);
  grid->addWidget(StageCaption, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(TestCaption, 0, 2);
  grid->addWidget(ComboBox3, 0, 3);
  auto* boxes = new QHBoxLayout;
  for (int position = 0; position < kStagePositions; ++position) {
    auto* box = Named<QCheckBox>(frame, kStageBoxNames[position], QString::fromLatin1(kStageBoxCaptions[position]));
    StageBoxes[static_cast<std::size_t>(position)] = box;
    boxes->addWidget(box);
    // The position is captured by value, so each box reports its own index even though all share
    // one slot.
    connect(box, &QCheckBox::clicked, this, [this, position] { StageBoxClick(position); });
  }
  grid->addLayout(boxes, 1, 0, 1, 4);
  Image3 = Named<QLabel>(frame, "Image3");
  Image3->setFixedSize(40, 40);
  Image3->setScaledContents(true);
  // The picture blinks: the controls beside it keep their places.
  QSizePolicy keepPlace = Image3->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  Image3->setSizePolicy(keepPlace);
  ComboBox2 = Named<QComboBox>(frame, "ComboBox2");
  for (const char* item : kLoadItems) ComboBox2->addItem(QString::fromLatin1(item));
  BitBtn3 = Named<QPushButton>(frame, "BitBtn3", QStringLiteral("OK"));
  PLebel = Named<QLabel>(frame, "PLebel");
  setPointSize(PLebel, 14);
  grid->addWidget(Image3, 2, 0);
  grid->addWidget(ComboBox2, 2, 1);
  grid->addWidget(BitBtn3, 2, 2);
  grid->addWidget(PLebel, 2, 3);
  ComboBox4 = Named<QComboBox>(frame, "ComboBox4");
  ComboBox5 = Named<QComboBox>(frame, "ComboBox5");
  // Editable, so a pressure can be typed as well as picked; BitBtn5Click parses the text and
  // rejects anything that is not an integer.
  for (QComboBox* box : {ComboBox4, ComboBox5}) box->setEditable(true);
  BitBtn5 = Named<QPushButton>(frame, "BitBtn5", QStringLiteral("BP"));
  Label26 = Named<QLabel>(frame, "Label26");
  grid->addWidget(ComboBox4, 3, 0);
  grid->addWidget(ComboBox5, 3, 1);
  grid->addWidget(BitBtn5, 3, 2);
  grid->addWidget(Label26, 3, 3);
  // activated fires only on the user's choice, so the programmatic selections in ShowStageSettings
  // and Refresh neither save the settings nor refresh twice.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  for (QComboBox* box : {ComboBox4, ComboBox5}) {
    // Picking a pressure from the list clears the complex box and draws the complex again, through
    // the hook ConnectMonitor sets.
    connect(box, &QComboBox::activated, this, [this] {
      if (RestartComplexDrawing) RestartComplexDrawing();
    });
  }
  return frame;
}

// Panel2 shows the stage time in Label9 and the test time in Label23 above the stop button; Panel3
// shows the heart rate, the maximal rate, the VO2 count and the VO2 value.
void TStressPanels::BuildTimePanels() {
  Panel2 = panel(&window_, "Panel2");
  auto* times = new QGridLayout(Panel2);
  times->setContentsMargins(4, 4, 4, 4);
  Label9 = Named<QLabel>(Panel2, "Label9");
  Label23 = Named<QLabel>(Panel2, "Label23");
  SpeedButton1 = Named<QToolButton>(Panel2, "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("Stop"));
  Label11 = caption("Step:", Panel2);
  Label11->setObjectName("Label11");
  times->addWidget(Label11, 0, 0);
  times->addWidget(Label9, 0, 1);
  times->addWidget(caption("Time:", Panel2), 1, 0);
  times->addWidget(Label23, 1, 1);
  times->addWidget(SpeedButton1, 2, 0, 1, 2);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  Panel3 = panel(&window_, "Panel3");
  auto* values = new QGridLayout(Panel3);
  values->setContentsMargins(4, 4, 4, 4);
  Label27 = Named<QLabel>(Panel3, "Label27");
  Label24 = Named<QLabel>(Panel3, "Label24");
  Label25 = Named<QLabel>(Panel3, "Label25");
  Label32 = Named<QLabel>(Panel3, "Label32");
  values->addWidget(caption("HR:", Panel3), 0, 0);
  values->addWidget(Label27, 0, 1);
  values->addWidget(caption("HRmax:", Panel3), 1, 0);
  values->addWidget(Label32, 1, 1);
  values->addWidget(caption("VO2:", Panel3), 2, 0);
  values->addWidget(Label24, 2, 1);
  // The VO2 value stands in the caption column with its unit beside it, so the large step-test
  // font has room.
  values->addWidget(Label25, 3, 0);
  values->addWidget(caption("l/min.", Panel3), 3, 1);
}

int TStressPanels::LayOutPanels(QSize client, int screenWidth) {
  // The test's kind chooses the controls shown and their fonts: the panels are measured with them.
  if (running()) ShowTestKind();
  QFrame* const panels[kStressPanelCount] = {Panel1, Panel4, ConfigPanel, Panel2, Panel3};
  StressPanelsInput in;
  in.client = client;
  // Only a screen exactly 800 pixels wide counts as narrow.
  in.narrowScreen = screenWidth == 800;
  in.stepTest = State.kind == StressTestKind::Step;
  // The minimum hints already include the fonts and reserved room that ShowTestKind just set,
  // which is why it runs first.
  for (int i = 0; i < kStressPanelCount; ++i) in.minimum[static_cast<std::size_t>(i)] = panels[i]->minimumSizeHint();
  const StressPanelsLayout layout = layOutStressPanels(in);
  for (int i = 0; i < kStressPanelCount; ++i) {
    panels[i]->setGeometry(layout.panels[static_cast<std::size_t>(i)]);
    // Each panel is raised after it is shown, so it stays above the monitor's own children in the
    // same window.
    panels[i]->show();
    panels[i]->raise();
  }
  return layout.height;
}
