#include "ecganalysis/report/ReportTexts.h"

#include "ecganalysis/engine/AnalysisFile.h"
#include "platform/core/FileCopy.h"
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

std::optional<ReportTexts> DecodeReportTexts(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  for (const char* key : {kReviewer, kConclusion, kAnamnesis, kDiagnosis}) {
    if (!object.value(key).isString()) return std::nullopt;
  }
  return ReportTexts{object.value(kReviewer).toString(), object.value(kConclusion).toString(),
                     object.value(kAnamnesis).toString(), object.value(kDiagnosis).toString()};
}

ReportTextsRead ReadReportTexts(const QString& path, ReportTexts& texts, QString* error) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return ReportTextsRead::Missing;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = platform::systemErrorText(errno);
    return ReportTextsRead::Unreadable;
  }
  const std::optional<ReportTexts> read =
      file.size() <= kLargestTextsFile ? DecodeReportTexts(file.readAll()) : std::nullopt;
  if (!read) {
    if (error) error->clear();
    return ReportTextsRead::Unreadable;
  }
  texts = *read;
  return ReportTextsRead::Read;
}

bool WriteReportTexts(const QString& path, const ReportTexts& texts, QString* error) {
  return platform::writeFileAtomically(path, EncodeReportTexts(texts), error);
}

}  // namespace zeph::ecganalysis
