#include "ecganalysis/engine/AnalysisFile.h"

#include "ecganalysis/engine/MarkRecords.h"
#include "platform/core/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <climits>

namespace zeph::ecganalysis {
namespace {

void AppendRecord(QByteArray& out, std::uint8_t code, std::int64_t position, std::uint16_t value) {
  char record[kAnalysisRecordSize];
  record[0] = static_cast<char>(code);
  qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(position), record + 1);
  qToLittleEndian<std::uint16_t>(value, record + 5);
  out.append(record, kAnalysisRecordSize);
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

bool IsSavedAfterBeat(std::uint8_t b) { return b == kCodeVes || b == kCodeSves || IsVesSeriesCode(b) || IsSvesSeriesCode(b); }

}  // namespace

QString AnalysisFileName(const QString& studyFileName) {
  const QFileInfo info(studyFileName);
  const QString name = info.fileName();
  const int dot = name.lastIndexOf('.');
  return (dot > 0 ? name.left(dot) : name) + QStringLiteral(".spl");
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
  return out;
}

DecodedAnalysis DecodeAnalysisFile(const QByteArray& bytes, AnalysisEngineState& s) {
  DecodedAnalysis result;
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const qsizetype whole = bytes.size() - bytes.size() % kAnalysisRecordSize;
  if (whole != bytes.size()) ++result.skippedRecords;
  const auto records = [&](auto apply) {
    for (qsizetype offset = 0; offset < whole; offset += kAnalysisRecordSize) {
      const char* record = bytes.constData() + offset;
      const std::int64_t position = qFromLittleEndian<std::int32_t>(record + 1);
      apply(static_cast<std::uint8_t>(record[0]), position, qFromLittleEndian<std::uint16_t>(record + 5),
            position - w >= 0 && position + w <= n);
    }
  };
  // The beats' class fills go first: a fill reaches W samples to both sides, over the zone, print
  // mark and strip marker of a close beat before it, which the window wrote after both beats.
  records([&](std::uint8_t code, std::int64_t position, std::uint16_t, bool inside) {
    if (!IsBeatCode(code) || !inside) return;
    for (std::int64_t v = position - w; v < position + w; ++v)
      marks[v] = static_cast<std::uint8_t>((marks[v] & 0x1F) | ClassBits(code));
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
  read.records = static_cast<int>(std::min<qint64>((size + kAnalysisRecordSize - 1) / kAnalysisRecordSize, INT_MAX));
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
  read.records = static_cast<int>((bytes.size() + kAnalysisRecordSize - 1) / kAnalysisRecordSize);
  read.decoded = DecodeAnalysisFile(bytes, s);
  if (bytes.isEmpty()) read.damage = AnalysisFileDamage::Empty;
  else if (read.decoded.skippedRecords > 0) read.damage = AnalysisFileDamage::SkippedRecords;
  return read;
}

bool WriteAnalysisFile(const QString& path, const QByteArray& bytes, QString* error) {
  return zeph::platform::writeFileAtomically(path, bytes, error);
}

}  // namespace zeph::ecganalysis
