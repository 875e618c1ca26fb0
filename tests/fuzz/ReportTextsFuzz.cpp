// "<study>.rpt", the report form's texts kept with a study, as the report form reads it back from the
// Archive folder: texts read are written and read again unchanged.
#include "FuzzSupport.h"
#include "ecganalysis/report/ReportTexts.h"

#include <QDir>

#include <cstdlib>

using namespace zeph::ecganalysis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = QDir(zeph::fuzz::ScratchFolder()).filePath("study.rpt");
  if (!zeph::fuzz::WriteScratchFile(path, {data, size})) std::abort();
  ReportTexts texts;
  if (ReadReportTexts(path, texts) != ReportTextsRead::Read) return 0;
  if (!WriteReportTexts(path, texts)) std::abort();
  ReportTexts again;
  if (ReadReportTexts(path, again) != ReportTextsRead::Read || !(again == texts)) std::abort();
  return 0;
}
