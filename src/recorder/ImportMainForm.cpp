#include "recorder/ImportMainForm.h"

#include "platform/Dialogs.h"
#include "platform/WindowFront.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FolderPath.h"
#include "platform/core/Clock.h"
#include "recorder/core/ChannelFolder.h"
#include "recorder/formats/CardPatientHeader.h"
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace zeph::recorder;
using namespace zeph::platform;

namespace {

constexpr unsigned kWarning = MB_ICONWARNING | MB_TOPMOST;
using CardFileLayout = zeph::recorder::CardLayout;
using DirectoryState = zeph::recorder::CardDirectoryState;

QString dataFolder(const zeph::services::ShellService& shell) { return QDir(shell.baseFolder()).filePath("data"); }
QString cardCopyPath(const zeph::services::ShellService& shell) { return QDir(dataFolder(shell)).filePath("VK17.dat"); }

// The three-way question of a card without a usable directory.
int askAboutDirectory(DirectoryState state) {
  if (state == DirectoryState::Missing) {
    return MessageBoxA(byLanguage("Неправилно изкючен рекордер! Преди следващия запис форматирайте картата!",
                                  "The recorder is turned off uncorrect! Card have to be formmated before next record!"),
                       byLanguage("Внимание!", "Warning!"), MB_OKCANCEL | kWarning);
  }
  return MessageBoxA(byLanguage("Неправилно изкючен рекордер! Въведете продължителността на записа в часове!",
                                "The recorder is turned off uncorrect! Input the record lenght in hours!"),
                     byLanguage("Внимание!", "Warning!"), MB_OKCANCEL | kWarning);
}

}  // namespace

void ImportMainForm::ConnectImportHandlers() {
  zeph::services::MainWindowControls& f = mainWindow();
  BuildImportControls();
  // The patient register: a row for every saved study, and the study of its current row.
  StudySaved = [this](const QString& studyPath) { shell().AddSavedStudyToRegister(studyPath); };
  RegisterStudyFile = [this] { return shell().registerStudyFile(); };
  if (QAction* download = f.MenuItem("DowloadfromSmartMediaCard1")) {
    QObject::connect(download, &QAction::triggered, f.Window, [this] { Action1Execute(); });
  }
  QObject::connect(f.BitBtn5, &QPushButton::clicked, f.Window, [this] { BitBtn5Click(); });
  QObject::connect(Panel4.SpeedButton20, &QToolButton::clicked, f.Window, [this] { SpeedButton20Click(); });
}

void ImportMainForm::BuildImportControls() {
  zeph::services::MainWindowControls& f = mainWindow();
  ProgressBar2 = new QProgressBar(f.Client);
  ProgressBar2->setObjectName("ProgressBar2");
  ProgressBar2->hide();

  // A floating panel over the client area (not one of the client's tool controls).
  Panel4.frame = new QFrame(f.Window);
  Panel4.frame->setObjectName("Panel4");
  Panel4.frame->setFrameShape(QFrame::Panel);
  Panel4.frame->setFrameShadow(QFrame::Raised);
  Panel4.frame->setAutoFillBackground(true);
  Panel4.frame->setGeometry(200, 120, 220, 110);
  auto* title = new QLabel(QString::fromUtf8("  Record Lenght"), Panel4.frame);
  title->setGeometry(0, 0, 220, 16);
  title->setStyleSheet("background: palette(highlight); color: white; font-weight: bold;");
  auto* prompt = new QLabel(QString::fromUtf8("Input the record lenght in hour"), Panel4.frame);
  prompt->setGeometry(10, 22, 200, 18);
  auto* range = new QLabel(QString::fromUtf8("1  -  24"), Panel4.frame);
  range->setGeometry(10, 46, 60, 18);
  Panel4.Edit4 = new QLineEdit(Panel4.frame);
  Panel4.Edit4->setObjectName("Edit4");
  Panel4.Edit4->setGeometry(80, 44, 50, 22);
  Panel4.SpeedButton20 = new QToolButton(Panel4.frame);
  Panel4.SpeedButton20->setObjectName("SpeedButton20");
  Panel4.SpeedButton20->setText("OK");
  Panel4.SpeedButton20->setGeometry(140, 72, 60, 26);
  Panel4.frame->hide();
}

