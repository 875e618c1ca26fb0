// The patient-data page: its fields and buttons laid out, the page placed over the monitor or alone,
// the stage settings behind it locked while it is open, and its Cancel.
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "online/StressPanels.h"
#include "platform/DialogKeys.h"
#include "platform/WindowFit.h"
#include "platform/WindowFront.h"
#include "recorder/core/StudyHeaderEntry.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLineEdit* makeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

}  // namespace

void TProgressForm::BuildPatientPage() {
  PatDataPanel = new QFrame(this);
  PatDataPanel->setObjectName("PatDataPanel");
  PatDataPanel->setFrameShape(QFrame::Panel);
  PatDataPanel->setFrameShadow(QFrame::Raised);
  PatDataPanel->setAutoFillBackground(true);  // it lies over the monitor's black bands
  ProgressText = new QLabel(this);
  ProgressText->setObjectName("ProgressText");
  ProgressText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ProgressText->setMargin(20);
  ProgressText->hide();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(PatDataPanel);
  outer->addWidget(ProgressText);

  Edit1 = makeEdit(PatDataPanel, "Edit1");
  Edit1->setMaxLength(30);
  Edit2 = makeEdit(PatDataPanel, "Edit2");
  Edit2->setInputMask("09/09/99;_");
  Edit2->installEventFilter(this);
  auto* threeDigits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), this);
  Edit3 = makeEdit(PatDataPanel, "Edit3");
  Edit4 = makeEdit(PatDataPanel, "Edit4");
  for (QLineEdit* edit : {Edit3, Edit4}) {
    edit->setMaxLength(3);
    edit->setValidator(threeDigits);
  }
  Edit5 = makeEdit(PatDataPanel, "Edit5");
  Edit5->setMaxLength(zeph::recorder::kIdNumberDigits);
  Edit6 = makeEdit(PatDataPanel, "Edit6");
  Edit6->setText(QString::fromUtf8("час"));
  Edit7 = makeEdit(PatDataPanel, "Edit7");
  Edit7->setText(QString::fromUtf8("мин"));
  MFEdit = makeEdit(PatDataPanel, "MFEdit");
  for (QLineEdit* hidden : {Edit6, Edit7, MFEdit}) hidden->hide();
  TimeEdit = makeEdit(PatDataPanel, "TimeEdit");
  TimeEdit->setInputMask("09:99;_");
  TimeLabel = new QLabel(QString::fromUtf8("Start record time is not set !"), PatDataPanel);
  TimeLabel->setObjectName("TimeLabel");
  TimeEdit->hide();
  TimeLabel->hide();
  RadioButton1 = new QRadioButton(QString::fromUtf8("Male"), PatDataPanel);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(QString::fromUtf8("Female"), PatDataPanel);
  RadioButton2->setObjectName("RadioButton2");
  CheckBox1 = new QCheckBox(QString::fromUtf8("Pace Maker"), PatDataPanel);
  CheckBox1->setObjectName("CheckBox1");
  BitBtn1 = new QPushButton(QString::fromUtf8("OK"), PatDataPanel);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton(QString::fromUtf8("Cancel"), PatDataPanel);
  BitBtn2->setObjectName("BitBtn2");
  Bevel3 = new QFrame(PatDataPanel);
  Bevel3->setObjectName("Bevel3");
  Bevel3->setFrameShape(QFrame::Box);

  auto* grid = new QGridLayout(Bevel3);
  int row = 0;
  // The labels keep their designed names: the language switch re-captions them.
  auto label = [this](const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), Bevel3);
    l->setObjectName(name);
    return l;
  };
  // Each caption names its field (a refused OK names the field it needs by it).
  auto addRow = [&](QLabel* caption, QWidget* field) {
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row++, 1);
  };
  addRow(label("Label1", "Patient Name"), Edit1);
  addRow(label("Label2", "Day of birth"), Edit2);
  grid->addWidget(label("Label7", "dd/mm/yy"), row++, 1);
  addRow(label("Label3", " Weight"), Edit3);
  addRow(label("Label4", "Height [cm]"), Edit4);
  addRow(label("Label5", "ID number"), Edit5);
  QLabel* sex = label("Label6", "Sex");
  sex->setBuddy(RadioButton1);
  grid->addWidget(sex, row++, 0);
  grid->addWidget(RadioButton1, row, 0);
  grid->addWidget(RadioButton2, row++, 1);
  grid->addWidget(CheckBox1, row++, 0, 1, 2);
  grid->addWidget(TimeLabel, row, 0);
  grid->addWidget(TimeEdit, row++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* page = new QVBoxLayout(PatDataPanel);
  page->addWidget(Bevel3);
  page->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(TimeEdit, &QLineEdit::textChanged, this, [this] { TimeEditChange(); });
  // Esc cancels the page where it stands alone; over the monitor it does nothing, so that no key of
  // the page can put the monitor away during a run.
  zeph::platform::InstallDialogKeys(*PatDataPanel, {BitBtn1, [this] {
                                      if (pageAlone_) BitBtn2->click();
                                    }});
}

void TProgressForm::ShowPageAloneOverMainWindow() {
  ShowPageAlone(true);
  // A stress run's panels may have widened the window to hold them: alone, the page is as large as
  // its own layout makes it.
  setMinimumSize(0, 0);
  ProgressText->hide();
  PatDataPanel->show();
  const auto place = [this] {
    zeph::platform::adjustToLayout(*this);
    const zeph::services::MainWindowControls& main = online_.mainWindow();
    move(main.Window->x() + (main.Window->width() - width()) / 2, main.Window->y() + main.Client->height() / 4);
  };
  place();
  zeph::platform::ShowInFront(*this);
  place();  // showing may have brought the start-time row of a card study
}

void TProgressForm::ShowPageOverMonitor(int clientTop) {
  pageTop_ = clientTop;
  ShowPageAlone(false);
  PatDataPanel->show();
  BringPageToFront();
}

void TProgressForm::PlacePageOverMonitor() {
  const QWidget* client = online_.mainWindow().Client;
  PatDataPanel->resize(PatDataPanel->sizeHint());
  const QPoint at =
      mapFromGlobal(client->mapToGlobal(QPoint((client->width() - PatDataPanel->width()) / 2, pageTop_)));
  // Whole inside the window: a page that would reach below it moves up.
  const int lowest = std::max(0, height() - PatDataPanel->height());
  const int rightmost = std::max(0, width() - PatDataPanel->width());
  PatDataPanel->move(std::clamp(at.x(), 0, rightmost), std::clamp(at.y(), 0, lowest));
  PatDataPanel->raise();
}

void TProgressForm::BringPageToFront() {
  PlacePageOverMonitor();
  raise();
  activateWindow();
  QWidget* field = FirstEmptyField();
  (field ? field : Edit1)->setFocus(Qt::OtherFocusReason);
}

bool TProgressForm::eventFilter(QObject* watched, QEvent* event) {
  // While the page is open the stage settings behind it take no keys: digits typed for the patient
  // never change the protocol.
  if (watched == PatDataPanel && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    Stress->ConfigPanel->setEnabled(PatDataPanel->isHidden());
  }
  // Leaving the field for another control of the page; a message box or another window taking the
  // focus does not count.
  if (watched == Edit2 && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Edit2Exit();
  }
  return QWidget::eventFilter(watched, event);
}

void TProgressForm::BitBtn2Click() {
  const bool hideWindow = !online_.import().sendingPatientToRecorder() || online_.recorder().configurationShown();
  if (hideWindow) hide();
  else PatDataPanel->hide();
}
