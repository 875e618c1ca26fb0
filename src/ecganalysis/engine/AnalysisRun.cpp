#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AtOnce.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <algorithm>

namespace zeph::ecganalysis {

void AnalysisEngine::StepOnly() {
  if (progress_) progress_->Step();
}

void AnalysisEngine::Step(const std::string& status) {
  StepOnly();
  if (progress_) progress_->Status(status);
}

void AnalysisEngine::FilterChannel(const std::vector<std::uint8_t>& in, int set) {
  filter_.FilterChannel(in.data(), s_.FilterScratch.data(), static_cast<std::size_t>(s_.N), set);
}

void AnalysisEngine::RunAnalysis(AnalysisProgress* progress) {
  if (!s_.RecordLoaded) return;
  progress_ = progress;
  // Each run starts from a settled filter, so the same record always gives the same marks whatever
  // was filtered before; within the run the delays carry over from one filtering to the next.
  filter_.ResetState();
  s_.VesTemplateView = false;
  if (progress_) progress_->Start(s_.PacemakerPatient ? 15 : 13);
  for (int row = 0; row < kDensityRowCount; ++row) s_.ClearRow(row);

  // For a pacemaker patient the QRS filterings start from the delays the pacemaker search left.
  const BiquadState qrsStart = s_.PacemakerPatient ? DetectPmBeats() : BiquadState{};
  DetectQrs(qrsStart);

  Step(status::kTemplates);
  ClassifySves(0, s_.N);
  BuildDominantTemplates(0);

  Step(status::kCandidates);
  FindVesCandidates();
  ScoreVesCandidatesOfBothChannels(std::max(1, PiecesFor(s_.N) / 2));

  Step(status::kVesMark);
  BuildDominantTemplates(1);
  MarkVes();

  Step(status::kSves);
  ClassifySves(0, s_.N);

  Step(status::kDone);
  CountPmBeats();
  AnalyseHeartRate(s_);
  s_.BackupMarkStream = s_.MarkStream;
  if (progress_) progress_->Finish();
  progress_ = nullptr;
}

}  // namespace zeph::ecganalysis