void ImportMainForm::ShowProgressBarOverPanel1(int maximum) {
  QLabel* panel1 = mainWindow().Panel1;
  const QRect panel = panel1->geometry();
  const int height = panel.height() * 2 / 3;
  ProgressBar2->setGeometry(panel.x(), panel.y() + (panel.height() - height) / 2, panel.width(), height);
  ProgressBar2->setRange(0, std::max(1, maximum));
  ProgressBar2->setValue(0);
  panel1->hide();
}

void ImportMainForm::ShowProgressBarOnMessagePanel() {
  ProgressBar2->setGeometry(mainWindow().Panel1->geometry());
  ProgressBar2->show();
  ProgressBar2->raise();
}

void ImportMainForm::ShowPanel1Again() {
  ProgressBar2->hide();
  mainWindow().Panel1->show();
}

void ImportMainForm::SpeedButton20Click() {
  bool ok = false;
  const int hours = Panel4.Edit4->text().trimmed().toInt(&ok);
  if (!ok || hours < 1) {
    dialogs().showError(QString("'%1' is not a valid integer value").arg(Panel4.Edit4->text()));
    return;
  }
  RecordBlocks = static_cast<std::int16_t>(recordBlocksForHours(hours));
  Panel4.frame->hide();
  Action1Execute();
}

void ImportMainForm::Action1Execute() {
  zeph::services::MainWindowControls& f = mainWindow();
  zeph::shell::Settings& settings = shell().settings();
  if (RecordLengthPending == 0) {
    SendPatientToRecorder = 0;
    shell().ApplyLanguage(LanguageIndex);
    ShowProgressBarOverPanel1(1);
    FileDialogRequest request;
    // Before a card was ever chosen the dialog starts in the working folder, not at the root.
    request.folder = settings.SmcPath.isEmpty() ? shell().baseFolder() : settings.SmcPath;
    request.fileName = QStringLiteral("ECG1.DAT");
    request.filter = QStringLiteral("VK17 data (*.dat)|*.dat|All files (*.*)|*.*");
    const QString chosen = dialogs().openFile(request);
    if (chosen.isEmpty()) {
      ShowPanel1Again();
      return;
    }
    // Card readers on Linux often show the card's file names in lower case.
    if (QFileInfo(chosen).fileName().compare(QLatin1String("ECG1.DAT"), Qt::CaseInsensitive) != 0) {
      ShowPanel1Again();
      shell().ShowNotice(byLanguage("Отворете файл <ECG1.dat> от вашата SMART карта!",
                                  "Open file <ECG1.dat>! from your SMART card!"));
      return;
    }
    SmcFileName = chosen;
  }
  settings.SmcPath = QFileInfo(SmcFileName).absolutePath();

  // The card is only read: a download never changes it.
  QFile card(SmcFileName);
  if (!card.open(QIODevice::ReadOnly)) {
    ShowPanel1Again();
    RecordLengthPending = 0;
    dialogs().showError(QString("Cannot open file \"%1\". %2").arg(SmcFileName, card.errorString()));
    return;
  }
  QFile::remove(cardCopyPath(shell()));
  const QByteArray first = card.read(kCardSectorSize);
  CardLayout = static_cast<std::uint8_t>(
      first.size() >= 16 ? detectCardLayout(reinterpret_cast<const std::uint8_t*>(first.constData())) : CardFileLayout::B);

  if (RecordLengthPending == 0) {
    CardDirectoryRead = readCardDirectory(card, static_cast<CardFileLayout>(CardLayout));
    CardDirectoryState = static_cast<std::uint8_t>(CardDirectoryRead.state);
    RecordBlocks = static_cast<std::int16_t>(CardDirectoryRead.blockCount);
    if (CardLayout == 0 && CardDirectoryRead.state != DirectoryState::Missing) {
      EmptyBlockLimit = static_cast<std::int16_t>(CardDirectoryRead.emptyBlockLimit);
    }
    if (CardDirectoryRead.state == DirectoryState::Damaged) {
      ShowPanel1Again();
      MessageBoxA(byLanguage("Картата е повредена! Записът не може да бъде прочетен.",
                             "The card is damaged! The record cannot be read."),
                  byLanguage("Внимание!", "Warning!"), MB_OK | kWarning);
      return;
    }
    if (CardDirectoryRead.state != DirectoryState::Found) {
      ShowPanel1Again();
      shell().HideNotice();
      const int answer = askAboutDirectory(CardDirectoryRead.state);
      if (CardDirectoryRead.state == DirectoryState::Empty && answer == IDCANCEL) return;
      Panel4.frame->move(f.Client->x() + (f.Client->width() - Panel4.frame->width()) / 2,
                         f.Client->y() + (f.Client->height() - Panel4.frame->height()) / 2);
      Panel4.frame->show();
      Panel4.frame->raise();
      RecordLengthPending = 1;
      return;
    }
  }
  if (!CopyCardRecord(card)) return;
  const auto layout = static_cast<CardFileLayout>(CardLayout);
  card.seek(cardPatientHeaderOffset(layout));
  FillPatientPage(card.read(kCardPatientHeaderSize));
  OpenPatientPage();
}

