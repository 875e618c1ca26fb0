// The report form's texts kept with their study: the reviewer, conclusion, anamnesis and diagnosis
// typed for a study go into its texts file (Archive/<study>.rpt) when the form hides and before another
// study is extracted, and come back whenever that study is opened again. Texts that cannot be written
// stay kept for their study, in the form and in the exit note, until a write succeeds: when their
// study's form opens or hides, at the close, and at the next start. A deleted study's texts are let go
// unwritten.
#include "ecganalysis/PrintReport.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/DamagedFileAside.h"
#include "ecganalysis/report/ReportTexts.h"
#include "platform/Dialogs.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ExactText.h"
#include "platform/core/FolderPath.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>
#include <optional>

using namespace zeph::ecganalysis;

QString TForm6::StudyTextsPath() const {
  const QString study = analysis_.recorder().studyFileName();
  return study.isEmpty() ? QString() : QDir(ArchiveFolder()).filePath(ReportTextsFileName(study));
}

// A text shown again is kept whole, whatever the memo's limit on this printer.
void TForm6::SetMemoText(QPlainTextEdit* memo, const QString& text) {
  const std::size_t index = memo == Memo1 ? 0 : memo == Memo2 ? 1 : 2;
  memoLengths_[index] = static_cast<int>(text.size());
  memo->setPlainText(text);
}

void TForm6::ShowStudyTexts(const QString& defaultReviewer) {
  const QString path = StudyTextsPath();
  if (!textsPath_.isEmpty() && path == textsPath_) return;  // the form holds this study's texts already
  TellTextsFailure(SaveStudyTexts());
  ReportTexts texts{defaultReviewer, {}, {}, {}};
  if (const auto kept = unsavedTexts_.find(path); kept != unsavedTexts_.end()) {
    texts = kept->second;
    // Written now when the disk has room again; else the form's hide tells the failure.
    WriteStudyTexts(path, texts);
  } else if (QString error; !path.isEmpty() && ReadReportTexts(path, texts, &error) == ReportTextsRead::Unreadable) {
    texts = {defaultReviewer, {}, {}, {}};
    SetDamagedTextsAside(path, error);
  }
  Edit1->setText(texts.reviewer);
  SetMemoText(Memo1, texts.conclusion);
  SetMemoText(Memo2, texts.anamnesis);
  SetMemoText(Memo3, texts.diagnosis);
  textsPath_ = path;
  textsTyped_ = false;
}

// The texts file that cannot be read is kept aside and the form opens empty; where it cannot be
// renamed, nothing typed now is written over it.
void TForm6::SetDamagedTextsAside(const QString& path, const QString& reason) {
  const QString damage = byLanguage("Текстовете на рапорта за това изследване не могат да бъдат прочетени: %1: %2. "
                                    "Формата се отваря празна.",
                                    "The report texts of this study cannot be read: %1: %2. The form opens empty.")
                             .arg(zeph::platform::visibleText(path), reason);
  if (!KeepDamagedFileAside(path, damage,
                            byLanguage("текстовете, въведени сега, няма да бъдат записани на негово място.",
                                       "the texts typed now are not saved in its place."),
                            FormTitle()))
    textsKeptOff_.insert(path);
}

// The form's texts are written when they were typed since they were shown or written, or when they
// are the kept texts of their study, not written yet.
QString TForm6::SaveStudyTexts() {
  if (textsPath_.isEmpty() || (!textsTyped_ && !unsavedTexts_.contains(textsPath_))) return {};
  textsTyped_ = false;
  return WriteStudyTexts(textsPath_, FormTexts());
}

// Texts that cannot be written are kept for their study, in place of any kept before.
QString TForm6::WriteStudyTexts(const QString& path, const ReportTexts& texts) {
  QString error;
  if (textsKeptOff_.contains(path)) {
    error = byLanguage("там стои файл, който не може да бъде прочетен", "a file that cannot be read stands there");
  } else {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (WriteReportTexts(path, texts, &error)) {
      if (unsavedTexts_.erase(path) > 0) KeepUnsavedTextsInNote();
      return {};
    }
  }
  unsavedTexts_[path] = texts;
  KeepUnsavedTextsInNote();
  return byLanguage("Текстовете на рапорта не могат да бъдат записани: ", "The report texts cannot be written: ") +
         zeph::platform::visibleText(path) + ": " + error;
}

// The form empties for the next study; texts that could not be written stay kept with theirs.
void TForm6::PutAwayStudyTexts() {
  TellTextsFailure(SaveStudyTexts());
  for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3}) SetMemoText(memo, {});
  textsPath_.clear();
  textsTyped_ = false;
}

// At the close: the form's texts join the kept ones and the form holds no study's texts any more,
// so that its own close does not try them again.
QStringList TForm6::SaveAllStudyTexts() {
  if (textsTyped_ && !textsPath_.isEmpty()) unsavedTexts_[textsPath_] = FormTexts();
  textsPath_.clear();
  textsTyped_ = false;
  QStringList unsaved;
  for (const auto& [path, texts] : std::map(unsavedTexts_)) {
    if (const QString failure = WriteStudyTexts(path, texts); !failure.isEmpty())
      unsaved << failure + '\n' + ListedTexts(texts);
  }
  return unsaved;
}

// The form holds the current study's texts; texts kept under the same file name for another study
// than the deleted one (one opened from outside data) stay.
void TForm6::ForgetStudyTexts(const QString& studyPath) {
  if (zeph::platform::sameFile(analysis_.recorder().studyFilePath(), studyPath)) {
    textsPath_.clear();
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3}) SetMemoText(memo, {});
    textsTyped_ = false;
    hide();
  }
  const QString path = QDir(ArchiveFolder()).filePath(ReportTextsFileName(studyPath));
  if (path != textsPath_ && unsavedTexts_.erase(path) > 0) KeepUnsavedTextsInNote();
}

