#pragma once
// The analysis file: the reviewer's work on a record (beat classes, artefact zones, print marks and
// chosen strips) as 7-byte little-endian records {uint8 code, int32 sample, uint16 value}, one file
// per study in Archive. Pauses, episodes, series and extreme markers are recomputed after loading.
// A head record before them counts them and checks their bytes, so that a file cut short at any
// record, or one with bytes added after its end, or whose head lost its code, is told; files written
// before the head have none.
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kAnalysisRecordSize = 7;
// The head record's code, which no record of a mark uses: {kAnalysisFileHead, number of records
// after it, CRC-16 (ISO 3309) of their bytes}.
inline constexpr std::uint8_t kAnalysisFileHead = 0xFA;

// "Name.dat" → "Name.spl"; a name without an extension gets ".spl" appended. Folders are dropped.
QString AnalysisFileName(const QString& studyFileName);

// The seconds of the chosen strip that starts at a beat, when the table of chosen strips holds it.
using StripSecondsLookup = std::function<std::optional<std::int32_t>(std::int32_t start)>;

// The file's bytes, head record first; none for a stream without a beat. A beat being picked (101) or
// found by the similarity search (134) is saved under its class, taken from `backup` or else from the
// class fill around it.
QByteArray EncodeAnalysisFile(MarkSpan marks, MarkSpan backup, const StripSecondsLookup& stripSeconds);

// The head record and the records it counts, as the file holds them.
QByteArray WithAnalysisFileHead(const QByteArray& records);

// How a file's records stand against its head record.
enum class AnalysisFileFrame {
  NoHead,    // written before the head record: read as it stands, with nothing to check it against
  Whole,     // the records the head counts, with the bytes it checks
  Cut,       // fewer bytes than the head counts: the file was cut short
  Overlong,  // more bytes than the head counts: something stands after the file's end
  Altered,   // as many bytes as the head counts, but not the ones it was written with
  // A first record of another code that counts and checks the records after it as a head does: the
  // head, its code byte changed. A file without a head whose first beat counts the records after it
  // and whose other bytes have the beat's value, 0, as their CRC-16 would be taken for one.
  HeadCodeChanged,
};

struct AnalysisFileRecords {
  AnalysisFileFrame frame = AnalysisFileFrame::NoHead;
  qsizetype start = 0;   // where the records after the head begin
  int records = 0;       // records after the head (all of a file without one), a cut last one counted
  int wholeRecords = 0;  // of them those not cut
  int written = 0;       // records the head counts
};

// Finds the head record, when the file has one (or one whose code was changed), and checks the records
// after it against it.
AnalysisFileRecords CheckAnalysisFileRecords(const QByteArray& bytes);

struct ChosenStrip {
  std::int32_t start = 0;
  std::int32_t seconds = 0;
};

struct DecodedAnalysis {
  std::vector<ChosenStrip> strips;  // in file order, to be entered into the table of chosen strips
  // Records outside the record, unknown codes, records out of the order the program writes them in
  // (beats by their samples with value 0, each followed by its own records at their places), beats
  // nearer to one of their class than kMinBeatDistance or within W of one of another class, and a
  // trailing fragment.
  int skippedRecords = 0;
  AnalysisFileRecords file;         // the head's check of the records
};

// Applies the records after the head (all of a file without one, however the check ends) to the mark
// stream (expected to hold zeros): beats with their class fills, then artefact zones (counted into the
// overview's artefact row), print marks and chosen-strip markers, which a close beat's fill would
// otherwise overwrite. A beat nearer than kMinBeatDistance to one of its class loaded before it is
// skipped: the program never writes two so near (its class fills keep them W apart), and the events
// recounted after loading would write over one. A beat within W of a beat of another class loaded
// before it is skipped too: its class fill would cover that beat's code. A fill never brings a
// covered beat back.
DecodedAnalysis DecodeAnalysisFile(const QByteArray& bytes, AnalysisEngineState& s);

// Why a study's analysis file cannot be taken as the record's analysis.
enum class AnalysisFileDamage {
  None,
  NotAFile,        // a folder, a device, or a link that leads to no file
  Unreadable,      // the system refused to read it (readError says why)
  Empty,           // this program never writes an empty analysis: the file was cut
  TooLarge,        // more records than the record has samples
  SkippedRecords,  // records that do not decode, or a cut last record
  Cut,             // fewer records than its head counts
  Overlong,        // bytes after the records its head counts
  Altered,         // records that are not those its head checks
  HeadCodeChanged, // a head whose code byte was changed
};

struct AnalysisFileRead {
  bool present = false;  // something stands under the file's name (a link to nothing included)
  AnalysisFileDamage damage = AnalysisFileDamage::None;
  QString readError;
  int records = 0;  // the file's records after its head, a cut last one counted
  DecodedAnalysis decoded;
};

// Reads and decodes the study's analysis file into the mark stream (expected to hold zeros). Only a
// file with damage None is the record's analysis; after any other the mark stream and the artefact
// row may hold part of it and are to be cleared. A file that is not a regular one is never opened.
AnalysisFileRead ReadAnalysisFile(const QString& path, AnalysisEngineState& s);

// Writes the file atomically; false when it could not be written (the old file then stays), with the
// reason in `error` when given.
bool WriteAnalysisFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace zeph::ecganalysis