// Copies the record into data/VK17.dat (written whole or not at all).
bool ImportMainForm::CopyCardRecord(QFile& card) {
  shell().ShowNotice(byLanguage("Прехвърляне на данни към PC! Моля изчакайте...", "Transfer DATA to PC.  Please,wait..."));
  RecordLengthPending = 0;
  ShowProgressBarOverPanel1(RecordBlocks);
  ProgressBar2->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CardDirectory directory = CardDirectoryRead;
  directory.blockCount = RecordBlocks;
  zeph::platform::AtomicFile image(cardCopyPath(shell()));
  CardCopyResult result;
  const bool opened = image.open();
  if (opened) {
    result = copyCardRecord(card, image, static_cast<CardFileLayout>(CardLayout), directory,
                            [this] { ProgressBar2->setValue(ProgressBar2->value() + 1); });
  }
  const bool written = opened && !result.writeFailed && image.commit();
  QApplication::restoreOverrideCursor();
  shell().HideNotice();
  ShowPanel1Again();
  if (!written) {
    dialogs().showError(QString("Cannot write file \"%1\". %2").arg(cardCopyPath(shell()), image.errorString()));
    return false;
  }
  if (result.emptyBlocks > EmptyBlockLimit && CardDirectoryState != static_cast<std::uint8_t>(DirectoryState::Empty)) {
    MessageBoxA(byLanguage("Преди следващия запис форматирайте SMC картата!",
                           "Before next record your card have to be formmated!"),
                byLanguage("Внимание!", "Warning!"), MB_OKCANCEL | kWarning);
  }
  return true;
}

void ImportMainForm::FillPatientPage(const QByteArray& cardHeader) {
  if (cardHeader.size() < kCardPatientHeaderSize) return;
  const CardPatient card = decodeCardPatientHeader(reinterpret_cast<const std::uint8_t*>(cardHeader.constData()));
  const CardPatient page = cardPatientForPage(card);
  zeph::services::PatientPageControls& p = monitor().patientPage();
  if (CardLayout == 1) {
    p.Edit6->setText(QString::number(card.startHour));
    p.Edit7->setText(QString::number(card.startMinute));
  }
  p.Edit1->setText(page.name);
  if (page.pacemaker == 'Y' || page.pacemaker == 'N') p.CheckBox1->setChecked(page.pacemaker == 'Y');
  if (page.sex == '1') p.RadioButton1->setChecked(true);
  if (page.sex == '0') p.RadioButton2->setChecked(true);
  p.Edit3->setText(page.weight);
  p.Edit4->setText(page.height);
  p.Edit2->setText(page.birthDate);
}

void ImportMainForm::OpenPatientPage() {
  const zeph::services::MainWindowControls& f = mainWindow();
  zeph::services::PatientPageControls& p = monitor().patientPage();
  QWidget& page = *p.Page;
  page.resize(p.Edit1->width() + p.Edit5->width() + p.Bevel3->width() + 50, 8 * f.Edit1->height());
  page.move(f.Window->x() + (f.Window->width() - page.width()) / 2, f.Window->y() + f.Client->height() / 4);
  StudyImageKind = 1;
  page.setWindowTitle(byLanguage("Данни на пациента...", "PATIENT DATA..."));
  p.TimeEdit->hide();
  p.TimeLabel->hide();
  p.PatDataPanel->show();
  zeph::shell::Settings& settings = shell().settings();
  settings.PatientCounter += 1;
  shell().SaveLoadConfig(0);
  p.Edit5->setText(QString::number(settings.PatientCounter));
  p.Edit5->setEnabled(false);
  zeph::platform::ShowInFront(page);
}

