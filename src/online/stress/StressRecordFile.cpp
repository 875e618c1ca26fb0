/*
 * Converts a StressRecord to and from the bytes of an .sts file. Small helpers read and write
 * little-endian ints, floats and doubles, and fixed-width Windows-1251 texts, at the header
 * offsets of sts_layout. eachTrend fixes the order of the eight trends, so that encoding and
 * decoding put each trend at the same offset. decodeStressRecord checks the file's size against
 * its own sample count before it changes the record; encodeStressRecord writes the clamped capture
 * count in place of the header's sampleCount.
 */
#include "online/stress/StressRecordFile.h"

#include "platform/core/Cp1251.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace zeph::online {

namespace layout = sts_layout;

namespace {

// Writes into a buffer that is already sized and performs no bounds check, so every offset must
// lie inside `bytes`.
void putInt(QByteArray& bytes, int offset, std::int32_t value) {
  qToLittleEndian<std::int32_t>(value, bytes.data() + offset);
}

// A float goes through the int path as its IEEE bit pattern, so its bytes are ordered like an
// int's.
void putFloat(QByteArray& bytes, int offset, float value) { putInt(bytes, offset, std::bit_cast<std::int32_t>(value)); }

void putDouble(QByteArray& bytes, int offset, double value) {
  qToLittleEndian<std::uint64_t>(std::bit_cast<std::uint64_t>(value), bytes.data() + offset);
}

// The text is cut to 50 encoded bytes. A shorter text leaves the rest of the field as the
// zero-filled buffer had it, which supplies the NUL; a text of exactly 50 bytes has no NUL.
void putText(QByteArray& bytes, int offset, const QString& text) {
  const QByteArray encoded = zeph::platform::toCp1251(text).left(layout::kTextWidth);
  std::memcpy(bytes.data() + offset, encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

std::int32_t getInt(QByteArrayView bytes, qsizetype offset) {
  return qFromLittleEndian<std::int32_t>(bytes.data() + offset);
}

float getFloat(QByteArrayView bytes, qsizetype offset) { return std::bit_cast<float>(getInt(bytes, offset)); }

double getDouble(QByteArrayView bytes, int offset) {
  return std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(bytes.data() + offset));
}

// A text field up to its first NUL, never past its 50 bytes.
QString getText(QByteArrayView bytes, int offset) {
  // sliced needs offset+50 within `bytes`; decodeStressRecord guarantees this by requiring at
  // least kCaptureStart bytes.
  QByteArrayView field = bytes.sliced(offset, layout::kTextWidth);
  const qsizetype end = field.indexOf('\0');
  return zeph::platform::fromCp1251(end < 0 ? field : field.first(end));
}

template <class T>
void putTrend(QByteArray& bytes, int offset, const std::array<T, kTrendSeconds>& trend) {
  for (int i = 0; i < kTrendSeconds; ++i) {
    // if constexpr picks the float or int writer at compile time. Each second takes 4 bytes, so
    // 1200 seconds fill 4800 bytes.
    if constexpr (std::is_same_v<T, float>) putFloat(bytes, offset + 4 * i, trend[static_cast<std::size_t>(i)]);
    else putInt(bytes, offset + 4 * i, trend[static_cast<std::size_t>(i)]);
  }
}

template <class T>
void getTrend(QByteArrayView bytes, int offset, std::array<T, kTrendSeconds>& trend) {
  for (int i = 0; i < kTrendSeconds; ++i) {
    // The mirror of putTrend, with the same choice of reader at compile time.
    if constexpr (std::is_same_v<T, float>) trend[static_cast<std::size_t>(i)] = getFloat(bytes, offset + 4 * i);
    else trend[static_cast<std::size_t>(i)] = getInt(bytes, offset + 4 * i);
  }
}

// The trends in their order in the file, each applied to `visit(offset, trend)`.
template <class Trends, class Visit>
void eachTrend(Trends& t, Visit&& visit) {
  // The first trend follows the 683-byte header: HrTrend starts at 5483, StSlope2Trend at 34283,
  // and the captures begin at 39083.
  int offset = layout::kHeaderSize;
  auto next = [&](auto& trend) {
    visit(offset, trend);
    offset += layout::kTrendBytes;
  };
  next(t.LoadTrend);
  next(t.HrTrend);
  next(t.SysTrend);
  next(t.DiaTrend);
  next(t.StLevel1Trend);
  next(t.StLevel2Trend);
  next(t.StSlope1Trend);
  next(t.StSlope2Trend);
}

// The sample count is passed in separately so that the header's own sampleCount is not what gets
// written. Bytes 627..682 are never written and stay zero.
void encodeHeader(QByteArray& bytes, const StressRecordHeader& h, std::int32_t sampleCount) {
  putText(bytes, layout::kName, h.patientName);
  putText(bytes, layout::kReviewer, h.reviewer);
  putDouble(bytes, layout::kBirthDate, h.birthDate);
  putDouble(bytes, layout::kTestDate, h.testDate);
  putInt(bytes, layout::kWeight, h.weight);
  putInt(bytes, layout::kHeight, h.height);
  // 99 cells of 4 bytes fill bytes 124..519, which ends just before kFileName at 520.
  for (int i = 0; i < kStageTableSize; ++i) putInt(bytes, layout::kStageTable + 4 * i, h.stages.cells[static_cast<std::size_t>(i)]);
  putText(bytes, layout::kFileName, h.fileName);
  // Sex takes a single byte, so the ints that follow it sit at odd offsets; the qToLittleEndian
  // pointer overload writes to unaligned memory.
  bytes[layout::kSex] = h.sex;
  putInt(bytes, layout::kLoadTime, h.loadTimeMs);
  putInt(bytes, layout::kRecoveryTime, h.recoveryTimeMs);
  putInt(bytes, layout::kTotalTime, h.totalTimeMs);
  putInt(bytes, layout::kMaxHeartRate, h.maxHeartRate);
  putInt(bytes, layout::kMaxHeartRateSecond, h.maxHeartRateSecond);
  putInt(bytes, layout::kMaxLoad, h.maxLoad);
  putInt(bytes, layout::kMaxSystolic, h.maxSystolic);
  putInt(bytes, layout::kMaxSystolicSecond, h.maxSystolicSecond);
  putInt(bytes, layout::kMaxDiastolic, h.maxDiastolic);
  putInt(bytes, layout::kMaxDiastolicSecond, h.maxDiastolicSecond);
  putFloat(bytes, layout::kMinStLevel1, h.minStLevel1);
  putFloat(bytes, layout::kMinStLevel1Second, h.minStLevel1Second);
  putFloat(bytes, layout::kVo2, h.vo2);
  putInt(bytes, layout::kSampleCount, sampleCount);
}

// Relies on its caller having checked that `bytes` reaches past the header.
StressRecordHeader decodeHeader(QByteArrayView bytes) {
  StressRecordHeader h;
  h.patientName = getText(bytes, layout::kName);
  h.reviewer = getText(bytes, layout::kReviewer);
  h.birthDate = getDouble(bytes, layout::kBirthDate);
  h.testDate = getDouble(bytes, layout::kTestDate);
  h.weight = getInt(bytes, layout::kWeight);
  h.height = getInt(bytes, layout::kHeight);
  for (int i = 0; i < kStageTableSize; ++i) h.stages.cells[static_cast<std::size_t>(i)] = getInt(bytes, layout::kStageTable + 4 * i);
  h.fileName = getText(bytes, layout::kFileName);
  h.sex = bytes[layout::kSex];
  h.loadTimeMs = getInt(bytes, layout::kLoadTime);
  h.recoveryTimeMs = getInt(bytes, layout::kRecoveryTime);
  h.totalTimeMs = getInt(bytes, layout::kTotalTime);
  h.maxHeartRate = getInt(bytes, layout::kMaxHeartRate);
  h.maxHeartRateSecond = getInt(bytes, layout::kMaxHeartRateSecond);
  h.maxLoad = getInt(bytes, layout::kMaxLoad);
  h.maxSystolic = getInt(bytes, layout::kMaxSystolic);
  h.maxSystolicSecond = getInt(bytes, layout::kMaxSystolicSecond);
  h.maxDiastolic = getInt(bytes, layout::kMaxDiastolic);
  h.maxDiastolicSecond = getInt(bytes, layout::kMaxDiastolicSecond);
  h.minStLevel1 = getFloat(bytes, layout::kMinStLevel1);
  h.minStLevel1Second = getFloat(bytes, layout::kMinStLevel1Second);
  h.vo2 = getFloat(bytes, layout::kVo2);
  h.sampleCount = getInt(bytes, layout::kSampleCount);
  return h;
}

}  // namespace

// 1000 samples per channel give 39083 + 2000 = 41083 bytes.
qint64 stressRecordSize(qint64 sampleCount) { return layout::kCaptureStart + 2 * sampleCount; }

QByteArray encodeStressRecord(const StressRecord& record) {
  // The clamp keeps both memcpy calls inside the capture vectors, which hold kCaptureCapacity
  // bytes each.
  const std::int32_t count = std::clamp(record.captureCount, 0, kCaptureCapacity);
  QByteArray bytes(stressRecordSize(count), '\0');
  encodeHeader(bytes, record.header, count);
  eachTrend(record.trends, [&](int offset, const auto& trend) { putTrend(bytes, offset, trend); });
  std::memcpy(bytes.data() + layout::kCaptureStart, record.capture1.data(), static_cast<std::size_t>(count));
  // Channel 2 starts right after channel 1's `count` bytes, not after the full capacity.
  std::memcpy(bytes.data() + layout::kCaptureStart + count, record.capture2.data(), static_cast<std::size_t>(count));
  return bytes;
}

StressRecordProblem decodeStressRecord(QByteArrayView bytes, StressRecord& record) {
  // The size is checked first so that reading the sample count at offset 623 stays in range.
  if (bytes.size() < layout::kCaptureStart) return StressRecordProblem::TooShort;
  const std::int32_t count = getInt(bytes, layout::kSampleCount);
  if (count < 0 || count > kCaptureCapacity) return StressRecordProblem::TooManySamples;
  // The size must match exactly, so trailing or missing bytes are both rejected: a count of 1000
  // requires 41083 bytes.
  if (bytes.size() != stressRecordSize(count)) return StressRecordProblem::WrongSize;
  // The record is changed only after every check has passed.
  record.header = decodeHeader(bytes);
  eachTrend(record.trends, [&](int offset, auto& trend) { getTrend(bytes, offset, trend); });
  // Zeroes the capture bytes beyond `count` so that no samples of an earlier record remain past
  // it.
  record.clearCapture();
  std::memcpy(record.capture1.data(), bytes.data() + layout::kCaptureStart, static_cast<std::size_t>(count));
  std::memcpy(record.capture2.data(), bytes.data() + layout::kCaptureStart + count, static_cast<std::size_t>(count));
  record.captureCount = count;
  return StressRecordProblem::None;
}

QString stressFileNameField(const QString& chosenName) {
  // trimmed drops outer whitespace, and remove then deletes every space: " my test.sts " becomes
  // "mytest.sts". Tabs inside the name stay.
  QString name = chosenName.trimmed();
  name.remove(' ');
  // The limit is counted in encoded bytes, not in characters.
  if (name.isEmpty() || zeph::platform::toCp1251(name).size() > layout::kTextWidth) return {};
  return name;
}

}  // namespace zeph::online
