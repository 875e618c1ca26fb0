#include "recorder/core/StudyExtraction.h"

#include "platform/core/AtomicFile.h"
#include "recorder/formats/Bcd.h"
#include "recorder/formats/CardPatientHeader.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace zeph::recorder {
namespace {

using zeph::platform::AtomicFile;

constexpr qint64 kChunk = 1 << 20;  // bytes per read, even

QByteArray readAt(QFile& file, qint64 offset, qint64 length) {
  if (!file.seek(offset)) return {};
  return file.read(length);
}

bool writeAll(QIODevice& out, const char* data, qint64 size) { return out.write(data, size) == size; }

template <std::size_t N>
bool writeAll(QIODevice& out, const std::array<std::uint8_t, N>& bytes) {
  return writeAll(out, reinterpret_cast<const char*>(bytes.data()), N);
}

// Copies `length` bytes from `offset` of `in` to `out`.
bool copyRange(QFile& in, qint64 offset, qint64 length, QIODevice& out, const std::function<void(qint64)>& done) {
  if (!in.seek(offset)) return false;
  for (qint64 left = length; left > 0;) {
    const QByteArray bytes = in.read(std::min(left, kChunk));
    if (bytes.isEmpty() || !writeAll(out, bytes.constData(), bytes.size())) return false;
    left -= bytes.size();
    if (done) done(bytes.size());
  }
  return true;
}

// De-interleaves `pairs` sample pairs from `offset`: even bytes to `first`, odd bytes to `second`.
bool splitInterleaved(QFile& in, qint64 offset, qint64 pairs, QIODevice& first, QIODevice& second,
                      const std::function<void(qint64)>& done) {
  if (!in.seek(offset)) return false;
  std::vector<char> a(kChunk / 2), b(kChunk / 2);
  for (qint64 left = pairs; left > 0;) {
    const qint64 count = std::min(left, kChunk / 2);
    const QByteArray bytes = in.read(2 * count);
    if (bytes.size() != 2 * count) return false;
    for (qint64 i = 0; i < count; ++i) {
      a[i] = bytes[2 * i];
      b[i] = bytes[2 * i + 1];
    }
    if (!writeAll(first, a.data(), count) || !writeAll(second, b.data(), count)) return false;
    left -= count;
    if (done) done(2 * count);
  }
  return true;
}

EcgChannelHeader channelHeader(const SplitRequest& request, const std::array<std::uint8_t, kCardInfoBlockSize>& card) {
  EcgChannelHeader header;
  header.letter = 'E';
  header.rateCode = 0;
  header.day = static_cast<std::uint8_t>(request.extractionDate.day());
  header.month = static_cast<std::uint8_t>(request.extractionDate.month());
  header.hour = BcdToByte(card[card_patient_header::kStartHour]);
  header.minute = BcdToByte(card[card_patient_header::kStartMinute]);
  header.yearCode = channelYearCode(request.extractionDate.year());
  header.pacemaker = request.pacemakerFlag;
  return header;
}

// Both files or neither: an uncommitted file is discarded when it goes out of scope.
bool commitBoth(AtomicFile& first, AtomicFile& second) {
  if (!first.commit()) return false;
  if (second.commit()) return true;
  QFile::remove(first.fileName());
  return false;
}

// Writes the converted form of the study from its header and the two finished channel files.
bool rewriteConverted(const QString& studyPath, const StudyHeaderBytes& header, const QString& firstPath,
                      const QString& secondPath) {
  AtomicFile out(studyPath);
  QFile first(firstPath), second(secondPath);
  if (!out.open() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) {
    return false;
  }
  return writeAll(out, convertedStudyHeader(header)) && copyRange(first, 0, first.size(), out, {}) &&
         copyRange(second, 0, second.size(), out, {}) && out.commit();
}

}  // namespace

SplitResult splitEcgStudy(const SplitRequest& request, const std::function<void(double)>& progress) {
  SplitResult result;
  QFile study(request.studyPath);
  if (!study.open(QIODevice::ReadOnly)) return result;

  const QByteArray front = readAt(study, 0, kImageMarkOffset + kImageMarkSize);
  result.status = SplitStatus::TooShort;
  if (front.size() < kImageMarkOffset + kImageMarkSize) return result;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(front.constData());
  std::copy_n(bytes, kStudyHeaderSize, result.header.begin());
  result.imageKind = studyImageKind(bytes + kImageMarkOffset);
  result.form = detectStudyForm(bytes[study_header::kConverted], bytes + kImageMarkOffset);
  const qint64 size = study.size();
  if (size < minimumStudySize(result.form)) return result;

  const QDir watch(request.watchFolder);
  const QString firstPath = watch.filePath(kFirstEcgChannelFile);
  const QString secondPath = watch.filePath(kSecondEcgChannelFile);
  QFile::remove(firstPath);
  QFile::remove(secondPath);
  AtomicFile first(firstPath), second(secondPath);
  result.status = SplitStatus::Failed;
  if (!first.open() || !second.open()) return result;

  qint64 processed = 0;
  const qint64 total = std::max<qint64>(1, size - studySampleOffset(result.form));
  auto done = [&](qint64 n) {
    processed += n;
    if (progress) progress(static_cast<double>(processed) / total);
  };

  bool ok = true;
  if (result.form == StudyForm::Converted) {
    const qint64 half = (size - kConvertedHeaderSize) / 2;
    ok = copyRange(study, kConvertedHeaderSize, half, first, done) &&
         copyRange(study, kConvertedHeaderSize + half, half, second, done);
    result.samplesPerChannel = half - kEcgChannelHeaderSize;
  } else {
    const qint64 cardOffset = result.form == StudyForm::CardLayoutA ? kLayoutACardInfoOffset : kStudyHeaderSize;
    const QByteArray card = readAt(study, cardOffset, kCardInfoBlockSize);
    if (card.size() != kCardInfoBlockSize) return result;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(card.constData()), kCardInfoBlockSize, result.cardInfo.begin());
    EcgChannelHeader header = channelHeader(request, result.cardInfo);
    const auto firstHeader = encodeEcgChannelHeader(header);
    header.letter = 'C';
    const auto secondHeader = encodeEcgChannelHeader(header);
    const qint64 sampleOffset = studySampleOffset(result.form);
    result.samplesPerChannel = (size - sampleOffset) / 2;
    ok = writeAll(first, firstHeader) && writeAll(second, secondHeader) &&
         splitInterleaved(study, sampleOffset, result.samplesPerChannel, first, second, done);
  }
  if (!ok || !commitBoth(first, second)) return result;
  result.status = SplitStatus::Done;
  study.close();

  if (result.form != StudyForm::Converted) {
    result.convertedNow = rewriteConverted(request.studyPath, result.header, firstPath, secondPath);
    result.conversionFailed = !result.convertedNow;
  }
  return result;
}

}  // namespace zeph::recorder
