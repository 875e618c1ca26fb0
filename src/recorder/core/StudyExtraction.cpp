#include "recorder/core/StudyExtraction.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/KeepAside.h"
#include "platform/core/SystemErrorText.h"
#include "recorder/core/DownloadSector.h"
#include "recorder/formats/Bcd.h"
#include "recorder/formats/CardPatientHeader.h"
#include "recorder/formats/ChannelFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <tuple>
#include <utility>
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

// The channels carry the pacemaker mark of the study's own patient, so that the analysis treats the
// study as its patient page said, whenever and after whichever other page it is extracted.
EcgChannelHeader channelHeader(const SplitRequest& request, const StudyHeaderBytes& study,
                               const std::array<std::uint8_t, kCardInfoBlockSize>& card) {
  EcgChannelHeader header;
  header.letter = 'E';
  header.rateCode = 0;
  header.day = static_cast<std::uint8_t>(request.extractionDate.day());
  header.month = static_cast<std::uint8_t>(request.extractionDate.month());
  header.hour = BcdToByte(card[card_patient_header::kStartHour]);
  header.minute = BcdToByte(card[card_patient_header::kStartMinute]);
  header.yearCode = channelYearCode(request.extractionDate.year());
  const char pacemaker = static_cast<char>(study[study_header::kPacemaker]);
  header.pacemaker = pacemaker == 'Y' || pacemaker == 'N' ? pacemaker : 0;
  return header;
}

// "<path>: <reason>" of a file that could not be read or written.
QString failureOf(const QFileDevice& file) {
  // A read that ended before the file's end without an error of its own: the file changed meanwhile.
  return file.fileName() + ": " +
         (file.error() == QFileDevice::NoError ? platform::systemErrorText(EIO) : file.errorString());
}
QString failureOf(const AtomicFile& file) { return file.fileName() + ": " + file.errorString(); }

// Both files or neither: an uncommitted file is discarded when it goes out of scope. False with
// `failure` when either could not be put in place.
bool commitBoth(AtomicFile& first, AtomicFile& second, QString& failure) {
  if (!first.commit()) {
    failure = failureOf(first);
    return false;
  }
  if (second.commit()) return true;
  failure = failureOf(second);
  QFile::remove(first.fileName());
  return false;
}

// Writes the converted form of the study from its header and the two finished channel files; false
// with `failure` when it could not.
bool rewriteConverted(const QString& studyPath, const StudyHeaderBytes& header, const QString& firstPath,
                      const QString& secondPath, QString& failure) {
  AtomicFile out(studyPath);
  QFile first(firstPath), second(secondPath);
  if (!out.open()) {
    failure = failureOf(out);
    return false;
  }
  for (QFile* channel : {&first, &second}) {
    if (!channel->open(QIODevice::ReadOnly)) {
      failure = failureOf(*channel);
      return false;
    }
  }
  if (writeAll(out, convertedStudyHeader(header)) && copyRange(first, 0, first.size(), out, {}) &&
      copyRange(second, 0, second.size(), out, {}) && out.commit())
    return true;
  failure = failureOf(out);
  return false;
}

// The samples a channel of the study holds and the most the longest study holds at its rate.
std::pair<qint64, qint64> channelLength(QFile& study, StudyForm form, qint64 size) {
  if (form == StudyForm::Converted) {
    const QByteArray rate = readAt(study, kConvertedHeaderSize + channel_header::kRateCode, 1);
    const auto rateCode = static_cast<std::uint8_t>(rate.isEmpty() ? 0 : rate[0]);
    return {(size - kConvertedHeaderSize) / 2 - kEcgChannelHeaderSize, largestChannelFileSize(rateCode, 0)};
  }
  // A study not yet converted holds the recorder's samples at its full rate.
  return {(size - studySampleOffset(form)) / 2, largestChannelFileSize(0, 0)};
}

// Opens the study for reading; false with `failure` naming it and why when it cannot be.
bool openStudy(QFile& study, SplitResult& result) {
  if (study.open(QIODevice::ReadOnly)) return true;
  const int error = errno;
  // A folder under the study's name opens on this system; the file layer then refuses it without an
  // error number of its own.
  const bool folder = QFileInfo(study.fileName()).isDir();
  result.failure = study.fileName() + ": " + platform::systemErrorText(folder ? EISDIR : error);
  return false;
}

// The bytes of the study its form is told by.
StudyFormBytes readFormBytes(QFile& study, const QByteArray& front, StudyForm form) {
  StudyFormBytes bytes;
  bytes.size = study.size();
  bytes.front = front;
  bytes.firstChannelHeader = readAt(study, kConvertedHeaderSize, kEcgChannelHeaderSize);
  bytes.middle = readAt(study, middleSpanStart(bytes.size), kMiddleSpanSize);
  if (form != StudyForm::Converted) bytes.cardHeader = readAt(study, cardHeaderOffset(form), kCardPatientHeaderSize);
  return bytes;
}

