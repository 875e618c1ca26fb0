// "Extract Data File": the study file chosen (in the open dialog or from the patient register's
// current row), split into the channel files of data/watch, and its patient taken from its header.
#include "recorder/ImportMainForm.h"

#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "platform/core/FolderPath.h"
#include "recorder/ImportCommon.h"
#include "recorder/formats/ChannelHeader.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QStringList>

using namespace zeph::recorder;
using namespace zeph::platform;

namespace {

// The signs of a converted study found in a file, in the interface language.
QString convertedSignsText(const ConvertedSigns& signs) {
  // Each sign that is set adds one clause, joined by "; ". With no sign set the text is empty, and
  // with all three set it reads as three clauses in the order mark, first channel, second channel.
  QStringList found;
  if (signs.mark) {
    found << byLanguage("байтове 150..199 носят знака на преобразуването", "bytes 150..199 carry the conversion's mark");
  }
  if (signs.firstChannel) {
    found << byLanguage("на байт 200 започва ЕКГ канал (буква E)", "an ECG channel (letter E) begins at byte 200");
  }
  if (signs.secondChannel) {
    found << byLanguage("на байт %1, в средата, започва вторият ЕКГ канал (буква C)",
                        "the second ECG channel (letter C) begins half way, at byte %1")
                 .arg(signs.secondChannelAt);
  }
  return found.join("; ");
}

// Only CardLayoutA is named A; every other form is named B, not just layout B.
QString layoutName(StudyForm form) { return form == StudyForm::CardLayoutA ? QStringLiteral("A") : QStringLiteral("B"); }

// The field of a card patient header that does not hold, in the interface language.
QString cardFieldText(const StudyFormFault& fault) {
  // The count fields quote the value in decimal, while the time fields quote the raw byte as two
  // upper-case hex digits. For example, a start-minute byte of 0x7A is told as 0x7A, not as 122,
  // and 5 is padded to 0x05.
  const QString at = QString::number(fault.cardFieldAt), value = QString::number(fault.cardFieldValue);
  const QString bcd = "0x" + QString::number(fault.cardFieldValue, 16).rightJustified(2, '0').toUpper();
  // Count fields span two bytes, so the text names at and at+1; a block count at byte 10 is told
  // as bytes 10..11.
  const QString last = QString::number(fault.cardFieldAt + 1);
  switch (fault.cardField) {
    case CardField::StartMinute:
      return byLanguage("минутата на началото в заглавието на картата, байт %1, е %2, а не минута в двоично-десетичен код",
                        "the start minute of its card header, byte %1, is %2, not a minute in packed BCD")
          .arg(at, bcd);
    case CardField::StartHour:
      return byLanguage("часът на началото в заглавието на картата, байт %1, е %2, а не час в двоично-десетичен код",
                        "the start hour of its card header, byte %1, is %2, not an hour in packed BCD")
          .arg(at, bcd);
    case CardField::BlockCount:
      return byLanguage("заглавието на картата посочва %1 блока със запис (байтове %2..%3), а не от 1 до %4",
                        "its card header names %1 record blocks (bytes %2..%3), not 1 to %4")
          .arg(value, at, last, QString::number(kMaxCardRecordBlocks));
    case CardField::BadBlockCount:
      return byLanguage("заглавието на картата посочва %1 лоши блока (байтове %2..%3), повече от %4",
                        "its card header names %1 bad blocks (bytes %2..%3), more than %4")
          .arg(value, at, last, QString::number(kLayoutBBadBlockTableEntries));
    // CardField::None falls out of the switch and yields an empty text.
    case CardField::None: break;
  }
  return {};
}

// Why a file whose byte 149 is 0 is neither a card image nor a study in any other form: the serial
// form, no card image of its layout, or a converted study with its byte 149 damaged.
QString unconvertedReason(const StudyFormFault& fault, StudyForm form) {
  // The checks run in order: the serial form first, then a failed card image, and what is left is
  // ConvertedFlagCleared, split on whether a card field failed.
  if (fault.problem == StudyFormProblem::SerialForm) {
    return byLanguage("това е изследване във вида от серийното сваляне (сектори от байт 150), което разпакетирането "
                      "не разделя на ЕКГ канали",
                      "it is a study in the serial form (the serial download's sectors from byte 150), which the "
                      "extraction does not split into ECG channels");
  }
  if (fault.problem == StudyFormProblem::NoCardImage) {
    return byLanguage("байт 149 е нула, значи трябва да е образ на карта с подредба %1, но %2",
                      "its byte 149 is 0, so it should be a card image of layout %1, but %2")
        .arg(layoutName(form), cardFieldText(fault));
  }
  // No card field failed, so the header would pass as a card image; the file is refused because it
  // also bears converted signs and could be either.
  if (fault.cardField == CardField::None) {
    // QString::arg fills the lowest-numbered marker first, so the signs go to %1 and the layout
    // name to %2, even though %2 comes first in the sentence.
    return byLanguage("байт 149 е нула и заглавието на картата има полетата на образ на карта с подредба %2, но файлът "
                      "носи и белезите на преобразувано изследване (%1): може да е и двете, затова не се приема за "
                      "образ на карта",
                      "its byte 149 is 0 and its card header holds the fields of a layout-%2 card image, yet it bears "
                      "the signs of a converted study (%1): it could be either, so it is not taken for a card image")
        .arg(convertedSignsText(fault.signs), layoutName(form));
  }
  // Here a card field failed, so the file cannot be a card image and is told as a converted study
  // whose byte 149 is damaged.
  return byLanguage("байт 149 е нула, а файлът има вида на преобразувано изследване, не на образ на карта (%1): това "
                    "е преобразувано изследване с повреден байт 149",
                    "its byte 149 is 0, yet it has the form of a converted study, not of a card image (%1): a "
                    "converted study whose byte 149 is damaged")
      .arg(convertedSignsText(fault.signs));
}

// Why a file departs from the form of a study, in the interface language.
QString notAStudyReason(const StudyFormFault& fault, StudyForm form) {
  // fault.at is the byte the check stopped on; only the cases whose text carries %1 use it.
  const QString at = QString::number(fault.at);
  switch (fault.problem) {
    case StudyFormProblem::HeaderNotBlank:
      return byLanguage("байт %1 от заглавието, който във всяко изследване е нула, не е нула",
                        "byte %1 of its header, zero in every study, is not zero")
          .arg(at);
    case StudyFormProblem::ConvertedMarkMissing:
      return byLanguage("отбелязан е като преобразуван (байт 149), но байт %1 не е като в преобразувано изследване",
                        "it is marked as converted (byte 149), but its byte %1 is not that of a converted study")
          .arg(at);
    case StudyFormProblem::OddChannelPart:
      return byLanguage("отбелязан е като преобразуван, но байтовете след 200-байтовото му заглавие не се делят на "
                        "два канала с еднаква дължина",
                        "it is marked as converted, but the bytes after its 200-byte header do not make two channels "
                        "of equal length");
    case StudyFormProblem::FirstChannelMissing:
      return byLanguage("отбелязан е като преобразуван, но първият ЕКГ канал (буква E) не започва на байт 200",
                        "it is marked as converted, but the first ECG channel (letter E) does not begin at byte 200");
    case StudyFormProblem::SecondChannelMissing:
      return byLanguage("отбелязан е като преобразуван, но вторият ЕКГ канал (буква C) не започва на байт %1, в "
                        "средата на каналите",
                        "it is marked as converted, but the second ECG channel (letter C) does not begin at byte %1, "
                        "half way through its channels")
          .arg(at);
    case StudyFormProblem::ChannelHeadersDiffer:
      return byLanguage("заглавията на двата му ЕКГ канала се различават не само по буквата си",
                        "the headers of its two ECG channels differ in more than their letters");
    case StudyFormProblem::ConvertedFlagCleared:
    case StudyFormProblem::NoCardImage:
    // These three problems cover the files whose byte 149 is 0; unconvertedReason tells them
    // apart.
    case StudyFormProblem::SerialForm: return unconvertedReason(fault, form);
    case StudyFormProblem::None: break;
  }
  // None, or any value not listed, leaves the reason empty.
  return {};
}

}  // namespace

