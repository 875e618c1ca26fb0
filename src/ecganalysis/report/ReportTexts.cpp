/*
 * Saves and loads the four texts typed into the report form as an indented JSON object of string
 * fields. The file's path comes from the study's analysis file name. EncodeReportTexts writes the
 * object, and WriteReportTexts passes those bytes to an atomic file write. DecodeReportTexts and
 * ReadReportTexts both accept a document only through TextsOf. ReadReportTexts also sorts each
 * failure into a reason in the interface language.
 */
#include "ecganalysis/report/ReportTexts.h"

#include "ecganalysis/engine/AnalysisFile.h"
#include "platform/core/FileCopy.h"
#include "platform/core/PlatformLanguage.h"
#include "platform/core/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

namespace zeph::ecganalysis {
namespace {

constexpr char kReviewer[] = "reviewer";
constexpr char kConclusion[] = "conclusion";
constexpr char kAnamnesis[] = "anamnesis";
constexpr char kDiagnosis[] = "diagnosis";
// A texts file is small; anything larger is not one.
constexpr qint64 kLargestTextsFile = 1 << 20;

}  // namespace

QString ReportTextsFileName(const QString& studyFileName) {
  QString name = AnalysisFileName(studyFileName);
  // Drops the last four characters, the length of ".spl", so an analysis name "a.spl" becomes
  // "a.rpt".
  name.chop(QStringLiteral(".spl").size());
  return name + QStringLiteral(".rpt");
}

QByteArray EncodeReportTexts(const ReportTexts& texts) {
  QJsonObject object;
  object.insert(kReviewer, texts.reviewer);
  object.insert(kConclusion, texts.conclusion);
  object.insert(kAnamnesis, texts.anamnesis);
  object.insert(kDiagnosis, texts.diagnosis);
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

namespace {

// The texts of a JSON document; nothing when it holds none.
std::optional<ReportTexts> TextsOf(const QJsonDocument& document) {
  if (!document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  // A missing key reads as undefined rather than string, so it rejects the document like a wrong
  // type does; extra keys are ignored.
  for (const char* key : {kReviewer, kConclusion, kAnamnesis, kDiagnosis}) {
    if (!object.value(key).isString()) return std::nullopt;
  }
  return ReportTexts{object.value(kReviewer).toString(), object.value(kConclusion).toString(),
                     object.value(kAnamnesis).toString(), object.value(kDiagnosis).toString()};
}

}  // namespace

std::optional<ReportTexts> DecodeReportTexts(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) return std::nullopt;
  return TextsOf(document);
}

ReportTextsRead ReadReportTexts(const QString& path, ReportTexts& texts, QString* error) {
  const QFileInfo info(path);
  // A dangling symlink fails exists(), because that follows the link, but isSymLink() is true.
  // Such a link is then reported as Unreadable when it cannot be opened, not as Missing.
  if (!info.exists() && !info.isSymLink()) return ReportTextsRead::Missing;
  QFile file(path);
  const auto unreadable = [error](const QString& reason) {
    if (error) *error = reason;
    return ReportTextsRead::Unreadable;
  };
  if (!file.open(QIODevice::ReadOnly)) return unreadable(platform::systemErrorText(errno));
  // The size is checked before reading, so a file above 1 MiB (1048576 bytes) is never loaded
  // whole.
  if (file.size() > kLargestTextsFile)
    return unreadable(platform::platformText("по-голям е от всеки файл с текстове на рапорт",
                                             "it is larger than any report texts file"));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return unreadable(platform::systemErrorText(EIO));
  // An empty file gets its own reason instead of the parser's error.
  if (bytes.isEmpty()) return unreadable(platform::platformText("празен е", "it is empty"));
  QJsonParseError parse{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  // An error offset at or past the end means the document stopped midway. For example, a 40-byte
  // file with its error at offset 40 is reported as cut short, while an error earlier is reported
  // as garbled at that byte.
  if (parse.error != QJsonParseError::NoError && parse.offset >= bytes.size())
    return unreadable(
        platform::platformText("прекъснат е (свършва след %1 байта)", "it is cut short (it ends after %1 bytes)")
            .arg(bytes.size()));
  if (parse.error != QJsonParseError::NoError)
    return unreadable(platform::platformText("повреден е при байт %1 от %2", "it is garbled at byte %1 of %2")
                          .arg(parse.offset)
                          .arg(bytes.size()));
  // Well-formed JSON can still fail here, for example an array, or a number under "reviewer".
  const std::optional<ReportTexts> read = TextsOf(document);
  if (!read)
    return unreadable(platform::platformText("не съдържа текстовете на рапорт", "it holds no report texts"));
  // `texts` is assigned only on success; on Missing or Unreadable the caller's texts are left as
  // they were.
  texts = *read;
  return ReportTextsRead::Read;
}

bool WriteReportTexts(const QString& path, const ReportTexts& texts, QString* error) {
  return platform::writeFileAtomically(path, EncodeReportTexts(texts), error);
}

}  // namespace zeph::ecganalysis