// A download sector as the serial download keeps it: its used length as the command layer leaves it,
// and its checksum.
bool holdsSerialSector(const std::uint8_t* bytes) {
  std::array<std::uint8_t, kSectorSize> sector{};
  std::copy_n(bytes, kSectorSize, sector.begin());
  std::array<std::uint8_t, kSectorSize> normalised = sector;
  normaliseSectorLength(normalised);
  return normalised == sector && sectorChecksum(sector) == sector[3];
}

// A study in the serial form: the serial download's sectors follow the study header from byte 150. Of
// the first whole sectors (up to kSerialSectorsLooked) all but at most one are download sectors, so that
// a study cut short, grown by a few bytes or with one damaged sector is still told as one. A card image,
// whose bytes there are its header and samples, holds hardly one.
constexpr int kSerialSectorsLooked = 4;
bool holdsSerialSectors(QFile& study, qint64 size) {
  const qint64 sectors = std::min<qint64>((size - kStudyHeaderSize) / kSectorSize, kSerialSectorsLooked);
  if (sectors < 1) return false;
  const QByteArray bytes = readAt(study, kStudyHeaderSize, sectors * kSectorSize);
  if (bytes.size() != sectors * kSectorSize) return false;
  qint64 held = 0;
  for (qint64 at = 0; at < bytes.size(); at += kSectorSize)
    held += holdsSerialSector(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at) ? 1 : 0;
  return held >= 1 && held >= sectors - 1;
}

// Where a study not converted departs from its form: its study header, the serial form, or a card
// patient header whose fields do not hold for its layout.
StudyFormFault unconvertedStudyFault(QFile& study, const StudyHeaderBytes& header, const StudyFormBytes& bytes) {
  if (const StudyFormFault blank = unconvertedFormFault(header); blank.problem != StudyFormProblem::None) return blank;
  if (holdsSerialSectors(study, bytes.size)) return {StudyFormProblem::SerialForm, kStudyHeaderSize, {}};
  return cardImageFault(bytes);
}

// The checks of checkEcgStudy on the open study.
SplitResult inspectStudy(QFile& study) {
  SplitResult result;
  const QByteArray front = readAt(study, 0, kConvertedHeaderSize);
  result.status = SplitStatus::TooShort;
  if (front.size() < kImageMarkOffset + kImageMarkSize) return result;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(front.constData());
  std::copy_n(bytes, kStudyHeaderSize, result.header.begin());
  result.imageKind = studyImageKind(bytes + kImageMarkOffset);
  result.form = detectStudyForm(bytes[study_header::kConverted], bytes + kImageMarkOffset);
  const StudyFormBytes formBytes = readFormBytes(study, front, result.form);
  // A file that is no study is refused before anything in data/watch or the file itself changes.
  result.status = SplitStatus::NotAStudy;
  result.fault = convertedFlagClearedFault(formBytes);
  if (result.fault.problem != StudyFormProblem::None) return result;
  result.status = SplitStatus::TooShort;
  if (formBytes.size < minimumStudySize(result.form)) return result;
  result.fault = result.form == StudyForm::Converted ? convertedFormFault(result.header, formBytes)
                                                     : unconvertedStudyFault(study, result.header, formBytes);
  result.status = SplitStatus::NotAStudy;
  if (result.fault.problem != StudyFormProblem::None) return result;
  std::tie(result.samplesPerChannel, result.largestSamplesPerChannel) =
      channelLength(study, result.form, formBytes.size);
  const bool tooLong = result.samplesPerChannel > result.largestSamplesPerChannel;
  result.status = tooLong ? SplitStatus::TooLong : SplitStatus::Accepted;
  return result;
}

qint64 inWholeBlocks(qint64 bytes, qint64 block) { return block > 0 ? (bytes + block - 1) / block * block : bytes; }

// NoRoom where the study's disk cannot hold what the conversion writes there, each file in whole blocks
// of the disk: the study as it was, kept beside it, the converted study until it takes the study's
// place, and the channel files where `watchFolder` lies on the same disk. A disk the program cannot
// write to is not looked at: the conversion writes nothing there and is told as failed.
void checkRoomForConversion(const QString& studyPath, const QString& watchFolder, SplitResult& result) {
  const QFileInfo study(studyPath);
  const QStorageInfo disk(study.absolutePath());
  if (!disk.isValid() || disk.isReadOnly() || !QFileInfo(study.absolutePath()).isWritable()) return;
  const qint64 block = disk.blockSize();
  const qint64 channel = kEcgChannelHeaderSize + result.samplesPerChannel;
  result.roomNeeded = inWholeBlocks(study.size(), block) + inWholeBlocks(kConvertedHeaderSize + 2 * channel, block);
  if (QStorageInfo(watchFolder).rootPath() == disk.rootPath()) result.roomNeeded += 2 * inWholeBlocks(channel, block);
  result.roomFree = disk.bytesAvailable();
  if (result.roomNeeded > result.roomFree) result.status = SplitStatus::NoRoom;
}

