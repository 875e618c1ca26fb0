#pragma once
// The texts of the report form typed for one study (the reviewer, the conclusion, the anamnesis and
// the diagnosis), kept with that study in "<study>.rpt" beside its analysis file "<study>.spl" in
// Archive, so that they come back whenever the study is opened again. The file is UTF-8 JSON:
// {"reviewer": ..., "conclusion": ..., "anamnesis": ..., "diagnosis": ...}.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zeph::ecganalysis {

struct ReportTexts {
  QString reviewer, conclusion, anamnesis, diagnosis;
  bool operator==(const ReportTexts&) const = default;
};

// "<study>.rpt" for the study file (or multi-channel study folder) `studyFileName`.
QString ReportTextsFileName(const QString& studyFileName);

QByteArray EncodeReportTexts(const ReportTexts& texts);
// Nothing when the bytes are no report texts (damaged, or another file).
std::optional<ReportTexts> DecodeReportTexts(const QByteArray& bytes);

enum class ReportTextsRead { Read, Missing, Unreadable };
// The texts kept at `path`; Missing when no file is there, Unreadable when one is there that cannot
// be read or is no report texts, with the reason in `error` (in the interface language).
ReportTextsRead ReadReportTexts(const QString& path, ReportTexts& texts, QString* error = nullptr);
// Writes the file whole or not at all; false, with the reason in `error` when given, when it cannot.
bool WriteReportTexts(const QString& path, const ReportTexts& texts, QString* error = nullptr);

}  // namespace zeph::ecganalysis
