#include "ecganalysis/engine/AnalysisFile.h"

#include "ecganalysis/engine/MarkRecords.h"
#include "platform/core/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <limits>

namespace zeph::ecganalysis {
namespace {

// The record's fields: the code at 0, then these. AppendRecord and RecordAt alone use them.
constexpr int kSampleAt = 1;
constexpr int kValueAt = 5;

struct FileRecord {
  std::uint8_t code = 0;
  std::int64_t position = 0;
  std::uint16_t value = 0;
};

void AppendRecord(QByteArray& out, std::uint8_t code, std::int64_t position, std::uint16_t value) {
  char record[kAnalysisRecordSize];
  record[0] = static_cast<char>(code);
  qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(position), record + kSampleAt);
  qToLittleEndian<std::uint16_t>(value, record + kValueAt);
  out.append(record, kAnalysisRecordSize);
}

FileRecord RecordAt(const QByteArray& bytes, qsizetype offset) {
  const char* record = bytes.constData() + offset;
  return {static_cast<std::uint8_t>(record[0]), qFromLittleEndian<std::int32_t>(record + kSampleAt),
          qFromLittleEndian<std::uint16_t>(record + kValueAt)};
}

int WholeRecordsIn(qint64 bytes) { return static_cast<int>(std::min<qint64>(bytes / kAnalysisRecordSize, INT_MAX)); }

// Records in `bytes` bytes, a cut last one counted.
int RecordsIn(qint64 bytes) { return WholeRecordsIn(bytes + kAnalysisRecordSize - 1); }

std::uint16_t RecordsCheck(QByteArrayView records) { return qChecksum(records, Qt::ChecksumIso3309); }

AnalysisFileFrame FrameAgainstHead(QByteArrayView records, const FileRecord& head) {
  if (head.position < 1) return AnalysisFileFrame::Altered;  // no analysis without a beat is written
  const qint64 counted = head.position * kAnalysisRecordSize;
  if (records.size() < counted) return AnalysisFileFrame::Cut;
  if (records.size() > counted) return AnalysisFileFrame::Overlong;
  return RecordsCheck(records) == head.value ? AnalysisFileFrame::Whole : AnalysisFileFrame::Altered;
}

std::uint8_t BeatOfClass(std::uint8_t classBits) {
  switch (classBits) {
    case kFillNn: return kCodeNn;
    case kFillVes: return kCodeVes;
    case kFillSves: return kCodeSves;
    case kFillPm: return kCodePm;
    default: return 0;
  }
}

// The class of a beat that is picked or found: its code in the backup copy, else its class fill.
std::uint8_t SavedBeatCode(MarkSpan marks, MarkSpan backup, std::int64_t p) {
  const std::uint8_t b = marks[p];
  if (IsBeatCode(b)) return b;
  if (b != kCodePicked && b != kCodeFound) return 0;
  if (Inside(backup, p) && IsBeatCode(backup[p])) return backup[p];
  for (std::int64_t neighbour : {p + 2, p - 1}) {
    if (Inside(marks, neighbour) && marks[neighbour] < 0xC0) {
      if (const std::uint8_t code = BeatOfClass(ClassBits(marks[neighbour]))) return code;
    }
  }
  return 0;
}

// What the head's check tells comes first: a cut also leaves a fragment of a record behind.
AnalysisFileDamage DamageOf(const QByteArray& bytes, const DecodedAnalysis& decoded) {
  if (bytes.isEmpty()) return AnalysisFileDamage::Empty;
  switch (decoded.file.frame) {
    case AnalysisFileFrame::Cut: return AnalysisFileDamage::Cut;
    case AnalysisFileFrame::Overlong: return AnalysisFileDamage::Overlong;
    case AnalysisFileFrame::Altered: return AnalysisFileDamage::Altered;
    case AnalysisFileFrame::HeadCodeChanged: return AnalysisFileDamage::HeadCodeChanged;
    case AnalysisFileFrame::NoHead:
    case AnalysisFileFrame::Whole: break;
  }
  return decoded.skippedRecords > 0 ? AnalysisFileDamage::SkippedRecords : AnalysisFileDamage::None;
}

// A loaded beat's class fill over a byte of its window. It covers no beat's code: one of its class
// stays a beat, and one of another class can stand only on the window's first sample (a beat W samples
// before it, which the window wrote after this one: CoversABeatOfAnotherClass). Nor does it make a beat
// where there is none.
std::uint8_t FilledOver(std::uint8_t covered, std::uint8_t code) { return IsBeatCode(covered) ? covered : ClassBits(code); }

// A beat of `code` loaded before, nearer to `p` than kMinBeatDistance: the class fill of a beat at p
// keeps it, and the marks recounted after loading would write over one of the two.
bool SameBeatTooClose(MarkSpan marks, std::int64_t p, std::uint8_t code) {
  const std::int64_t from = std::max<std::int64_t>(0, p - kMinBeatDistance + 1);
  const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(marks.size()), p + kMinBeatDistance);
  for (std::int64_t v = from; v < to; ++v)
    if (v != p && marks[v] == code) return true;
  return false;
}

