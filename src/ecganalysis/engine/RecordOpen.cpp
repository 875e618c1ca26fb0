#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/RecordClock.h"

#include "platform/core/LargePages.h"
#include "platform/core/PlatformLanguage.h"
#include "platform/core/WholeFile.h"
#include "recorder/formats/ChannelHeader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace zeph::ecganalysis {

namespace {

constexpr const char* kDefaultRowNames[kEventRowCount] = {
    "RR analyse",   "Artefact",     "Pause",         "Bradycardia", "Tachycardia",  "SVES",
    "S Couplet",    "S Triplet",    "S Tachycardia", "S Bigeminy",  "S Trigeminy",  "S Quadgeminy",
    "VES",          "V Couplet",    "V Triplet",     "V Tachycardia", "V Bigeminy", "V Trigeminy",
    "V Quadgeminy", "R on T",       "Founded"};

// Why a record is not analysed, in the interface language.
std::string RefusalText(const char* bulgarian, const char* english) {
  return platform::platformText(bulgarian, english).toStdString();
}

std::string ChannelMissing(int channel, const char* name) {
  return platform::platformText("Файлът на канал %1 (%2) липсва или не може да бъде прочетен.",
                                "The channel %1 file (%2) is missing or cannot be read.")
      .arg(channel)
      .arg(QString::fromLatin1(name))
      .toStdString();
}

// Why the channel file at `path` is too long to be read (longer than the longest study at its rate),
// or nothing; checked before its samples are read.
std::optional<std::string> LongerThanLongestStudy(const std::string& path, const char* name) {
  std::ifstream in(path, std::ios::binary);
  char header[2] = {};
  if (!in.read(header, 2)) return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const auto rateCode = static_cast<std::uint8_t>(header[recorder::channel_header::kRateCode]);
  const std::int64_t largest = recorder::largestChannelFileSize(rateCode, recorder::kEcgChannelHeaderSize);
  if (error || size <= static_cast<std::uintmax_t>(largest)) return std::nullopt;
  return platform::platformText("Файлът %1 е %2 байта: по-дълъг от най-дългото изследване (%3 часа, до %4 байта). "
                                "Анализът не се изпълнява.",
                                "The file %1 is %2 bytes: longer than the longest study (%3 hours, up to %4 bytes). "
                                "The record is not analysed.")
      .arg(QString::fromLatin1(name))
      .arg(size)
      .arg(recorder::kLongestStudyHours)
      .arg(largest)
      .toStdString();
}

}  // namespace

OpenResult AnalysisEngine::OpenFromFolder(const std::string& watchFolder, const RecordOptions& options) {
  const std::string folder = watchFolder.empty() || watchFolder.back() == '/' ? watchFolder : watchFolder + "/";
  for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
    if (auto tooLong = LongerThanLongestStudy(folder + name, name)) {
      s_ = AnalysisEngineState{};
      return {false, *tooLong};
    }
  }
  auto ch1 = platform::readWholeFile(folder + "ECG11.dat");
  if (!ch1) {
    s_ = AnalysisEngineState{};
    return {false, ChannelMissing(1, "ECG11.dat")};
  }
  auto ch2 = platform::readWholeFile(folder + "ECG21.dat");
  if (!ch2) {
    s_ = AnalysisEngineState{};
    return {false, ChannelMissing(2, "ECG21.dat")};
  }
  return OpenFromBuffers(std::move(*ch1), std::move(*ch2), options);
}

OpenResult AnalysisEngine::OpenFromBuffers(std::vector<std::uint8_t> channel1, std::vector<std::uint8_t> channel2,
                                           const RecordOptions& options) {
  // Every open starts from nothing: the marks and buffers of the previous record are gone.
  s_ = AnalysisEngineState{};
  if (channel1.size() < static_cast<std::size_t>(kMinimumRecordSamples))
    return {false, RefusalText("Файлът на канал 1 (ECG11.dat) няма пълен заглавен блок: анализът не се изпълнява.",
                               "The channel 1 file (ECG11.dat) has no whole header: the record is not analysed.")};
  if (channel1.size() > static_cast<std::size_t>(INT32_MAX / 2))
    return {false, RefusalText("Записът е твърде дълъг за анализ.", "The record is too long to be analysed.")};

  const auto n = static_cast<std::int32_t>(channel1.size());
  s_.N = n;
  s_.PacemakerPatient = options.pacemakerPatient;
  s_.BeatHalfWindow = options.pacemakerPatient ? 25 : 17;
  s_.SveLimit = options.sveLimit;
  s_.Channel1 = std::move(channel1);
  s_.Channel2 = std::move(channel2);
  // A shorter second channel reads as zero beyond its end; a longer one is read only up to N bytes.
  s_.Channel2.resize(n);

  const std::size_t un = static_cast<std::size_t>(n);
  // The working buffers are new and empty here (the state was reset above): sized from empty they
  // read as zero without being written.
  for (auto* buffer : {&s_.Ch1Band, &s_.Ch1Baseline, &s_.Ch2Baseline, &s_.Ch1SlopeEnergy, &s_.Ch2SlopeEnergy,
                       &s_.Ch1RiseEnergy, &s_.Ch2RiseEnergy, &s_.FilterScratch})
    buffer->resize(un);
  s_.ScratchBuffer.resize(un);
  s_.Ch2Band.assign(s_.Channel2.begin(), s_.Channel2.end());
  for (auto* marks : {&s_.MarkStream, &s_.BackupMarkStream}) {
    marks->reserve(un);
    platform::AdviseLargePages(marks->data(), un);
    marks->assign(un, 0);
  }

  s_.DensityColumns = std::max(1, options.densityColumns);
  for (auto& row : s_.RowDensity) row.assign(static_cast<std::size_t>(s_.DensityColumns), 0);
  for (int r = 0; r < kEventRowCount; ++r) s_.EventRowName[r] = kDefaultRowNames[r];
  s_.OverviewWidth = std::max(1, options.rowWidth);
  s_.SamplesPerRowPixel = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(n / s_.OverviewWidth));
  s_.Rhythm.SizeTrend(options.rowWidth);
  s_.Rhythm.TachycardiaLimit = options.tachycardiaLimit;
  s_.Rhythm.BradycardiaLimit = options.bradycardiaLimit;
  s_.Rhythm.PauseThreshold = options.pauseThreshold;

  // Clock, night band and record duration.
  s_.RecordStartHour = s_.Channel1[zeph::recorder::channel_header::kHour];
  s_.RecordStartMinute = s_.Channel1[zeph::recorder::channel_header::kMinute];
  const NightSpan night = NightSpanOf({s_.RecordStartHour, s_.RecordStartMinute}, n);
  s_.NightStartSample = night.start;
  s_.NightEndSample = night.end;
  // The record's length in whole hours and minutes on its clock, as the report's duration reads it.
  const std::int64_t minutes = n / ClockSampleOf(60);
  s_.RecordHoursForReport = static_cast<std::uint8_t>(std::min<std::int64_t>(minutes / 60, 255));
  s_.RecordMinutes = static_cast<std::uint8_t>(minutes % 60);
  s_.TimeBarHours = s_.RecordHoursForReport == 0 ? 1 : s_.RecordHoursForReport;
  s_.SearchEndSample = n - 2 * 2 * s_.W();
  s_.RecordLoaded = true;
  return {true, {}};
}

}  // namespace zeph::ecganalysis
