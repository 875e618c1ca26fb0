// An analysis file ("Archive/<study>.spl") loaded onto a record as the ECG analysis window does when
// it opens: the reviewer's beats, zones, print marks and chosen strips applied, the events
// recounted, the review and the printed report; and the file saved again, which must load back to
// the same file, be whole by its head, and be told as cut, added to or with its head's code changed
// (alone, or with a byte of its count or check) when it is.
#include "AnalysedRecord.h"
#include "FuzzSupport.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace zeph::ecganalysis;

namespace {

constexpr int kRecordSeconds = 150;

AnalysisFileFrame FrameOf(const QByteArray& bytes) { return CheckAnalysisFileRecords(bytes).frame; }

// A saved file is whole; cut at its first, middle or last record's border, with a record after its
// end, or with its first byte (the head's code) changed to any other value, it is not.
bool HeadTellsCutsAdditionsAndChangedCodes(const QByteArray& saved) {
  if (saved.isEmpty()) return true;
  const qsizetype records = saved.size() / kAnalysisRecordSize;
  for (qsizetype kept : {qsizetype(1), records / 2, records - 1})
    if (kept > 0 && FrameOf(saved.left(kept * kAnalysisRecordSize)) != AnalysisFileFrame::Cut) return false;
  QByteArray changed = saved;
  for (int code = 0; code < 256; ++code) {
    if (code == kAnalysisFileHead) continue;
    changed[0] = static_cast<char>(code);
    if (FrameOf(changed) != AnalysisFileFrame::HeadCodeChanged) return false;
  }
  return FrameOf(saved) == AnalysisFileFrame::Whole &&
         FrameOf(saved + saved.right(kAnalysisRecordSize)) == AnalysisFileFrame::Overlong;
}

// The saved file with its head's code changed to a record's and one byte of its count or check changed
// besides: nothing checks the records, and the head reads as a first record. It is out of the order
// the program writes, and does not decode, unless the head alone decodes as a beat (one of value 0 in
// the record: its check was 0, or became 0), which a file without a head may begin with. `scratch` is
// an opened record's state, whose marks are cleared for each file.
bool HeadChangedInTwoBytesIsTold(const QByteArray& saved, AnalysisEngineState& scratch) {
  const auto skipped = [&scratch](const QByteArray& file) {
    std::fill(scratch.MarkStream.begin(), scratch.MarkStream.end(), 0);
    scratch.ClearRow(kRowArtefact);
    return DecodeAnalysisFile(file, scratch).skippedRecords;
  };
  if (saved.isEmpty()) return true;
  constexpr std::uint8_t kCodes[] = {kCodeNn,    kCodeVes,     kCodeSves, kCodePm,      kArtefactZone,
                                     kPrintMark, kChosenStrip, kVCouplet, kSTachycardia};
  for (std::uint8_t code : kCodes) {
    for (int at = 1; at < kAnalysisRecordSize; ++at) {
      QByteArray changed = saved;
      changed[0] = static_cast<char>(code);
      changed[at] = static_cast<char>(changed[at] ^ 1);
      const bool aBeatAlone = IsBeatCode(code) && skipped(changed.left(kAnalysisRecordSize)) == 0;
      if (skipped(changed) == 0 && !aBeatAlone) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zeph::fuzz::ChannelPair channels = zeph::fuzz::RegularBeats(kRecordSeconds);
  zeph::fuzz::FuzzInput input(data, size);
  RecordOptions options;
  options.pacemakerPatient = input.flag();
  options.rowWidth = options.densityColumns = 600;
  const int languageIndex = input.pick(2);
  const auto rest = input.rest();
  const QByteArray file(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));

  auto opened = std::make_unique<zeph::fuzz::EngineWithState>();
  if (!opened->engine.OpenFromBuffers(channels.first, channels.second, options).ok) std::abort();
  zeph::viewer::PrintSelectionTable selections{};
  zeph::fuzz::LoadAnalysis(opened->engine, file, selections);
  zeph::fuzz::ReviewAndPrint(opened->engine, selections, languageIndex);

  const QByteArray saved = zeph::fuzz::SaveAnalysis(opened->state, selections);
  if (zeph::fuzz::SavedAfterLoading(channels.first, channels.second, options, saved) != saved) std::abort();
  if (!HeadTellsCutsAdditionsAndChangedCodes(saved)) std::abort();
  if (!HeadChangedInTwoBytesIsTold(saved, opened->state)) std::abort();
  return 0;
}