// ShowNewStudy runs only when ExtractStudyFile returns true. That includes a split that failed
// after the views had closed, so the windows, cursor and timer come back in that case too.
void ImportMainForm::BitBtn5Click() {
  if (shell().helpMode()) {
    // Playback stops even when the press only asks for help; "Stop"'s own help test is not run.
    viewer().StopPlayback();
    shell().ShowHelpTopic(zeph::shell::kHelpExtract);
    return;
  }
  // A false return means nothing was cleared or closed, so nothing is redrawn and
  // ExtractFromButton keeps its value.
  if (!ExtractStudyFile(AskForStudyFile)) return;
  ShowNewStudy();
  ExtractFromButton = 1;
}

// askForFile 1 asks through the open dialog in data; any other value takes the register's current
// row. An empty result means no file to extract, after any message shown here.
QString ImportMainForm::ChooseStudyFile(std::uint8_t askForFile) {
  if (askForFile == 1) {
    FileDialogRequest request;
    request.caption = byLanguage("Разпакетиране на файл", "Extract Files");
    request.folder = dataFolder(shell());
    request.filter = QStringLiteral("Data Files (*.dat)|*.DAT|All Files (*.*)|*.*");
    return dialogs().openFile(request);
  }
  // With no register hooked into RegisterStudyFile, this goes the same way as an unreadable table.
  std::optional<QString> patFile = RegisterStudyFile ? RegisterStudyFile() : std::nullopt;
  if (!patFile) {
    MessageBoxA(QStringLiteral("Error Operating Patient Table"), QStringLiteral("Problem"), MB_OK | kWarning);
    // After the warning, the name ErrorTable is looked up in data like any register row. Where no
    // such file exists, the not-found message follows and the result is empty.
    patFile = QStringLiteral("ErrorTable");
  }
  // A register row names a file inside data: a bare name, or a full path whose folder is data.
  QString name = *patFile;
  // A full path is cut to its file name only when its folder resolves to the same canonical path
  // as data. For example, /x/data/S1.dat with data at /x/data becomes S1.dat, while /y/S1.dat
  // keeps its slashes and is refused below.
  const QFileInfo named(name);
  if (named.isAbsolute() &&
      QFileInfo(named.absolutePath()).canonicalFilePath() == QFileInfo(dataFolder(shell())).canonicalFilePath()) {
    name = named.fileName();
  }
  // A bare name has no separator and is not . or .., so the joined path stays directly inside
  // data.
  const bool bare = !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." && name != "..";
  const QString path = zeph::platform::fileInFolder(dataFolder(shell()), name);
  // A folder under the name is taken on, and told as a folder when it cannot be opened.
  if (!bare || !QFileInfo::exists(path)) {
    MessageBoxA(QStringLiteral("Can not find file !!! "), QStringLiteral("Message"), MB_OK | kWarning);
    return {};
  }
  return path;
}

