// A study file in data as "Extract Data File" takes it: split into the two ECG channel files (and
// rewritten in converted form on its first extraction), its header's patient published and entered
// in the register's row, the channel rate read back, the channel files checked as the graphic
// windows check them; and a second extraction of the converted study, which must give the same
// channel files. A study converted here, damaged afterwards (byte 149 cleared, and a byte added or
// cut, byte 150 changed, cut to half, its first channel's day and month zeroed, 4 KB zeroed from 150,
// FF over the mark), must never be taken for a card: it is refused and left as it is. A conversion keeps
// the study as it was beside it.
#include "FuzzSupport.h"
#include "recorder/core/StudyExtraction.h"
#include "recorder/formats/ChannelHeader.h"
#include "shell/core/PatientRegister.h"
#include "viewer/core/ChannelFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>

using namespace zeph::recorder;

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ChannelFiles {
  QByteArray first, second;
  bool operator==(const ChannelFiles&) const = default;
};

ChannelFiles channelFiles(const QDir& watch) {
  return {contents(watch.filePath(kFirstEcgChannelFile)), contents(watch.filePath(kSecondEcgChannelFile))};
}

void publish(const SplitResult& result, const ChannelFiles& files) {
  decodeStudyHeader(result.header);
  studyPatientId(result.header);
  zeph::shell::PatientRecordFromStudyHeader(result.header, "STUDY.dat", "04/03/14");
  if (files.first.size() >= 5) channelSampleRate(static_cast<std::uint8_t>(files.first[channel_header::kRateCode]));
  for (const QByteArray& file : {files.first, files.second}) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    zeph::viewer::ChannelFileProblem({bytes, std::size_t(file.size())}, kEcgChannelHeaderSize);
  }
}

bool write(const QString& path, const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  return zeph::fuzz::WriteScratchFile(path, {data, std::size_t(bytes.size())});
}

// `bytes` with `count` bytes from `at` (as far as it holds them) set to `value`.
QByteArray filled(QByteArray bytes, qsizetype at, qsizetype count, char value) {
  return bytes.replace(at, std::min(count, bytes.size() - at), QByteArray(std::min(count, bytes.size() - at), value));
}

// The study converted by `request`, damaged: refused before the study file or the channel files of
// `watch` change; while its first channel's header stands, as a converted study with byte 149 cleared.
void expectDamagedCopiesRefused(const SplitRequest& request, const QDir& watch, const ChannelFiles& files) {
  QByteArray cleared = contents(request.studyPath);
  cleared[study_header::kConverted] = 0;
  QByteArray otherMark = cleared;
  otherMark[kImageMarkOffset] = 7;
  const qsizetype half = std::max<qsizetype>(kConvertedHeaderSize + kEcgChannelHeaderSize, cleared.size() / 2);
  const struct {
    QByteArray bytes;
    bool firstChannelStands;
  } damages[] = {{cleared, true},
                 {cleared + 'z', true},
                 {cleared.chopped(1), true},
                 {otherMark, true},
                 {cleared.left(half), true},
                 {filled(cleared, kConvertedHeaderSize + channel_header::kDay, 2, '\0'), false},
                 {filled(cleared, kImageMarkOffset, 4096, '\0'), false},
                 {filled(cleared, kImageMarkOffset, kConvertedHeaderSize - kImageMarkOffset, '\xFF'), true}};
  for (const auto& damaged : damages) {
    if (!write(request.studyPath, damaged.bytes)) std::abort();
    const SplitResult result = splitEcgStudy(request);
    const bool asConverted = result.fault.problem == StudyFormProblem::ConvertedFlagCleared;
    if (result.status == SplitStatus::Done || (damaged.firstChannelStands && !asConverted) ||
        contents(request.studyPath) != damaged.bytes || !(channelFiles(watch) == files))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QDir folder(zeph::fuzz::ScratchFolder());
  folder.mkpath("data/watch");
  const QString study = folder.filePath("data/STUDY.dat");
  const QDir watch(folder.filePath("data/watch"));
  // The card images the conversions of earlier inputs kept beside the study.
  for (const QString& kept : QDir(folder.filePath("data")).entryList({"STUDY.dat.card*"}, QDir::Files))
    QFile::remove(folder.filePath("data/" + kept));
  if (!zeph::fuzz::WriteScratchFile(study, {data, size})) std::abort();

  const SplitRequest request{study, watch.path(), QDate(2014, 3, 4)};
  const SplitResult result = splitEcgStudy(request, [](double) {});
  if (result.status != SplitStatus::Done) return 0;
  if (result.convertedNow &&
      contents(result.keptImage) != QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))
    std::abort();
  const ChannelFiles files = channelFiles(watch);
  publish(result, files);

  const SplitResult again = splitEcgStudy(request);
  if (again.status != SplitStatus::Done || again.form != StudyForm::Converted || !(channelFiles(watch) == files)) std::abort();
  if (result.convertedNow) expectDamagedCopiesRefused(request, watch, files);
  return 0;
}
