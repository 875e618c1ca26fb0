#include "online/ShowProgress.h"

#include "platform/WindowFront.h"
#include "platform/core/FileCopy.h"

#include "online/OnlineMainForm.h"
#include "online/StressPanels.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "platform/core/Clock.h"
#include "recorder/formats/CardImage.h"
#include "recorder/formats/StudyHeader.h"
#include "recorder/core/StudyHeaderEntry.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

TProgressForm* ProgressForm = nullptr;

namespace {

using zeph::platform::MB_ICONWARNING;
using zeph::platform::MB_OK;
using zeph::platform::MB_TOPMOST;
using zeph::platform::MessageBoxA;

QLineEdit* makeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// The monitor's small pictures, drawn here on black: a red heart, lime breath waves, a fuchsia ring.
QPixmap picture(int size, const std::function<void(QPainter&, double)>& draw) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::black);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, size);
  return pixmap;
}

QPixmap heartPicture(int size) {
  return picture(size, [](QPainter& p, double s) {
    QPainterPath heart;
    heart.moveTo(s / 2, s * 0.85);
    heart.cubicTo(s * 0.05, s * 0.55, s * 0.1, s * 0.12, s / 2, s * 0.3);
    heart.cubicTo(s * 0.9, s * 0.12, s * 0.95, s * 0.55, s / 2, s * 0.85);
    p.fillPath(heart, QColor(220, 0, 0));
  });
}

QPixmap breathPicture(int size) {
  return picture(size, [](QPainter& p, double s) {
    p.setPen(QPen(QColor(0, 255, 0), 2));
    for (int row = 0; row < 3; ++row) {
      QPainterPath wave;
      const double y = s * (0.3 + 0.2 * row);
      wave.moveTo(2, y);
      wave.cubicTo(s * 0.3, y - s * 0.15, s * 0.6, y + s * 0.15, s - 2, y);
      p.drawPath(wave);
    }
  });
}

QPixmap ringPicture(int size) {
  return picture(size, [](QPainter& p, double s) {
    p.setPen(QPen(QColor(255, 0, 255), 3));
    p.drawEllipse(QRectF(3, 3, s - 6, s - 6));
  });
}

constexpr int kPictureSize = 32;

}  // namespace

TProgressForm::TProgressForm(OnlineMainForm& online, QWidget* parent) : QWidget(parent), online_(online) {
  Page = this;
  setObjectName("ProgressForm");
  setWindowTitle(QString::fromUtf8("Progress ..."));
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  BuildPatientPage();
  BuildMonitor();
  Stress = new TStressPanels(*this, online_);
  SaveStressRun = [this] { Stress->EndTest(); };
  PatDataPanel->installEventFilter(this);
}

TProgressForm::~TProgressForm() {
  if (ProgressForm == this) ProgressForm = nullptr;
}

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
  Edit5->setMaxLength(5);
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
  auto addRow = [&](QLabel* caption, QWidget* field) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row++, 1);
  };
  addRow(label("Label1", "Patient Name"), Edit1);
  addRow(label("Label2", "Day of birth"), Edit2);
  grid->addWidget(label("Label7", "dd/mm/yy"), row++, 1);
  addRow(label("Label3", " Weight"), Edit3);
  addRow(label("Label4", "Height [cm]"), Edit4);
  addRow(label("Label5", "ID number"), Edit5);
  grid->addWidget(label("Label6", "Sex"), row++, 0);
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
}

void TProgressForm::BuildMonitor() {
  using zeph::platform::PaintBox;
  PaintBox1 = new PaintBox(this, "PaintBox1");
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
  PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PatientDataPanel1 = PopupMenu1->addAction(QString::fromUtf8("Patient Data Panel "));
  PatientDataPanel1->setObjectName("PatientDataPanel1");
  connect(PatientDataPanel1, &QAction::triggered, this, [this] { PatientDataPanel1Click(); });
  connect(PaintBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(PaintBox1->mapToGlobal(at)); });
  for (int n = 1; n <= 6; ++n) ListBoxes[static_cast<std::size_t>(n)] = new PaintBox(this, QString("ListBox%1").arg(n));
  auto label = [this](const char* name, const QPixmap& pixmap) {
    auto* image = new QLabel(this);
    image->setObjectName(name);
    image->setPixmap(pixmap);
    image->resize(pixmap.size());
    return image;
  };
  Image1 = label("Image1", heartPicture(kPictureSize));
  Image2 = label("Image2", breathPicture(kPictureSize));
  Shape1 = label("Shape1", ringPicture(kPictureSize / 2));
  CheckBox8 = new QCheckBox(QString::fromUtf8("Филтър"), this);
  CheckBox8->setObjectName("CheckBox8");
  CheckBox8->setStyleSheet("QCheckBox { color: white; background: black; }");
  CheckBox8->adjustSize();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(1500);
  for (QWidget* part : std::initializer_list<QWidget*>{PaintBox1, Image1, Image2, Shape1, CheckBox8}) part->hide();
  for (int n = 1; n <= 6; ++n) ListBox(n)->hide();
}