// StudyFileName holds a full path when the study came from the dialog and a bare name when it came
// from the register. A bare name is resolved in data again, and an empty one stays empty.
QString ImportMainForm::studyFilePath() const {
  if (StudyFileName.isEmpty() || QFileInfo(StudyFileName).isAbsolute()) return StudyFileName;
  return zeph::platform::fileInFolder(dataFolder(shell()), StudyFileName);
}

// The order matters. The file is chosen and checked with checkEcgStudy before anything is cleared,
// so a refused file returns false with the previous study untouched. Only after that do tools
// clear, playback stop and views close before the split writes into data/watch.
bool ImportMainForm::ExtractStudyFile(std::uint8_t askForFile) {
  // A missing watch folder is only reported; the extraction still goes on.
  if (!QFileInfo(shell().watchFolder()).isDir())
    shell().ShowNotice(QStringLiteral("Unable to open  directory ..watch when clear!"));
  // A file not chosen, or refused, leaves the study before and every window, tool and panel as it was.
  const QString studyPath = ChooseStudyFile(askForFile);
  if (studyPath.isEmpty() || TellStudyNotExtracted(checkEcgStudy(studyPath, shell().watchFolder()), studyPath))
    return false;

  // The image kind is reset before the split, so a split that fails does not leave the previous
  // study's kind behind.
  StudyImageKind = 0;
  ClearStudyTools();
  viewer().StopPlayback();
  CloseViewsForNewStudy();
  const SplitResult result = SplitEcgStudy(studyPath);
  // This returns true after a failed split so that the caller runs ShowNewStudy. That restores the
  // wait cursor and restarts the timer that CloseViewsForNewStudy changed.
  if (TellStudyNotExtracted(result, studyPath)) return true;
  // Only Done and Accepted get this far, so a failed conversion is reported while the channels the
  // split wrote are still taken on.
  if (result.conversionFailed) {
    shell().ShowNotice(byLanguage("Файлът не може да бъде преобразуван: ", "The study file could not be converted: ") +
                       result.failure);
  }
  // keptImage names where the file was kept before conversion; both paths are shown with native
  // separators.
  if (result.convertedNow) {
    shell().ShowNotice(byLanguage("%1 е преобразуван при първото си разпакетиране. Файлът, какъвто беше (с образа "
                                  "на картата), е запазен в %2.",
                                  "%1 was converted on its first extraction. The file as it was (with the card "
                                  "image) is kept in %2.")
                           .arg(QDir::toNativeSeparators(studyPath), QDir::toNativeSeparators(result.keptImage)));
  }
  // The tools come only with a study's channels: a file that could not be split leaves them as they were.
  EnableStudyTools();
  // The split's header and card block are stored before PublishPatient, which decodes the patient
  // from StudyHeader.
  StudyImageKind = result.imageKind;
  StudyHeader = result.header;
  CardInfoBlock = result.cardInfo;
  // From the dialog the full path is kept; from the register only the file name is kept, and
  // studyFilePath resolves it in data.
  StudyFileName = askForFile == 1 ? studyPath : QFileInfo(studyPath).fileName();
  // The menus follow the channel files the split has just written to data/watch.
  UpdateMenusForChannels();
  PublishPatient();
  // The report library gets the study only after its file name and patient are set.
  report().HandStudyToLibrary();
  return true;
}