// A beat of another class loaded before, nearer to p than W: the class fill of one of two such beats
// covers the other's code, so the program never leaves both in memory. A beat exactly W before p it can
// leave (a beat placed on the strip W samples before one of another class): both load.
bool CoversABeatOfAnotherClass(MarkSpan marks, std::int64_t p, int w, std::uint8_t code) {
  for (std::int64_t v = p - w + 1; v < p + w; ++v)
    if (IsBeatCode(marks[v]) && marks[v] != code) return true;
  return false;
}

bool IsSavedAfterBeat(std::uint8_t b) { return b == kCodeVes || b == kCodeSves || IsVesSeriesCode(b) || IsSvesSeriesCode(b); }

// Where a record of a beat stands from the beat's R; nullopt for a code the program writes no such
// record under.
std::optional<int> OffsetFromItsBeat(std::uint8_t code) {
  if (IsVesSeriesCode(code) || IsSvesSeriesCode(code)) return kSeriesOffset;
  switch (code) {
    case kArtefactZone: return kBradycardiaOffset;
    case kPrintMark: return kPrintMarkOffset;
    case kChosenStrip: return 0;
    default: return std::nullopt;
  }
}

// The order the program writes a file's records in: the beats by their samples, each with value 0,
// and after each beat its own records at their places (the byte after it, value 0, at R + 1; the zone
// at R + 9; the print mark at R + 13; the strip at R). A VES or SVES one sample after a beat is written
// both as that beat's byte after it and as a beat with records of its own, so a record may belong to
// the beat one sample before the last one. A record out of this order was not written by the program:
// a head whose code byte became a record's and whose count or check changed besides is read as the
// first record, and stands out of it as a beat whose value is the check (unless that is 0 and the beat
// comes before the next one) or as a beat's record with no beat before it.
class WrittenOrder {
 public:
  // Whether the record stands where the program writes it; a beat that does is the one the records
  // after it belong to.
  bool Takes(const FileRecord& record) {
    if (IsBeatCode(record.code)) {
      if (record.value != 0 || record.position < last_) return false;
      if (record.position != last_) {
        beforeLast_ = last_;
        last_ = record.position;
      }
      return true;
    }
    const std::optional<int> offset = OffsetFromItsBeat(record.code);
    if (!offset || (*offset == kSeriesOffset && record.value != 0)) return false;
    const std::int64_t beat = record.position - *offset;
    return beat == last_ || (beat == beforeLast_ && last_ == beforeLast_ + 1);
  }

 private:
  // Below every sample a record holds (an int32).
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
  std::int64_t last_ = kNone, beforeLast_ = kNone;
};

}  // namespace

QString AnalysisFileName(const QString& studyFileName) {
  const QFileInfo info(studyFileName);
  const QString name = info.fileName();
  const int dot = name.lastIndexOf('.');
  return (dot > 0 ? name.left(dot) : name) + QStringLiteral(".spl");
}

QByteArray WithAnalysisFileHead(const QByteArray& records) {
  QByteArray out;
  AppendRecord(out, kAnalysisFileHead, records.size() / kAnalysisRecordSize, RecordsCheck(records));
  return out + records;
}

AnalysisFileRecords CheckAnalysisFileRecords(const QByteArray& bytes) {
  AnalysisFileRecords result;
  result.records = RecordsIn(bytes.size());
  result.wholeRecords = WholeRecordsIn(bytes.size());
  if (bytes.size() < kAnalysisRecordSize) return result;
  const FileRecord head = RecordAt(bytes, 0);
  const QByteArrayView records = QByteArrayView(bytes).sliced(kAnalysisRecordSize);
  AnalysisFileFrame frame = FrameAgainstHead(records, head);
  if (head.code != kAnalysisFileHead) {
    // A file without a head, unless its first record counts and checks the rest as only a head does.
    if (frame != AnalysisFileFrame::Whole) return result;
    frame = AnalysisFileFrame::HeadCodeChanged;
  }
  result.start = kAnalysisRecordSize;
  result.records = RecordsIn(records.size());
  result.wholeRecords = WholeRecordsIn(records.size());
  result.written = static_cast<int>(head.position);
  result.frame = frame;
  return result;
}

