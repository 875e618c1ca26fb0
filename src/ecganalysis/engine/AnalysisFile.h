#pragma once
// The analysis file: the reviewer's work on a record (beat classes, artefact zones, print marks and
// chosen strips) as 7-byte little-endian records {uint8 code, int32 sample, uint16 value}, one file
// per study in Archive. Pauses, episodes, series and extreme markers are recomputed after loading.
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kAnalysisRecordSize = 7;

// "Name.dat" → "Name.spl"; a name without an extension gets ".spl" appended. Folders are dropped.
QString AnalysisFileName(const QString& studyFileName);

// The seconds of the chosen strip that starts at a beat, when the table of chosen strips holds it.
using StripSecondsLookup = std::function<std::optional<std::int32_t>(std::int32_t start)>;

// The file's bytes. A beat being picked (101) or found by the similarity search (134) is saved under
// its class, taken from `backup` or else from the class fill around it.
QByteArray EncodeAnalysisFile(MarkSpan marks, MarkSpan backup, const StripSecondsLookup& stripSeconds);

struct ChosenStrip {
  std::int32_t start = 0;
  std::int32_t seconds = 0;
};

struct DecodedAnalysis {
  std::vector<ChosenStrip> strips;  // in file order, to be entered into the table of chosen strips
  int skippedRecords = 0;           // records outside the record, unknown codes and a trailing fragment
};

// Applies the file to the mark stream (expected to hold zeros): beats with their class fills, then
// artefact zones (counted into the overview's artefact row), print marks and chosen-strip markers,
// which a close beat's fill would otherwise overwrite.
DecodedAnalysis DecodeAnalysisFile(const QByteArray& bytes, AnalysisEngineState& s);

// Why a study's analysis file cannot be taken as the record's analysis.
enum class AnalysisFileDamage {
  None,
  NotAFile,        // a folder, a device, or a link that leads to no file
  Unreadable,      // the system refused to read it (readError says why)
  Empty,           // this program never writes an empty analysis: the file was cut
  TooLarge,        // more records than the record has samples
  SkippedRecords,  // records that do not decode, or a cut last record
};

struct AnalysisFileRead {
  bool present = false;  // something stands under the file's name (a link to nothing included)
  AnalysisFileDamage damage = AnalysisFileDamage::None;
  QString readError;
  int records = 0;  // the file's records, a cut last one counted
  DecodedAnalysis decoded;
};

// Reads and decodes the study's analysis file into the mark stream (expected to hold zeros). Only a
// file with damage None is the record's analysis; after any other the mark stream and the artefact
// row may hold part of it and are to be cleared. A file that is not a regular one is never opened.
AnalysisFileRead ReadAnalysisFile(const QString& path, AnalysisEngineState& s);

// Writes the file atomically; false when it could not be written (the old file then stays).
bool WriteAnalysisFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace zeph::ecganalysis
