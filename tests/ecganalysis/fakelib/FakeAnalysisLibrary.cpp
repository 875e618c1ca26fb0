// The test suite's closed analysis library: keeps a copy of every parameter block and its texts,
// counts the window calls and lets a test look at the program while _ShowForm runs.
#include "ecganalysis/engine/AnalysisParams.h"

#include <string>

namespace {

struct Record {
  zeph::ecganalysis::AnalysisParamsBlock block{};
  std::string texts[9];
  int initCount = 0;
  int showCount = 0;
  void (*showHook)(void*) = nullptr;
};

Record record;

std::string copy(const char* text) { return text ? std::string(text) : std::string("<null>"); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _InitPatient(zeph::ecganalysis::AnalysisParams* params) {
  record.block = params->block;
  const auto& t = params->texts;
  const char* texts[9] = {t.PatientName, t.PatientSex,  t.PatientWeight, t.PatientHeight, t.PatientBirth,
                          t.ReviewerName, t.ClinicName, t.BaseFolder,    t.StudyFileRef};
  for (int i = 0; i < 9; ++i) record.texts[i] = copy(texts[i]);
  ++record.initCount;
}

__attribute__((visibility("default"))) void _ShowForm(void* mainForm) {
  ++record.showCount;
  if (record.showHook) record.showHook(mainForm);
}

__attribute__((visibility("default"))) void FakeReset(void (*showHook)(void*)) {
  record = Record{};
  record.showHook = showHook;
}

__attribute__((visibility("default"))) int FakeInitCount() { return record.initCount; }
__attribute__((visibility("default"))) int FakeShowCount() { return record.showCount; }
__attribute__((visibility("default"))) const zeph::ecganalysis::AnalysisParamsBlock* FakeLastBlock() {
  return &record.block;
}
__attribute__((visibility("default"))) const char* FakeLastText(int index) { return record.texts[index].c_str(); }
}
