#pragma once
// The stress record file ".sts": the 683-byte header, the eight per-second trends of 4800 bytes each
// and the captured ECG bytes of channel 1, then as many of channel 2. Little-endian; texts are
// Windows-1251, NUL-terminated when shorter than their field.
#include "online/stress/StressRecord.h"

#include <QByteArray>
#include <QByteArrayView>

namespace zeph::online {

// Byte offsets of the header fields.
namespace sts_layout {
constexpr int kName = 0, kTextWidth = 50;
constexpr int kReviewer = 50;
constexpr int kBirthDate = 100;
constexpr int kTestDate = 108;
constexpr int kWeight = 116;
constexpr int kHeight = 120;
constexpr int kStageTable = 124;
constexpr int kFileName = 520;
constexpr int kSex = 570;
constexpr int kLoadTime = 571;
constexpr int kRecoveryTime = 575;
constexpr int kTotalTime = 579;
constexpr int kMaxHeartRate = 583;
constexpr int kMaxHeartRateSecond = 587;
constexpr int kMaxLoad = 591;
constexpr int kMaxSystolic = 595;
constexpr int kMaxSystolicSecond = 599;
constexpr int kMaxDiastolic = 603;
constexpr int kMaxDiastolicSecond = 607;
constexpr int kMinStLevel1 = 611;
constexpr int kMinStLevel1Second = 615;
constexpr int kVo2 = 619;
constexpr int kSampleCount = 623;
constexpr int kHeaderSize = 683;
constexpr int kTrendBytes = kTrendSeconds * 4;
constexpr int kTrendsSize = 8 * kTrendBytes;
constexpr int kCaptureStart = kHeaderSize + kTrendsSize;
}  // namespace sts_layout

// The size of a record holding `sampleCount` ECG bytes per channel.
qint64 stressRecordSize(qint64 sampleCount);

// The whole file of a record: its header (the sample count written as the captured count, at most
// the capture capacity), trends and captures.
QByteArray encodeStressRecord(const StressRecord& record);

enum class StressRecordProblem { None, TooShort, TooManySamples, WrongSize };

// Reads a whole record file into `record`, which is left as it was unless the file is complete:
// header, trends and exactly the captured bytes its header counts, at most the capture capacity.
StressRecordProblem decodeStressRecord(QByteArrayView bytes, StressRecord& record);

// The name as it goes into the header: the chosen file name without its blanks. Empty when its
// Windows-1251 bytes do not fit the 50-byte field.
QString stressFileNameField(const QString& chosenName);

}  // namespace zeph::online