// The checks of checkEcgStudy on the open study.
SplitResult checkStudy(QFile& study, const QString& watchFolder) {
  SplitResult result = inspectStudy(study);
  if (result.status == SplitStatus::Accepted && result.form != StudyForm::Converted)
    checkRoomForConversion(study.fileName(), watchFolder, result);
  return result;
}

// Keeps the study file as it was beside it, then rewrites it in converted form from its header and the
// two finished channel files. A failure leaves the study and its folder as they were.
void convert(const QString& studyPath, const QString& firstPath, const QString& secondPath, SplitResult& result) {
  result.keptImage = platform::copyAside(studyPath, kKeptCardImageSuffix, &result.failure);
  result.convertedNow =
      !result.keptImage.isEmpty() && rewriteConverted(studyPath, result.header, firstPath, secondPath, result.failure);
  result.conversionFailed = !result.convertedNow;
  if (result.conversionFailed && !result.keptImage.isEmpty()) QFile::remove(std::exchange(result.keptImage, {}));
}

}  // namespace

SplitResult checkEcgStudy(const QString& studyPath, const QString& watchFolder) {
  QFile study(studyPath);
  SplitResult result;
  return openStudy(study, result) ? checkStudy(study, watchFolder) : result;
}

SplitResult splitEcgStudy(const SplitRequest& request, const std::function<void(double)>& progress) {
  QFile study(request.studyPath);
  SplitResult result;
  if (!openStudy(study, result)) return result;
  result = checkStudy(study, request.watchFolder);
  if (result.status != SplitStatus::Accepted) return result;
  const qint64 size = study.size();

  const QDir watch(request.watchFolder);
  const QString firstPath = watch.filePath(kFirstEcgChannelFile);
  const QString secondPath = watch.filePath(kSecondEcgChannelFile);
  // The new study's channels replace every channel of the study before it, not only its ECG: a channel
  // left behind would be shown, analysed and printed as the new patient's.
  removeChannelFiles(request.watchFolder);
  AtomicFile first(firstPath), second(secondPath);
  result.status = SplitStatus::Failed;
  for (AtomicFile* channel : {&first, &second}) {
    if (!channel->open()) {
      result.failure = failureOf(*channel);
      return result;
    }
  }

  qint64 processed = 0;
  const qint64 total = std::max<qint64>(1, size - studySampleOffset(result.form));
  auto done = [&](qint64 n) {
    processed += n;
    if (progress) progress(static_cast<double>(processed) / total);
  };

  bool ok = true;
  if (result.form == StudyForm::Converted) {
    const qint64 secondOffset = convertedSecondChannelOffset(size), half = secondOffset - kConvertedHeaderSize;
    ok = copyRange(study, kConvertedHeaderSize, half, first, done) && copyRange(study, secondOffset, half, second, done);
  } else {
    const qint64 cardOffset = result.form == StudyForm::CardLayoutA ? kLayoutACardInfoOffset : kStudyHeaderSize;
    const QByteArray card = readAt(study, cardOffset, kCardInfoBlockSize);
    if (card.size() != kCardInfoBlockSize) {
      result.failure = failureOf(study);
      return result;
    }
    std::copy_n(reinterpret_cast<const std::uint8_t*>(card.constData()), kCardInfoBlockSize, result.cardInfo.begin());
    EcgChannelHeader header = channelHeader(request, result.header, result.cardInfo);
    const auto firstHeader = encodeEcgChannelHeader(header);
    header.letter = 'C';
    const auto secondHeader = encodeEcgChannelHeader(header);
    ok = writeAll(first, firstHeader) && writeAll(second, secondHeader) &&
         splitInterleaved(study, studySampleOffset(result.form), result.samplesPerChannel, first, second, done);
  }
  if (!ok) {
    // A channel file's own failure names its reason; otherwise the study could not be read.
    result.failure = first.failed() ? failureOf(first) : second.failed() ? failureOf(second) : failureOf(study);
    return result;
  }
  if (!commitBoth(first, second, result.failure)) return result;
  result.status = SplitStatus::Done;
  study.close();

  if (result.form != StudyForm::Converted) convert(request.studyPath, firstPath, secondPath, result);
  return result;
}

}  // namespace zeph::recorder