QByteArray EncodeAnalysisFile(MarkSpan marks, MarkSpan backup, const StripSecondsLookup& stripSeconds) {
  QByteArray out;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  for (std::int64_t p = 0; p < n; ++p) {
    const std::uint8_t code = SavedBeatCode(marks, backup, p);
    if (code == 0) continue;
    AppendRecord(out, code, p, 0);
    if (Inside(marks, p + 1) && IsSavedAfterBeat(marks[p + 1])) AppendRecord(out, marks[p + 1], p + 1, 0);
    if (Inside(marks, p + kBradycardiaOffset) && marks[p + kBradycardiaOffset] == kArtefactZone)
      AppendRecord(out, kArtefactZone, p + kBradycardiaOffset, ReadMarkRecord(marks, p + kBradycardiaOffset).value);
    if (Inside(marks, p + kPrintMarkOffset) && marks[p + kPrintMarkOffset] == kPrintMark) {
      AppendRecord(out, kPrintMark, p + kPrintMarkOffset, ReadMarkRecord(marks, p + kPrintMarkOffset).value);
      if (Inside(marks, p + kChosenStripOffset) && marks[p + kChosenStripOffset] == kChosenStrip) {
        const std::int32_t seconds = stripSeconds(static_cast<std::int32_t>(p)).value_or(0);
        AppendRecord(out, kChosenStrip, p, static_cast<std::uint16_t>(seconds & 0xFFFF));
      }
    }
  }
  return out.isEmpty() ? out : WithAnalysisFileHead(out);
}

DecodedAnalysis DecodeAnalysisFile(const QByteArray& bytes, AnalysisEngineState& s) {
  DecodedAnalysis result;
  result.file = CheckAnalysisFileRecords(bytes);
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const qsizetype start = result.file.start;
  const qsizetype whole = bytes.size() - (bytes.size() - start) % kAnalysisRecordSize;
  if (whole != bytes.size()) ++result.skippedRecords;
  // A record out of the order the program writes them in counts as outside the record.
  const auto records = [&](auto apply) {
    WrittenOrder order;
    for (qsizetype offset = start; offset < whole; offset += kAnalysisRecordSize) {
      const FileRecord record = RecordAt(bytes, offset);
      const bool written = order.Takes(record);
      const bool inside = record.position - w >= 0 && record.position + w <= n;
      apply(record.code, record.position, record.value, written && inside);
    }
  };
  // The beats' class fills go first: a fill reaches W samples to both sides, over the zone, print
  // mark and strip marker of a close beat before it, which the window wrote after both beats. A beat
  // nearer to one of its class than the program ever writes two, or whose fill would cover a beat of
  // another class, does not decode.
  records([&](std::uint8_t code, std::int64_t position, std::uint16_t, bool inside) {
    if (!IsBeatCode(code) || !inside) return;
    if (SameBeatTooClose(marks, position, code) || CoversABeatOfAnotherClass(marks, position, w, code)) {
      ++result.skippedRecords;
      return;
    }
    for (std::int64_t v = position - w; v < position + w; ++v) marks[v] = FilledOver(marks[v], code);
    marks[position] = code;
  });
  records([&](std::uint8_t code, std::int64_t position, std::uint16_t value, bool inside) {
    if (IsBeatCode(code) && inside) return;
    if (code == kArtefactZone && inside && position + 4 <= n) {
      s.CountInRow(kRowArtefact, position);
      WriteMarkRecord(marks, position, kArtefactZone, value);
    } else if (code == kPrintMark && inside && position + 4 <= n) {
      WriteMarkRecord(marks, position, kPrintMark, value);
    } else if (code == kChosenStrip && inside && position + kChosenStripOffset >= 0) {
      marks[position + kChosenStripOffset] = kChosenStrip;
      result.strips.push_back({static_cast<std::int32_t>(position), value});
    } else if (!(inside && IsSavedAfterBeat(code))) {
      ++result.skippedRecords;
    }
  });
  return result;
}

AnalysisFileRead ReadAnalysisFile(const QString& path, AnalysisEngineState& s) {
  AnalysisFileRead read;
  const QFileInfo info(path);
  read.present = info.exists() || info.isSymLink();
  if (!read.present) return read;
  if (!info.isFile()) {
    read.damage = AnalysisFileDamage::NotAFile;
    return read;
  }
  const qint64 size = info.size();
  read.records = RecordsIn(size);
  if (size == 0) {
    read.damage = AnalysisFileDamage::Empty;
    return read;
  }
  if (size / kAnalysisRecordSize > static_cast<qint64>(s.MarkStream.size())) {
    read.damage = AnalysisFileDamage::TooLarge;
    return read;
  }
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    read.damage = AnalysisFileDamage::Unreadable;
    read.readError = file.errorString();
    return read;
  }
  read.decoded = DecodeAnalysisFile(bytes, s);
  read.records = read.decoded.file.records;
  read.damage = DamageOf(bytes, read.decoded);
  return read;
}

bool WriteAnalysisFile(const QString& path, const QByteArray& bytes, QString* error) {
  return zeph::platform::writeFileAtomically(path, bytes, error);
}

}  // namespace zeph::ecganalysis