// This returns false only for Done and Accepted; every other status is told to the user and
// returns true. It serves both the check made before anything closes and the split itself.
bool ImportMainForm::TellStudyNotExtracted(const SplitResult& result, const QString& studyPath) {
  // The folder is read before the switch so that the Failed text can name it.
  const QString watchFolder = shell().watchFolder();
  switch (result.status) {
    case SplitStatus::Done:
    // Accepted counts as extracted here, the same as Done.
    case SplitStatus::Accepted: return false;
    case SplitStatus::TooShort:
      shell().ShowNotice(byLanguage("Файлът е твърде къс и не може да бъде разпакетиран: ",
                                    "The study file is too short to be extracted: ") +
                         studyPath);
      return true;
    case SplitStatus::NotAStudy:
      shell().ShowNotice(byLanguage("%1 не е файл на изследване: %2. Нищо не е разпакетирано, файлът е оставен "
                                    "непроменен.",
                                    "%1 is not a study file: %2. Nothing was extracted, the file was left as it was.")
                             .arg(studyPath, notAStudyReason(result.fault, result.form)));
      return true;
    case SplitStatus::TooLong:
      shell().ShowNotice(
          byLanguage("Изследването е по-дълго от най-дългото, което програмата обработва (%1 часа): %2 съдържа %3 "
                     "отчета на канал, а най-много са %4. Нищо не е разпакетирано.",
                     "The study is longer than the longest the program handles (%1 hours): %2 holds %3 samples a "
                     "channel, at most %4 are taken. Nothing was extracted.")
              .arg(QString::number(kLongestStudyHours), studyPath, QString::number(result.samplesPerChannel),
                   QString::number(result.largestSamplesPerChannel)));
      return true;
    case SplitStatus::CannotOpen:
      // The study file itself (a folder under its name, a file without read rights): `failure` names it.
      dialogs().showError(byLanguage("Файлът на изследването не може да бъде отворен: %1",
                                     "The study file cannot be opened: %1")
                              .arg(result.failure));
      return true;
    case SplitStatus::NoRoom:
      shell().ShowNotice(
          byLanguage("На диска няма място да се запази %1, какъвто е, и да се преобразува: нужни са %2 байта, "
                     "свободни са %3. Нищо не е разпакетирано, файлът е оставен непроменен. Освободете място и "
                     "опитайте отново.",
                     "The disk has no room to keep %1 as it is and convert it: %2 bytes are needed, %3 are free. "
                     "Nothing was extracted, the file was left as it was. Free some space and try again.")
              .arg(studyPath, QString::number(result.roomNeeded), QString::number(result.roomFree)));
      return true;
    case SplitStatus::Failed:
      // The channels of the study before are gone: its tools and menus go with them.
      DisableStudyTools();
      // The menus are set again from data/watch as the failed split left it.
      UpdateMenusForChannels();
      dialogs().showError(byLanguage("Изследването не може да бъде разпакетирано в %1: %2",
                                     "The study cannot be extracted into %1: %2")
                              .arg(watchFolder, result.failure));
      return true;
  }
  // A status value that is not listed counts as not extracted.
  return true;
}

// RecorderKind is set to 2 before the split, whatever its outcome.
SplitResult ImportMainForm::SplitEcgStudy(const QString& studyPath) {
  RecorderKind = 2;
  // The progress bar works on a scale of 0..1000. The split reports the share done as a fraction,
  // so a share of 0.25 shows as 250.
  ShowProgressBarOverPanel1(1000);
  ProgressBar2->show();
  // The split is given today's date from the program's clock.
  const QDate today = zeph::platform::clock().now().date();
  const SplitResult result = splitEcgStudy({studyPath, shell().watchFolder(), today}, [this](double share) {
    ProgressBar2->setValue(static_cast<int>(share * 1000));
  });
  // Panel1 is shown again once the split returns, whether it succeeded or not.
  ShowPanel1Again();
  return result;
}
