// The two ECG channel files ("ECG11.dat" and "ECG21.dat", separated by the part mark) as the ECG
// analysis window opens and analyses them: beat detection and classification, rhythm events and
// series, the review and the printed report; and the analysis file of the result, which once
// reloaded saves and reloads unchanged.
#include "AnalysedRecord.h"
#include "FuzzSupport.h"

#include <cstdlib>
#include <memory>

using namespace zeph::ecganalysis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  RecordOptions options;
  options.pacemakerPatient = input.flag();
  options.sveLimit = 50 + input.pick(40);
  options.rowWidth = options.densityColumns = 600;
  const int languageIndex = input.pick(2);
  const auto first = input.part();
  const auto second = input.rest();
  const std::vector<std::uint8_t> channel1(first.begin(), first.end()), channel2(second.begin(), second.end());

  auto analysed = std::make_unique<zeph::fuzz::EngineWithState>();
  if (!analysed->engine.OpenFromBuffers(channel1, channel2, options).ok) return 0;
  analysed->engine.RunAnalysis();
  analysed->state.BackupMarkStream = analysed->state.MarkStream;
  zeph::viewer::PrintSelectionTable selections{};
  zeph::fuzz::ReviewAndPrint(analysed->engine, selections, languageIndex);

  const QByteArray reloaded = zeph::fuzz::SavedAfterLoading(channel1, channel2, options,
                                                            zeph::fuzz::SaveAnalysis(analysed->state, selections));
  if (zeph::fuzz::SavedAfterLoading(channel1, channel2, options, reloaded) != reloaded) std::abort();
  return 0;
}
