// "Download from &SMC": the card file "ECG1.DAT" chosen, its directory read (the record length asked
// for when it is missing or empty), the record copied into data/VK17.dat and the patient page opened.
#include "recorder/ImportMainForm.h"

#include "platform/Dialogs.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Cp1251.h"
#include "platform/core/SystemErrorText.h"
#include "recorder/ImportCommon.h"
#include "recorder/core/StudyHeaderEntry.h"
#include "recorder/formats/CardPatientHeader.h"
#include "shell/core/Language.h"
#include "shell/core/SettingsFile.h"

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
#include <QRadioButton>

#include <cerrno>

using namespace zeph::recorder;
using namespace zeph::platform;

namespace {

using CardFileLayout = zeph::recorder::CardLayout;
using DirectoryState = zeph::recorder::CardDirectoryState;

// The download removes, writes and measures the copy through this path, so the copy's name and
// folder are set in one place.
QString cardCopyPath(const zeph::services::ShellService& shell) { return QDir(dataFolder(shell)).filePath("VK17.dat"); }

// The three-way question of a card without a usable directory.
int askAboutDirectory(DirectoryState state) {
  // Missing warns that the card must be formatted, and any other state asks for the record length.
  // The caller stops only on Cancel for an Empty directory. With Missing, the length panel opens
  // whichever button is pressed.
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

// Text such as "0", "-3" or "abc" is refused and the panel stays open. A valid count becomes
// RecordBlocks, and Action1Execute runs again while RecordLengthPending is still 1.
void ImportMainForm::SpeedButton20Click() {
  bool ok = false;
  const int hours = Panel4.Edit4->text().trimmed().toInt(&ok);
  if (!ok || hours < 1) {
    dialogs().showError(byLanguage("'%1' не е цяло число часове", "'%1' is not a valid integer value").arg(Panel4.Edit4->text()));
    return;
  }
  RecordBlocks = static_cast<std::int16_t>(recordBlocksForHours(hours));
  Panel4.frame->hide();
  Action1Execute();
}

// This runs in two passes. The first asks for the card file and reads its directory. When that
// directory is Missing or Empty, the pass stops at the length panel, and the panel's OK calls this
// again to copy the chosen number of blocks.
void ImportMainForm::Action1Execute() {
  zeph::services::MainWindowControls& f = mainWindow();
  zeph::shell::Settings& settings = shell().settings();
  // RecordLengthPending is 1 only on the pass started by the length panel. SmcFileName then
  // already holds the card chosen before, so no dialog is shown.
  if (RecordLengthPending == 0) {
    // The patient page opened at the end is then a download, so sendingPatientToRecorder() reports
    // false for it.
    SendPatientToRecorder = 0;
    shell().ApplyLanguage(LanguageIndex);
    // This hides Panel1, so every early return below calls ShowPanel1Again to bring the message
    // panel back.
    ShowProgressBarOverPanel1(1);
    FileDialogRequest request;
    // Before a card was ever chosen the dialog starts in the working folder, not at the root.
    request.folder = settings.SmcPath.isEmpty() ? shell().baseFolder() : settings.SmcPath;
    request.fileName = QStringLiteral("ECG1.DAT");
    request.filter = QStringLiteral("VK17 data (*.dat)|*.dat|All files (*.*)|*.*");
    const QString chosen = dialogs().openFile(request);
    // An empty name means the dialog was cancelled.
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
  // The card's folder is kept so the next dialog opens there.
  settings.SmcPath = QFileInfo(SmcFileName).absolutePath();

  // The card is only read: a download never changes it.
  QFile card(SmcFileName);
  // RecordLengthPending is reset so that a later attempt starts again from the file dialog.
  if (!card.open(QIODevice::ReadOnly)) {
    ShowPanel1Again();
    RecordLengthPending = 0;
    dialogs().showError(byLanguage("Файлът \"%1\" не може да бъде отворен: %2", "Cannot open file \"%1\": %2")
                            .arg(SmcFileName, zeph::platform::systemErrorText(errno)));
    return;
  }
  // The old copy is removed before any reading. A download that stops early then leaves no copy
  // from an earlier card.
  QFile::remove(cardCopyPath(shell()));
  const QByteArray first = card.read(kCardSectorSize);
  // The layout is detected from the first sector. With fewer than 16 bytes read, the layout is
  // taken as B without detection.
  CardLayout = static_cast<std::uint8_t>(
      first.size() >= 16 ? detectCardLayout(reinterpret_cast<const std::uint8_t*>(first.constData())) : CardFileLayout::B);

  if (RecordLengthPending == 0) {
    // The directory is read only on the first pass. The second pass reuses CardDirectoryRead,
    // whose state is still Missing or Empty, together with the RecordBlocks typed in hours.
    CardDirectoryRead = readCardDirectory(card, static_cast<CardFileLayout>(CardLayout));
    CardDirectoryState = static_cast<std::uint8_t>(CardDirectoryRead.state);
    RecordBlocks = static_cast<std::int16_t>(CardDirectoryRead.blockCount);
    // EmptyBlockLimit changes only for layout 0 with a directory present. Otherwise it keeps the
    // value it already had.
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
    // Here the state is Missing or Empty, since Found goes on to the copy and Damaged has already
    // returned.
    if (CardDirectoryRead.state != DirectoryState::Found) {
      ShowPanel1Again();
      shell().HideNotice();
      const int answer = askAboutDirectory(CardDirectoryRead.state);
      if (CardDirectoryRead.state == DirectoryState::Empty && answer == IDCANCEL) return;
      // The panel is centred on the client area. For example, a client at x 0 and 800 wide, with
      // the panel 220 wide, puts the panel at x 290.
      Panel4.frame->move(f.Client->x() + (f.Client->width() - Panel4.frame->width()) / 2,
                         f.Client->y() + (f.Client->height() - Panel4.frame->height()) / 2);
      Panel4.frame->show();
      Panel4.frame->raise();
      // With RecordLengthPending at 1, the OK button's call skips the dialog and the directory
      // read.
      RecordLengthPending = 1;
      return;
    }
  }
  // The copy is made first, because KeepCutCardRecord measures the written copy to tell how much
  // ECG it holds.
  if (!CopyCardRecord(card) || !KeepCutCardRecord(card.size())) return;
  const auto layout = static_cast<CardFileLayout>(CardLayout);
  // The patient header sits at an offset that depends on the layout. FillPatientPage ignores a
  // short read.
  card.seek(cardPatientHeaderOffset(layout));
  FillPatientPage(card.read(kCardPatientHeaderSize));
  OpenPatientPage();
}

// Copies the record into data/VK17.dat (written whole or not at all).
bool ImportMainForm::CopyCardRecord(QFile& card) {
  shell().ShowNotice(byLanguage("Прехвърляне на данни към PC! Моля изчакайте...", "Transfer DATA to PC.  Please,wait..."));
  // The length has been used, so the next download starts with the file dialog again.
  RecordLengthPending = 0;
  // The bar's maximum is the block count, and the callback passed to copyCardRecord adds one for
  // each step.
  ShowProgressBarOverPanel1(RecordBlocks);
  ProgressBar2->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CardDirectory directory = CardDirectoryRead;
  // On the second pass this overrides the directory's count with the blocks worked out from the
  // typed hours.
  directory.blockCount = RecordBlocks;
  zeph::platform::AtomicFile image(cardCopyPath(shell()));
  CardCopyResult result;
  const bool opened = image.open();
  if (opened) {
    result = copyCardRecord(card, image, static_cast<CardFileLayout>(CardLayout), directory,
                            [this] { ProgressBar2->setValue(ProgressBar2->value() + 1); });
  }
  // The copy counts as written only when the file opened, no write failed and the commit
  // succeeded. If opening failed, the default result is never looked at.
  const bool written = opened && !result.writeFailed && image.commit();
  QApplication::restoreOverrideCursor();
  shell().HideNotice();
  ShowPanel1Again();
  if (!written) {
    dialogs().showError(byLanguage("Файлът \"%1\" не може да бъде записан: %2", "Cannot write file \"%1\": %2")
                            .arg(cardCopyPath(shell()), image.errorString()));
    return false;
  }
  // Too many empty blocks bring a warning to format the card, but not when the directory was
  // Empty. The answer is not used.
  if (result.emptyBlocks > EmptyBlockLimit && CardDirectoryState != static_cast<std::uint8_t>(DirectoryState::Empty)) {
    MessageBoxA(byLanguage("Преди следващия запис форматирайте SMC картата!",
                           "Before next record your card have to be formmated!"),
                byLanguage("Внимание!", "Warning!"), MB_OKCANCEL | kWarning);
  }
  return true;
}

// A card file shorter than its directory says (or, with a typed length, than one block) holds only
// part of the record: the user is told how much the copy holds and chooses whether to keep it. False
// when the copy is dropped.
bool ImportMainForm::KeepCutCardRecord(qint64 cardSize) {
  const auto layout = static_cast<CardFileLayout>(CardLayout);
  const bool fromDirectory = CardDirectoryRead.state == DirectoryState::Found;
  // With a directory, at least one whole block is required even when the directory needs fewer
  // bytes. With a typed length, one block is the only bound.
  const qint64 needed = fromDirectory ? std::max(cardBytesNeeded(layout, CardDirectoryRead), kCardBlockSize) : kCardBlockSize;
  if (cardSize >= needed) return true;
  const QString shorter =
      (fromDirectory ? byLanguage("Файлът на картата %1 е по-къс, отколкото казва заглавието му: %2 от %3 байта; ",
                                  "The card file %1 is shorter than its header says: %2 of %3 bytes; ")
                     : byLanguage("Файлът на картата %1 е по-къс от един блок: %2 от %3 байта; ",
                                  "The card file %1 is shorter than one block: %2 of %3 bytes; "))
          .arg(QDir::toNativeSeparators(SmcFileName), QString::number(cardSize), QString::number(needed));
  // The ECG length comes from the size of the copy written to data, not from the card file.
  const qint64 seconds = cardImageSeconds(layout, QFileInfo(cardCopyPath(shell())).size());
  if (seconds == 0) {
    QFile::remove(cardCopyPath(shell()));
    MessageBoxA(shorter + byLanguage("в него няма ЕКГ за запазване.", "it holds no ECG to keep."),
                byLanguage("Внимание!", "Warning!"), MB_OK | kWarning);
    return false;
  }
  // The length is shown as hours:MM:SS. For example, 3725 seconds gives "1:02:05".
  const QString length = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600)
                             .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                             .arg(seconds % 60, 2, 10, QChar('0'));
  const int answer =
      MessageBoxA(shorter + byLanguage("изследването съдържа само %1 ЕКГ. Да бъде ли запазена наличната част?",
                                       "the study holds only %1 of ECG. Keep the part that is there?")
                                .arg(length),
                  byLanguage("Внимание!", "Warning!"), MB_YESNO | MB_ICONQUESTION | MB_TOPMOST);
  // On No the copy is removed, just as when it holds no ECG at all.
  if (answer == IDYES) return true;
  QFile::remove(cardCopyPath(shell()));
  return false;
}

void ImportMainForm::FillPatientPage(const QByteArray& cardHeader) {
  // A header shorter than the decoder needs leaves the page's fields as they were.
  if (cardHeader.size() < kCardPatientHeaderSize) return;
  const CardPatient card = decodeCardPatientHeader(reinterpret_cast<const std::uint8_t*>(cardHeader.constData()));
  const CardPatient page = cardPatientForPage(card);
  zeph::services::PatientPageControls& p = monitor().patientPage();
  // Only layout 1 fills the start time. Those fields come from the raw card header, and the other
  // fields come from the page form of the patient.
  if (CardLayout == 1) {
    p.Edit6->setText(QString::number(card.startHour));
    p.Edit7->setText(QString::number(card.startMinute));
  }
  p.Edit1->setText(page.name);
  // A pacemaker value other than Y or N leaves the check box unchanged.
  if (page.pacemaker == 'Y' || page.pacemaker == 'N') p.CheckBox1->setChecked(page.pacemaker == 'Y');
  // A sex code other than '1' or '0' leaves both radio buttons unchanged.
  if (page.sex == '1') p.RadioButton1->setChecked(true);
  if (page.sex == '0') p.RadioButton2->setChecked(true);
  p.Edit3->setText(page.weight);
  p.Edit4->setText(page.height);
  p.Edit2->setText(page.birthDate);
}

void ImportMainForm::OpenPatientPage() {
  zeph::services::PatientPageControls& p = monitor().patientPage();
  // StudyImageKind 1 marks that the page is handling a card image. CardImageDone sets it back to
  // 0.
  StudyImageKind = 1;
  p.Page->setWindowTitle(byLanguage("Данни на пациента...", "PATIENT DATA..."));
  p.TimeEdit->hide();
  p.TimeLabel->hide();
  // The ID number comes from the counter; one the counter cannot give whole is typed by the user.
  if (const std::optional<int> next = NextPatientNumber()) {
    shell().settings().PatientCounter = *next;
    shell().SaveLoadConfig(0);
    p.Edit5->setText(QString::number(*next));
    p.Edit5->setEnabled(false);
  } else {
    p.Edit5->clear();
    p.Edit5->setEnabled(true);
  }
  monitor().ShowPatientPageAlone();
}

std::optional<int> ImportMainForm::NextPatientNumber() {
  const zeph::shell::Settings& settings = shell().settings();
  const std::int32_t counter = settings.PatientCounter;
  // UnreadPatientCounter holds the raw text of a counter line that could not be read. When it is
  // set, no number is computed and the user is told at once.
  if (!settings.UnreadPatientCounter) {
    if (const std::optional<int> next = nextPatientNumber(counter)) return next;
  }
  const QString settingsPath = QDir(shell().baseFolder()).filePath(zeph::shell::kSettingsFileName);
  const std::optional<zeph::shell::SettingsLine> line =
      zeph::shell::findSettingsLine(settingsPath, zeph::shell::kPatientNumberKey);
  // Where the line is found, the message names the file, the line number and the text. Otherwise
  // it shows the key with the raw text, or with the counter's value when there is no raw text.
  const QString where = line ? byLanguage("%1, ред %2: \"%3\"", "%1, line %2: \"%3\"")
                                   .arg(settingsPath, QString::number(line->number), line->text)
                             : QString::fromLatin1(zeph::shell::kPatientNumberKey) +
                                   zeph::platform::fromCp1251(
                                       settings.UnreadPatientCounter.value_or(QByteArray::number(counter)));
  MessageBoxA(byLanguage("Броячът на пациентите не може да даде следващ номер: %1. Номерът е от 1 до %2 (най-много %3 "
                         "цифри). Затворете програмата, поправете реда (например на 0) и я стартирайте отново; "
                         "дотогава въведете номера в данните на пациента.",
                         "The patient counter cannot give the next ID number: %1. An ID number is 1 to %2 (at most %3 "
                         "digits). Close the program, correct that line (to 0, say) and start it again; until then "
                         "type the ID number on the patient page.")
                  .arg(where, QString::number(kLargestIdNumber), QString::number(kIdNumberDigits)),
              byLanguage("Внимание!", "Warning!"), MB_OK | kWarning);
  // No number leaves Edit5 empty and editable in OpenPatientPage.
  return std::nullopt;
}