void ImportMainForm::BitBtn5Click() {
  ClearStudyTools();
  // Playback stops even when the press only asks for help; "Stop"'s own help test is not run.
  viewer().StopPlayback();
  if (shell().helpMode()) {
    shell().ShowHelpTopic(zeph::shell::kHelpExtract);
    return;
  }
  CloseViewsForNewStudy();
  ExtractStudyFile(AskForStudyFile);
  ShowNewStudy();
  ExtractFromButton = 1;
}

void ImportMainForm::OpenMultiChannelStudy(const QString& folder) {
  const ChannelFolderCopy copy = copyChannelFolder(folder, shell().watchFolder());
  const bool watchChanged = copy.status == ChannelFolderStatus::Done || copy.status == ChannelFolderStatus::CannotWrite;
  if (!watchChanged) {
    dialogs().showError(ChannelFolderProblem(copy));
    return;
  }
  ClearStudyTools();
  viewer().StopPlayback();
  CloseViewsForNewStudy();
  if (copy.status == ChannelFolderStatus::Done) {
    RecorderKind = 1;
    EnableStudyTools();
    // A multi-channel study has no study file: no patient, and the year its channel files were written
    // (as a downloaded study carries the year it was saved).
    StudyHeader = {};
    StudyHeader[study_header::kYearCode] = static_cast<std::uint8_t>(std::clamp(copy.writtenYear - 2000, 0, 255));
    CardInfoBlock = {};
    StudyImageKind = 0;
    StudyFileName = QFileInfo(folder).absoluteFilePath();
    UpdateMenusForChannels();
    PublishPatient();
    mainWindow().Panel1->setText(QFileInfo(StudyFileName).fileName());
  }
  ShowNewStudy();
  if (copy.status != ChannelFolderStatus::Done) dialogs().showError(ChannelFolderProblem(copy));
}

// The tool bar and the report form as a new study finds them.
void ImportMainForm::ClearStudyTools() {
  zeph::services::MainWindowControls& f = mainWindow();
  report().ClearReportMemos();
  PacemakerPatient = 0;
  f.SpeedButton7->hide();
  if (auto* results = f.Window->findChild<QWidget*>(QStringLiteral("Panel6"))) results->hide();
  events().EndNavigatorMode();
  f.Edit1->show();
}