// The exit note keeps the texts not written yet, so that no end of the program loses them.
void TForm6::KeepUnsavedTextsInNote() {
  std::vector<zeph::shell::KeptTexts> kept;
  for (const auto& [path, texts] : unsavedTexts_) kept.push_back({path, EncodeReportTexts(texts)});
  analysis_.shell().KeepUnwrittenTexts(kept);
}

// A texts file of a study: a ".rpt" file right in Archive. The note is a file of the working folder
// that anybody may edit, so a path it names elsewhere is never written; nor is one with a control
// character (the system ends a path at its first zero byte, which would write the file before it), or
// with bytes that are no UTF-8, which a file written here could not spell: only the exact name is
// ever written.
bool TForm6::IsStudyTextsPath(const QString& path) const {
  const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
  if (std::any_of(path.begin(), path.end(), isControl) || zeph::platform::holdsForeignBytes(path)) return false;
  const QFileInfo file(path);
  return file.suffix() == QLatin1String("rpt") && file.absolutePath() == QDir(ArchiveFolder()).absolutePath();
}

namespace {

// Kept texts as the notice shows them, line by line: the note is a file anybody may edit, so what
// would hide or turn the text around, and bytes that are no UTF-8, show as backslash sequences.
QString ShownContent(const QByteArray& content) {
  return zeph::platform::visibleLines(zeph::platform::decodeKeepingBytes(content));
}

}  // namespace

// The texts join those kept unwritten (the note holds them already) and each is written now.
QStringList TForm6::AdoptKeptTexts(const std::vector<zeph::shell::KeptTexts>& kept) {
  QStringList told;
  std::vector<std::pair<QString, ReportTexts>> adopted;
  for (const auto& [path, content] : kept) {
    if (!IsStudyTextsPath(path)) {
      told << byLanguage("Запазените текстове за %1 не се записват: това не е файл с текстове в Archive; ето ги:\n",
                         "The texts kept for %1 are not written: it is no texts file of Archive; here they are:\n")
                      .arg(zeph::platform::visibleText(path)) +
                  ShownContent(content);
    } else if (const std::optional<ReportTexts> texts = DecodeReportTexts(content)) {
      unsavedTexts_[path] = *texts;
      adopted.emplace_back(path, *texts);
    } else {
      told << byLanguage("Запазените текстове за %1 не могат да бъдат прочетени; ето ги, както са запазени:\n",
                         "The texts kept for %1 cannot be read back; here they are as they were kept:\n")
                      .arg(zeph::platform::visibleText(path)) +
                  ShownContent(content);
    }
  }
  bool letGo = adopted.size() != kept.size();
  for (const auto& [path, texts] : adopted) {
    const QString failure = WriteStudyTexts(path, texts);
    if (failure.isEmpty()) {
      told << byLanguage("Запазените текстове на рапорта са записани сега в ", "The kept report texts are now written into ") +
                  zeph::platform::visibleText(path);
    } else if (zeph::platform::nameTooLong(path)) {
      told << failure + LetGoOfUnwritableTexts(path, failure);
      letGo = true;
    } else {
      told << failure + KeptTextsWaitFor(path);
    }
  }
  if (letGo) KeepUnsavedTextsInNote();
  return told;
}

// Texts whose file name the system refuses are never written, however long they stay kept: they go
// into the log, and the note lets them go. What is told of them.
QString TForm6::LetGoOfUnwritableTexts(const QString& path, const QString& failure) {
  qWarning("ZEPH: %s\n%s", qPrintable(failure), qPrintable(ListedTexts(unsavedTexts_[path])));
  unsavedTexts_.erase(path);
  return byLanguage(". Те не се пазят повече: записани са в журнала на програмата (стандартния изход за грешки).",
                    ". They are kept no longer: they are in the program's log (standard error).");
}

// What texts kept for `path` that could not be written wait for: a folder under their name to go,
// else room on the disk.
QString TForm6::KeptTextsWaitFor(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir() && !file.isSymLink())
    return byLanguage(". Под това име стои папка: текстовете остават запазени и се записват, когато тя бъде "
                      "преименувана или преместена.",
                      ". A folder stands under that name: the texts stay kept and are written once it is renamed or "
                      "moved.");
  return byLanguage(". Те остават запазени и се записват, когато на диска има място.",
                    ". They stay kept and are written when the disk has room.");
}

// The texts under the captions of their fields, so that they can be typed in again.
QString TForm6::ListedTexts(const ReportTexts& texts) {
  const TextCaptions captions = Captions();
  QStringList lines;
  const std::pair<QString, QString> fields[] = {{captions.reviewer, texts.reviewer},
                                                {captions.conclusion, texts.conclusion},
                                                {captions.anamnesis, texts.anamnesis},
                                                {captions.diagnosis, texts.diagnosis}};
  for (const auto& [caption, text] : fields) {
    if (!text.isEmpty()) lines << (caption.endsWith(':') ? caption.chopped(1) : caption) + ": " + text;
  }
  return lines.join('\n');
}

ReportTexts TForm6::FormTexts() const {
  return {Edit1->text(), Memo1->toPlainText(), Memo2->toPlainText(), Memo3->toPlainText()};
}

void TForm6::TellTextsFailure(const QString& failure) {
  if (!failure.isEmpty())
    zeph::platform::MessageBoxA(failure, FormTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
}
