/*
 * Keeps the block passed to the library beside nine owned Windows-1251 strings, and points the
 * table that follows the block at those strings. setText re-points the whole table after each
 * change, so a library reading through `handOver()` finds the current texts.
 */
#include "ecganalysis/engine/AnalysisParams.h"

#include "platform/core/Cp1251.h"

#include <cstring>

namespace zeph::ecganalysis {

// From construction every table entry points at an empty zero-terminated string, not at null.
AnalysisParamsStore::AnalysisParamsStore() { refreshPointers(); }

void AnalysisParamsStore::setText(AnalysisText which, const QString& text) {
  const QByteArray bytes = zeph::platform::toCp1251(text);
  texts_[static_cast<std::size_t>(which)].assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // Assigning a new text can move the string's buffer, so the pointers are taken again after each
  // one.
  refreshPointers();
}

QString AnalysisParamsStore::text(AnalysisText which) const {
  return zeph::platform::fromCp1251(QByteArrayView(texts_[static_cast<std::size_t>(which)]));
}

void AnalysisParamsStore::clearReserved() {
  params_.block.Reserved77 = 0;
  std::memset(params_.block.Reserved81, 0, sizeof params_.block.Reserved81);
  params_.block.Reserved164 = 0;
  std::memset(params_.block.Reserved168, 0, sizeof params_.block.Reserved168);
}

void AnalysisParamsStore::refreshPointers() {
  auto at = [this](AnalysisText which) { return texts_[static_cast<std::size_t>(which)].c_str(); };
  AnalysisTextRefs& t = params_.texts;
  t.PatientName = at(AnalysisText::PatientName);
  t.PatientSex = at(AnalysisText::PatientSex);
  t.PatientWeight = at(AnalysisText::PatientWeight);
  t.PatientHeight = at(AnalysisText::PatientHeight);
  t.PatientBirth = at(AnalysisText::PatientBirth);
  t.ReviewerName = at(AnalysisText::ReviewerName);
  t.ClinicName = at(AnalysisText::ClinicName);
  t.BaseFolder = at(AnalysisText::BaseFolder);
  t.StudyFileRef = at(AnalysisText::StudyFile);
}

}  // namespace zeph::ecganalysis
