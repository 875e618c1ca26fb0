// The report form's texts kept with their study: the reviewer, conclusion, anamnesis and diagnosis
// typed for a study go into its texts file (Archive/<study>.rpt) when the form hides, before another
// study is extracted and at exit, and come back whenever that study is opened again.
#include "ecganalysis/PrintReport.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/report/ReportTexts.h"
#include "platform/Dialogs.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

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
  if (const QString failure = SaveStudyTexts(); !failure.isEmpty())
    zeph::platform::MessageBoxA(failure, windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
  ReportTexts texts{defaultReviewer, {}, {}, {}};
  QString error;
  if (!path.isEmpty() && ReadReportTexts(path, texts, &error) == ReportTextsRead::Unreadable) {
    texts = {defaultReviewer, {}, {}, {}};
    zeph::platform::MessageBoxA(
        byLanguage("Текстовете на рапорта за това изследване не могат да бъдат прочетени: ",
                   "The report texts of this study cannot be read: ") +
            path + (error.isEmpty() ? QString() : ": " + error),
        windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
  }
  Edit1->setText(texts.reviewer);
  SetMemoText(Memo1, texts.conclusion);
  SetMemoText(Memo2, texts.anamnesis);
  SetMemoText(Memo3, texts.diagnosis);
  textsPath_ = path;
  textsTyped_ = false;
}

QString TForm6::SaveStudyTexts() {
  if (!textsTyped_ || textsPath_.isEmpty()) return {};
  const ReportTexts texts{Edit1->text(), Memo1->toPlainText(), Memo2->toPlainText(), Memo3->toPlainText()};
  QString error;
  QDir().mkpath(QFileInfo(textsPath_).absolutePath());
  if (!WriteReportTexts(textsPath_, texts, &error))
    return byLanguage("Текстовете на рапорта не могат да бъдат записани: ", "The report texts cannot be written: ") +
           textsPath_ + ": " + error;
  textsTyped_ = false;
  return {};
}

// Texts that could not be written stay in the form, with their study, and are tried again when the
// next study's texts are shown.
void TForm6::PutAwayStudyTexts() {
  if (const QString failure = SaveStudyTexts(); !failure.isEmpty()) {
    zeph::platform::MessageBoxA(failure, windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3}) SetMemoText(memo, {});
  textsPath_.clear();
  textsTyped_ = false;
}