void TProgressForm::ShowPageAlone(bool alone) {
  layout()->setEnabled(alone);
  if (alone) layout()->activate();
}

void TProgressForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TProgressForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TProgressForm::FormClose() { online_.EndOnLineRun(); }

void TProgressForm::PaintBox1Paint() {
  online_.monitorEngine().Repaint();
  PaintBox1->update();
}

void TProgressForm::PatientDataPanel1Click() {
  online_.recorder().setRecordStarted(false);
  TimeEdit->hide();
  TimeLabel->hide();
  Edit5->setEnabled(StressRunChosen());
  online_.PatientPanelOnLine = 1;
  // Confirming the page sends the patient block to the recorder again.
  online_.import().setSendPatientToRecorder(true);
  ShowPageOverMonitor(0);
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
  QLineEdit* field = FirstEmptyField();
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

void TProgressForm::ShowDownloadProgress(const QStringList& lines) {
  if (ProgressText->isHidden()) {
    const int width = std::max(Edit5->mapTo(this, QPoint(0, 0)).x() + Edit5->width() + 30, 360);
    setWindowTitle(byLanguage("Обработка...", "Progress..."));
    setStyleSheet("TProgressForm { background: silver; }");
    setAttribute(Qt::WA_StyledBackground);
    PatDataPanel->hide();
    ProgressText->show();
    const QWidget& main = *online_.mainWindow().Window;
    setGeometry(main.x() + (main.width() - width) / 2, main.y() + online_.mainWindow().Client->height() / 4, width, 300);
  }
  ProgressText->setText(lines.join('\n'));
  if (isHidden()) zeph::platform::ShowInFront(*this);
  else raise();
  // The download holds the main thread: paint now, without letting other events run in between.
  repaint();
}

void TProgressForm::CloseDownloadProgress() {
  ProgressText->hide();
  setStyleSheet(QString());
  PatDataPanel->show();
  hide();
}

QString TProgressForm::CardCopyPath() const { return QDir(online_.shell().baseFolder()).filePath("data/VK17.dat"); }

bool TProgressForm::StressRunChosen() const {
  return online_.stressTestChosen() != zeph::services::StressTestChoice::None;
}

void TProgressForm::FormShow() {
  Stress->FormShow();
  PatientDataPanel1->setText(byLanguage("Панел с данни на пациента", "Patient Data Panel "));
  if (online_.import().studyImageKind() == 0) return;
  TimeEdit->setText("00:00");
  QFile copy(CardCopyPath());
  if (!copy.open(QIODevice::ReadOnly)) return;
  const auto layout = static_cast<zeph::recorder::CardLayout>(online_.import().cardLayout());
  if (!copy.seek(zeph::recorder::cardPatientHeaderOffset(layout))) return;
  const QByteArray start = copy.read(3);
  if (start == QByteArray(3, '\0')) {
    TimeEdit->show();
    TimeLabel->show();
    StartTimePending = 1;
  }
}

void TProgressForm::ShowPageMessage(const QString& bulgarian, const QString& english, QLineEdit* field) {
  if (LanguageIndex == 0) {
    MessageBoxA(bulgarian, QString::fromUtf8("Внимание!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  } else {
    MessageBoxA(english, QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  }
  field->setFocus();
}

bool TProgressForm::Edit2Exit() {
  using zeph::recorder::BirthDateProblem;
  const QString text = Edit2->displayText();
  const zeph::recorder::BirthDateCheck check = zeph::recorder::checkBirthDateOnExit(text);
  switch (check.problem) {
    case BirthDateProblem::MonthIncomplete:
      Edit2->setFocus();
      return false;
    case BirthDateProblem::WrongMonth:
      Edit2->setText(text.left(3) + "  " + text.mid(5));
      ShowPageMessage(QString::fromUtf8("Грешно въведен месец!"), QString::fromUtf8("Wrong Date !"), Edit2);
      return false;
    case BirthDateProblem::DayIncomplete:
      BirthMonth = check.month;
      Edit2->setText("  " + text.mid(2));
      Edit2->setFocus();
      return false;
    case BirthDateProblem::WrongDay:
      BirthMonth = check.month;
      Edit2->setText("  " + text.mid(2));
      ShowPageMessage(QString::fromUtf8("Грешно въведен ден!"), QString::fromUtf8("Wrong Date !"), Edit2);
      return false;
    default:
      break;
  }
  BirthMonth = check.month;
  BirthDay = check.day;
  BirthYear = check.year;
  return true;
}

void TProgressForm::TimeEditChange() {
  using zeph::recorder::StartTimeProblem;
  const zeph::recorder::TypedStartTime typed = zeph::recorder::readTypedStartTime(TimeEdit->displayText());
  CardStartTime = typed.area;
  if (typed.problem != StartTimeProblem::None) {
    const QSignalBlocker quiet(TimeEdit);  // the cleared field stays blank until the next edit
    TimeEdit->setText(typed.text);
    MessageBoxA(QString::fromUtf8(typed.problem == StartTimeProblem::WrongHour ? "Wrong hour" : "Wrong minutes"),
                QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
    return;
  }
  if (typed.text != TimeEdit->displayText()) TimeEdit->setText(typed.text);
}

QLineEdit* TProgressForm::FirstEmptyField() const {
  const std::pair<QLineEdit*, bool> required[] = {
      {Edit1, Edit1->text().isEmpty()},
      {Edit2, Edit2->text().remove('/').trimmed().isEmpty()},
      {Edit3, Edit3->text().isEmpty()},
      {Edit4, Edit4->text().isEmpty()},
      {Edit5, StressRunChosen() && Edit5->text().isEmpty()},
  };
  for (const auto& [field, missing] : required) {
    if (missing) return field;
  }
  return nullptr;
}

bool TProgressForm::CheckRequiredFields() {
  QLineEdit* missing = FirstEmptyField();
  if (missing) missing->setFocus();
  return missing == nullptr;
}

// A study saved with a date or number that the later steps cannot read would be lost to them: the
// date must be a real one and the number a whole number.
bool TProgressForm::CheckValuesForSaving() {
  using zeph::recorder::BirthDateProblem;
  const auto check =
      zeph::recorder::checkBirthDateForSaving(Edit2->displayText(), zeph::platform::clock().now().date().year());
  if (check.problem == BirthDateProblem::WrongMonth || check.problem == BirthDateProblem::MonthIncomplete) {
    ShowPageMessage(QString::fromUtf8("Грешно въведен месец!"), QString::fromUtf8("Wrong Date !"), Edit2);
    return false;
  }
  if (check.problem != BirthDateProblem::None) {
    ShowPageMessage(QString::fromUtf8("Грешно въведен ден!"), QString::fromUtf8("Wrong Date !"), Edit2);
    return false;
  }
  // The number names the saved study and the stress record; a page that only programs the recorder
  // does not use it.
  const bool numberUsed = !online_.import().sendingPatientToRecorder() || StressRunChosen();
  if (numberUsed && !zeph::recorder::isValidIdNumber(Edit5->text())) {
    ShowPageMessage(QString::fromUtf8("Грешно въведен номер!"), QString::fromUtf8("Wrong ID number !"), Edit5);
    return false;
  }
  return true;
}

void TProgressForm::FillStudyHeader() {
  zeph::recorder::StudyPatient patient;
  patient.name = Edit1->text();
  patient.pacemaker = CheckBox1->isChecked() ? 'Y' : 'N';
  patient.sex = RadioButton1->isChecked() ? '1' : '0';
  patient.weight = Edit3->text();
  patient.height = Edit4->text();
  patient.idNumber = Edit5->text();
  patient.birthDate = Edit2->displayText();
  const auto header = zeph::recorder::encodeStudyHeader(patient, zeph::platform::clock().now().date().year() - 2000);
  MFEdit->setText(RadioButton1->isChecked() ? byLanguage("Мъж", "Male") : byLanguage("Жена", "Female"));
  online_.import().PatientConfirmed(header, patient.pacemaker);
}

void TProgressForm::BitBtn1Click() {
  if (!CheckRequiredFields() || !CheckValuesForSaving()) return;
  FillStudyHeader();
  PatDataPanel->hide();
  zeph::services::PatientPageHost& import = online_.import();
  if (import.sendingPatientToRecorder()) {
    if (online_.PatientPanelOnLine == 1) {
      SendPatientBlockOnLine();
    } else {
      if (SendPatientBlock) SendPatientBlock();
      // Outside an on-line run the window holds nothing but the page: it goes with it, instead of
      // staying as an empty frameless window that cannot be closed.
      hide();
    }
  }
  setWindowTitle(QString::fromUtf8("Progress..."));
  if (!import.sendingPatientToRecorder()) {
    hide();
    SaveDownloadedStudy();
  }
  import.PatientPageClosed();
  if (StressRunChosen()) ConfirmStressPatient();
}

// The values of a stress run's record, checked by the OK; "Run record" may start the test now.
void TProgressForm::ConfirmStressPatient() {
  StressPatient patient;
  patient.name = Edit1->text();
  patient.idNumber = Edit5->text().trimmed().toInt();
  patient.weight = Edit3->text().trimmed().toInt();
  patient.height = Edit4->text().trimmed().toInt();
  const int year = zeph::platform::clock().now().date().year();
  const auto birth = zeph::recorder::checkBirthDateForSaving(Edit2->displayText(), year);
  patient.birthDate = QDate(zeph::recorder::fullBirthYear(birth.year, year), birth.month, birth.day);
  patient.sex = RadioButton1->isChecked() ? '1' : '0';
  patient.sexText = MFEdit->text();
  Stress->PatientConfirmed(patient);
  if (QToolButton* runRecord = online_.mainWindow().SpeedButton16) runRecord->setEnabled(true);
}

// The patient block during an on-line run: the stream pauses, the block goes, the stream resumes.
void TProgressForm::SendPatientBlockOnLine() {
  zeph::services::RecorderService& recorder = online_.recorder();
  recorder.PauseOnLineLink();
  if (QTimer* timer = online_.mainWindow().OnLineTimer) timer->stop();
  recorder.ClearBreakReport();
  recorder.SendPatientBlockToRecorder();
  zeph::platform::Sleep(100);
  if (QLabel* panel = online_.mainWindow().Panel1) panel->setText(Edit1->text());
  recorder.ResumeOnLineLink();
  if (QTimer* timer = online_.mainWindow().OnLineTimer) timer->start();
}

void TProgressForm::SaveDownloadedStudy() {
  zeph::platform::FileDialogRequest request;
  request.folder = QDir(online_.shell().baseFolder()).filePath("data");
  request.fileName = zeph::recorder::proposedStudyFileName(Edit1->text(), Edit5->text());
  request.filter = QStringLiteral("VK17 data (*.dat)|*.dat|All files (*.*)|*.*");
  request.overwritePrompt = true;
  const QString chosen = zeph::platform::dialogs().saveFile(request);
  bool keepCardCopy = false;
  if (chosen.isEmpty()) {
    online_.shell().settings().PatientCounter -= 1;
  } else if (WriteStudyFile(chosen)) {
    Edit2Exit();
    online_.import().StudyFileSaved(chosen);
  } else {
    // The card copy is the only copy of the download on this computer: keep it.
    keepCardCopy = true;
    MessageBoxA(byLanguage("Файлът не може да бъде записан: ", "The study file cannot be written: ") + chosen,
                QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  }
  if (!keepCardCopy) QFile::remove(CardCopyPath());
  online_.import().CardImageDone();
}

// The study file: the study header (converted flag 0), then the serial download's records or, after a
// card download, the whole card copy. Written whole or not at all.
bool TProgressForm::WriteStudyFile(const QString& path) {
  const bool serial = online_.import().studyImageKind() == 0;
  const std::optional<QByteArray> image = serial ? online_.import().downloadedRecords() : CardStudyImage();
  if (!image) return false;
  // A study is stored unconverted; the first extraction converts it.
  zeph::recorder::StudyHeaderBytes studyHeader = online_.recorder().studyHeader();
  studyHeader[zeph::recorder::study_header::kConverted] = 0;
  const QByteArray header(reinterpret_cast<const char*>(studyHeader.data()), static_cast<qsizetype>(studyHeader.size()));
  return zeph::platform::writeFileAtomically(path, header + *image);
}

// The card copy, with a start time typed on the page written into its card header; nothing when the
// copy cannot be read.
std::optional<QByteArray> TProgressForm::CardStudyImage() {
  QFile copy(CardCopyPath());
  if (!copy.open(QIODevice::ReadOnly)) return {};
  QByteArray image = copy.readAll();
  if (StartTimePending == 1) {
    const auto layout = static_cast<zeph::recorder::CardLayout>(online_.import().cardLayout());
    const qint64 at = zeph::recorder::cardPatientHeaderOffset(layout);
    if (image.size() >= at + qint64(CardStartTime.size())) {
      image.replace(at, CardStartTime.size(), reinterpret_cast<const char*>(CardStartTime.data()), CardStartTime.size());
    }
    TimeEdit->hide();
    TimeLabel->hide();
    StartTimePending = 0;
  }
  return image;
}

void TProgressForm::BitBtn2Click() {
  const bool hideWindow = !online_.import().sendingPatientToRecorder() || online_.recorder().configurationShown();
  if (hideWindow) hide();
  else PatDataPanel->hide();
}