void ImportMainForm::CloseViewsForNewStudy() {
  mainWindow().Timer1->stop();
  // The diagram state, the analysis panels and the paint box (the windows close just after).
  shell().CloseAnalysisViews();
  viewer().CloseWindowsForNewStudy();
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

// The study in data/watch becomes the one the windows, diagrams and analyses work on.
void ImportMainForm::ShowNewStudy() {
  DeriveStudyRates();
  shell().ResetStudyView(0);
  // The extraction's windows keep their buffers but no channel: the analysis menus read that.
  viewer().MarkWindowsEmpty();
  viewer().setReviewOverlayMode(0);
  events().NewStudyExtracted();
  QApplication::restoreOverrideCursor();
  mainWindow().Timer1->start();
}

QString ImportMainForm::ChannelFolderProblem(const ChannelFolderCopy& copy) {
  switch (copy.status) {
    case ChannelFolderStatus::NotAFolder:
      return byLanguage("Няма такава папка: ", "There is no such folder: ") + copy.problem;
    case ChannelFolderStatus::NoChannelFiles:
      return byLanguage("В папката няма файлове на канали (AFL1.dat, BRT1.dat, SAT1.dat, ECG11.dat, BPR1.dat ...): ",
                        "The folder holds no channel files (AFL1.dat, BRT1.dat, SAT1.dat, ECG11.dat, BPR1.dat ...): ") +
             copy.problem;
    case ChannelFolderStatus::TooShort:
      return byLanguage("Файлът не съдържа данни на канал: ", "The file holds no channel data: ") + copy.problem;
    case ChannelFolderStatus::CannotWrite:
      return byLanguage("Файлът на канала не може да бъде записан: ", "The channel file cannot be written: ") + copy.problem;
    case ChannelFolderStatus::Done: break;
  }
  return {};
}

// The rate of the extracted channels and the pixel scales of the four windows; without channel
// files, 32 samples per second at 25 mm/s.
void ImportMainForm::DeriveStudyRates() {
  const QDir watch(shell().watchFolder());
  float rate = 32;
  int speedCode = 1;
  QFile first(watch.filePath(kFirstEcgChannelFile));
  if (first.exists() && QFileInfo::exists(watch.filePath(kSecondEcgChannelFile)) && first.open(QIODevice::ReadOnly)) {
    const QByteArray header = first.read(5);
    if (header.size() == 5) {
      rate = static_cast<float>(channelSampleRate(static_cast<std::uint8_t>(header[channel_header::kRateCode])));
      speedCode = -2;
    }
  }
  viewer().ShowStudyAtRate(rate, speedCode);
}

QString ImportMainForm::ChooseStudyFile(std::uint8_t askForFile) {
  if (askForFile == 1) {
    FileDialogRequest request;
    request.caption = byLanguage("Разпакетиране на файл", "Extract Files");
    request.folder = dataFolder(shell());
    request.filter = QStringLiteral("Data Files (*.dat)|*.DAT|All Files (*.*)|*.*");
    return dialogs().openFile(request);
  }
  std::optional<QString> patFile = RegisterStudyFile ? RegisterStudyFile() : std::nullopt;
  if (!patFile) {
    MessageBoxA(QStringLiteral("Error Operating Patient Table"), QStringLiteral("Problem"), MB_OK | kWarning);
    patFile = QStringLiteral("ErrorTable");
  }
  // A register row names a file inside data: a bare name, or a full path whose folder is data.
  QString name = *patFile;
  const QFileInfo named(name);
  if (named.isAbsolute() &&
      QFileInfo(named.absolutePath()).canonicalFilePath() == QFileInfo(dataFolder(shell())).canonicalFilePath()) {
    name = named.fileName();
  }
  const bool bare = !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." && name != "..";
  const QString path = zeph::platform::fileInFolder(dataFolder(shell()), name);
  if (!bare || !QFileInfo(path).isFile()) {
    MessageBoxA(QStringLiteral("Can not find file !!! "), QStringLiteral("Message"), MB_OK | kWarning);
    return {};
  }
  return path;
}

void ImportMainForm::EnableStudyTools() {
  const zeph::services::MainWindowControls& f = mainWindow();
  for (QWidget* tool : std::initializer_list<QWidget*>{
           f.SpeedButton8, f.SpeedButton1, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4, f.SpeedButton2, f.SpeedButton3,
           f.SpeedButton4, f.SpeedButton5, f.SpeedButton6, f.SpeedButton11, f.SpeedButton13, f.SpeedButton14,
           f.SpeedButton12, f.SpeedButton17, f.SpeedButton15}) {
    tool->setEnabled(true);
  }
  if (QAction* graphics = f.MenuItem("Graphics1")) graphics->setEnabled(true);
  StudyExtracted = 1;
}

void ImportMainForm::ExtractStudyFile(std::uint8_t askForFile) {
  const QString watchFolder = shell().watchFolder();
  if (!QFileInfo(watchFolder).isDir()) shell().ShowNotice(QStringLiteral("Unable to open  directory ..watch when clear!"));
  StudyImageKind = 0;
  const QString studyPath = ChooseStudyFile(askForFile);
  if (studyPath.isEmpty()) return;
  EnableStudyTools();

  const SplitResult result = SplitEcgStudy(studyPath);
  switch (result.status) {
    case SplitStatus::Done: break;
    case SplitStatus::TooShort:
      shell().ShowNotice(byLanguage("Файлът е твърде къс и не може да бъде разпакетиран: ",
                                  "The study file is too short to be extracted: ") + studyPath);
      return;
    case SplitStatus::CannotOpen:
    case SplitStatus::Failed:
      dialogs().showError(QString("Cannot extract \"%1\" into %2.").arg(studyPath, watchFolder));
      return;
  }
  if (result.conversionFailed) {
    shell().ShowNotice(byLanguage("Файлът не може да бъде преобразуван: ", "The study file could not be converted: ") +
                     studyPath);
  }
  StudyImageKind = result.imageKind;
  StudyHeader = result.header;
  CardInfoBlock = result.cardInfo;
  StudyFileName = askForFile == 1 ? studyPath : QFileInfo(studyPath).fileName();
  UpdateMenusForChannels();
  PublishPatient();
  report().HandStudyToLibrary();
}

SplitResult ImportMainForm::SplitEcgStudy(const QString& studyPath) {
  RecorderKind = 2;
  ShowProgressBarOverPanel1(1000);
  ProgressBar2->show();
  const QDate today = zeph::platform::clock().now().date();
  const SplitResult result = splitEcgStudy({studyPath, shell().watchFolder(), today, PacemakerFlag}, [this](double share) {
    ProgressBar2->setValue(static_cast<int>(share * 1000));
  });
  ShowPanel1Again();
  return result;
}

void ImportMainForm::UpdateMenusForChannels() {
  const zeph::services::MainWindowControls& f = mainWindow();
  const QDir watch(shell().watchFolder());
  auto present = [&](const char* name) { return QFileInfo::exists(watch.filePath(name)); };
  auto enable = [&](const char* item, bool on) {
    if (QAction* action = f.MenuItem(item)) action->setEnabled(on);
  };
  if (!present("BPR1.dat")) {
    enable("Analysis1", false);
    enable("BPHolter1", false);
    enable("Print1", false);
  } else {
    enable("BPHolter1", true);
  }
  if (present(kFirstEcgChannelFile) && present(kSecondEcgChannelFile)) {
    shell().DisableAlarmLimitFields();
    enable("ECGHolterAnalysis1", true);
    enable("Analysis1", false);
    enable("Print1", false);
    enable("TR6sensors1", false);
    enable("NQ5sensors1", false);
    enable("GW8sensors1", true);
    const QPixmap electrodes(QDir(shell().baseFolder()).filePath("man2checg.bmp"));
    f.Image1->setPixmap(electrodes);
    f.Image1->adjustSize();
    f.Label10->setText(byLanguage("Разположение на електродите при измерване с VK-17",
                                  "Mapping of sensors and equipment of VK-17"));
    f.Label10->adjustSize();
    const int fontHeightValue = -QFontMetrics(f.Label10->font()).height();
    const int top = (f.Client->height() - f.Image1->height()) / 2 - 2 * fontHeightValue;
    f.Image1->move((f.Client->width() - f.Image1->width()) / 2, top);
    f.Label10->move((f.Client->width() - f.Label10->width()) / 2, top + 4 * fontHeightValue);
    f.Image1->setVisible(!electrodes.isNull());
    f.Label10->show();
  }
  if (!present("AFL1.dat") || !present("BRT1.dat")) {
    enable("APNOEAReportSummary1", false);
    enable("BreathFrequencyDiagram1", false);
  } else {
    enable("Analysis1", true);
    enable("TR6sensors1", true);
    enable("APNOEAReportSummary1", true);
    enable("GW8sensors1", false);
    enable("NQ5sensors1", false);
  }
  for (const char* item : {"BreathFrequencyDiagram1", "SO2Histogram1", "SO2TrendDiagram1", "ApnoeaEventDiagram1"}) {
    enable(item, false);
  }
}

void ImportMainForm::PublishPatient() {
  namespace h = study_header;
  const StudyPatient patient = decodeStudyHeader(StudyHeader);
  PatientName = patient.name;
  PatientWeight = patient.weight;
  PatientHeight = patient.height;
  PatientBirthDate = patient.birthDate;
  PatientIdText = patient.idNumber;
  if (patient.pacemaker == 'Y') PacemakerText = byLanguage("Да", "Yes");
  if (patient.pacemaker == 'N') PacemakerText = byLanguage("Не", "No");
  if (patient.sex == '1') PatientSexText = byLanguage("Мъж", "Male");
  if (patient.sex == '0') PatientSexText = byLanguage("Жена", "Female");
  if (patient.pacemaker == 'Y') PacemakerPatient = 1;
  RecordYear = 2000 + StudyHeader[h::kYearCode];
  ReportPatientId = static_cast<std::uint16_t>(studyPatientId(StudyHeader) & 0xFFFF);
  mainWindow().Panel1->setText(PatientName);
}

void ImportMainForm::PatientConfirmed(const StudyHeaderBytes& header, char pacemakerFlag) {
  StudyHeader = header;
  PacemakerFlag = pacemakerFlag;
}

void ImportMainForm::StudyFileSaved(const QString& studyPath) {
  SavedStudyName = QFileInfo(studyPath).fileName();
  if (StudySaved) StudySaved(studyPath);
}
