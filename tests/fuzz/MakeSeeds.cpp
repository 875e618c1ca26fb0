// fuzz-seeds FOLDER: writes the seed corpora of the fuzz targets into FOLDER/<target>/, made from
// the project's own generators and its test data (the first minutes of MIT-BIH record 100). Each
// seed starts with the choices its target takes from the front of an input.
#include "AnalysedRecord.h"
#include "FuzzSupport.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/report/ReportTexts.h"
#include "online/stress/StageConfig.h"
#include "online/stress/StressRecordFile.h"
#include "platform/core/ToneWav.h"
#include "recorder/core/DownloadSector.h"
#include "recorder/core/OnLineFrame.h"
#include "recorder/core/RecordDirectory.h"
#include "recorder/formats/Bcd.h"
#include "recorder/formats/CardImage.h"
#include "recorder/formats/CardPatientHeader.h"
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyForm.h"
#include "shell/core/SettingsFile.h"
#include "synthetic-study/SyntheticStudy.h"
#include "usage/CommandLine.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace synthetic = zeph::synthetic;

// The output folder, set in main from the one argument before any seed is written; seed paths are
// relative to it.
QDir root;

// Writes one seed as FOLDER/target/name, making the target folder first. Any failed write stops
// the whole run with exit status 1.
void seed(const char* target, const char* name, const Bytes& bytes) {
  root.mkpath(target);
  if (!zeph::fuzz::WriteScratchFile(root.filePath(QString("%1/%2").arg(target, name)), bytes)) {
    std::fprintf(stderr, "fuzz-seeds: cannot write %s/%s\n", target, name);
    std::exit(1);
  }
}

// Takes the left side by value and appends the right, so a + b + c builds one growing vector from
// left to right.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes bytesOf(const QByteArray& a) { return Bytes(a.begin(), a.end()); }
// The separator that FuzzInput::part splits on, placed between the files of a multi-file seed.
Bytes partMark() { return Bytes(zeph::fuzz::kPartMark.begin(), zeph::fuzz::kPartMark.end()); }

// Test data is read from the source tree; a missing file stops the run with exit status 1.
Bytes readTestData(const char* name) {
  QFile file(QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "fuzz-seeds: cannot read test data %s\n", name);
    std::exit(1);
  }
  return bytesOf(file.readAll());
}

// The channel file's header and its first `seconds` of samples.
Bytes firstSeconds(const Bytes& channel, int seconds) {
  // At 128 bytes a second, 20 seconds keep the header and 2560 sample bytes; a shorter file is
  // kept whole.
  const std::size_t length = std::min(channel.size(), std::size_t(zeph::recorder::kEcgChannelHeaderSize + seconds * 128));
  return Bytes(channel.begin(), channel.begin() + std::ptrdiff_t(length));
}

// A study of the given length (360 s gives 0.1 hours) with four scripted events, two dips and a
// blood-pressure schedule. It is shared by the apnoea and channel-view seeds.
synthetic::Study shortStudy(int seconds) {
  synthetic::StudyScript script;
  script.hours = seconds / 3600.0;
  script.events = {{synthetic::Scripted::Central, 40, 15, 0},
                   {synthetic::Scripted::Obstructive, 100, 20, 0},
                   {synthetic::Scripted::Mixed, 170, 8, 8},
                   {synthetic::Scripted::Hypopnoea, 230, 25, 0}};
  script.dips = {{60, 30, 85}, {200, 40, 80}};
  script.bp = synthetic::BpSchedule(script.start, script.hours, 1);
  return synthetic::MakeStudy(script);
}

void bloodPressure() {
  const synthetic::StudyStart start{7, 5, 22, 30};
  // The two front bytes are the language index and the small-screen flag. {1, 0} is language 1 on
  // the large screen and {0, 1} is language 0 on the small one; header-only has an empty schedule.
  seed("bp_file", "day", Bytes{1, 0} + synthetic::BpFile(synthetic::BpSchedule(start, 24, 30), start));
  seed("bp_file", "night-small-screen", Bytes{0, 1} + synthetic::BpFile(synthetic::BpSchedule(start, 8, 20), start, 5));
  seed("bp_file", "header-only", Bytes{1, 0} + synthetic::BpFile({}, start));
}

void apnoea(const synthetic::Study& study) {
  // The prefix is the language, the screen flag and each threshold less one. {1, 0, 9, 9} gives
  // thresholds 10 and 10, and {0, 1, 40, 60} gives 41 and 61. Airflow, effort and SO2 follow,
  // parted by the mark.
  seed("apnoea_channels", "six-minutes",
       Bytes{1, 0, 9, 9} + study.airflow + partMark() + study.effort + partMark() + study.so2);
  seed("apnoea_channels", "bulgarian-high-thresholds",
       Bytes{0, 1, 40, 60} + study.airflow + partMark() + study.effort + partMark() + study.so2);
}

void channels(const Bytes& ecg1, const synthetic::Study& study) {
  // The seven front bytes are the kind flag, the speed index, the rate index and four scroll
  // positions. {0, 1, 2, 0, 64, 128, 255} is kind 2, speed index 1, rate index 2 and positions 0
  // to 255.
  seed("channel_view", "ecg-25mm", Bytes{0, 1, 2, 0, 64, 128, 255} + firstSeconds(ecg1, 20));
  seed("channel_view", "so2-multichannel", Bytes{1, 4, 1, 10, 0, 200, 90} + study.so2);
  seed("channel_view", "airflow-multichannel", Bytes{1, 0, 3, 255, 128, 1, 30} + study.airflow);
  seed("rpeak_navigator", "one-minute", Bytes{1, 3} + firstSeconds(ecg1, 60));
  seed("rpeak_navigator", "five-minutes", Bytes{0, 3} + firstSeconds(ecg1, 300));
}

void ecgAnalysis(const Bytes& ecg1, const Bytes& ecg2) {
  // The three front bytes are the pacemaker flag, the SVE limit offset and the language. {0, 15,
  // 1} gives limit 65 and language 1; {1, 5, 0} gives a paced patient with limit 55.
  seed("ecg_analysis", "mitdb100-two-minutes", Bytes{0, 15, 1} + firstSeconds(ecg1, 120) + partMark() + firstSeconds(ecg2, 120));
  const zeph::fuzz::ChannelPair regular = zeph::fuzz::RegularBeats(90);
  seed("ecg_analysis", "paced-regular-beats", Bytes{1, 5, 0} + regular.first + partMark() + regular.second);
}

// Builds one analysis record: the code at byte 0, the position little-endian in bytes 1 to 4 and
// the value in bytes 5 and 6, with the rest zero. Position 1003 gives EB 03 00 00, and -5 gives FB
// FF FF FF.
Bytes record(std::uint8_t code, std::int32_t position, std::uint16_t value) {
  Bytes r(zeph::ecganalysis::kAnalysisRecordSize);
  r[0] = code;
  for (int i = 0; i < 4; ++i) r[std::size_t(1 + i)] = std::uint8_t(std::uint32_t(position) >> (8 * i));
  r[5] = std::uint8_t(value);
  r[6] = std::uint8_t(value >> 8);
  return r;
}

// The analysis of the record the target loads files onto, with a zone, print marks and chosen strips.
void analysisFile() {
  using namespace zeph::ecganalysis;
  const zeph::fuzz::ChannelPair channels = zeph::fuzz::RegularBeats(150);
  zeph::fuzz::EngineWithState analysed;
  RecordOptions options;
  options.rowWidth = options.densityColumns = 600;
  analysed.engine.OpenFromBuffers(channels.first, channels.second, options);
  analysed.engine.RunAnalysis();
  zeph::viewer::PrintSelectionTable selections{};
  const QByteArray saved = zeph::fuzz::SaveAnalysis(analysed.state, selections);
  const Bytes analysis = bytesOf(saved.mid(kAnalysisRecordSize));  // the records after the head
  seed("analysis_file", "analysed", Bytes{0, 1} + bytesOf(saved));
  seed("analysis_file", "analysed-without-head", Bytes{0, 1} + analysis);
  Bytes headCodeChanged = bytesOf(saved);
  // Only the first byte changes: the head's code is replaced by kCodeVes, a code the work records
  // below also use.
  headCodeChanged[0] = kCodeVes;
  seed("analysis_file", "analysed-head-code-changed", Bytes{1, 0} + headCodeChanged);
  // Integer division keeps about half the file as a multiple of 7 bytes: 150 bytes give 150 / 14 *
  // 7 = 70.
  seed("analysis_file", "cut-at-a-record", Bytes{1, 0} + bytesOf(saved.left(saved.size() / 14 * 7)));
  const Bytes work = record(kCodeVes, 1003, 0) + record(kArtefactZone, 5009, 400) + record(kPrintMark, 1013, 1) +
                     record(kChosenStrip, 1003, 10) + record(kCodeNn, 9000, 0) + record(kPrintMark, 9013, 3) +
                     record(kChosenStrip, 9000, 20);
  const Bytes reviewed = analysis + work;
  const QByteArray reviewedRecords(reinterpret_cast<const char*>(reviewed.data()), qsizetype(reviewed.size()));
  // The same records with a head put back in front by WithAnalysisFileHead.
  seed("analysis_file", "reviewed", Bytes{0, 0} + bytesOf(WithAnalysisFileHead(reviewedRecords)));
  seed("analysis_file", "reviewed-without-head", Bytes{0, 0} + reviewed);
  // A negative position, the unknown code 99, and a three-byte tail shorter than any record built
  // by record().
  const Bytes odd = record(kCodeNn, -5, 0) + record(kCodeSves, 19200, 0) + record(99, 500, 7) + Bytes{kCodeNn, 1, 2};
  // Only the work and odd records, with no analysis and no head.
  seed("analysis_file", "outside-and-unknown", Bytes{1, 1} + work + odd);
}

void smallFiles() {
  // The grid target writes the whole input as the file, so these seeds are the file bytes alone:
  // three levels, one level, and five.
  seed("grid_settings", "levels", Bytes{96, 32, 0});
  seed("grid_settings", "one-level", Bytes{200});
  seed("grid_settings", "longer", Bytes{10, 20, 30, 40, 50});

  // Cyrillic texts with a line break and one empty field. The cut seed keeps its first half, and
  // the last seed gives a number where a text is due.
  const QByteArray texts = zeph::ecganalysis::EncodeReportTexts(
      {QString::fromUtf8("Д-р Иванова"), QString::fromUtf8("Синусов ритъм.\nЧести VES."), "", "I49.3"});
  seed("report_texts", "texts", bytesOf(texts));
  seed("report_texts", "cut", bytesOf(texts.left(texts.size() / 2)));
  seed("report_texts", "a-text-not-a-string", bytesOf(R"({"reviewer": 7, "conclusion": "", "anamnesis": "", "diagnosis": ""})"));

  // The Bulgarian seed below changes only the language and the clinic on this same object.
  zeph::shell::Settings settings;
  settings.LanguageName = "English";
  settings.PatientCounter = 17;
  settings.EventLimits.TachycardiaLimit.value = 120;
  settings.EventLimits.BradycardiaLimit.value = 50;
  settings.EventLimits.PauseLimit.value = 2.5f;
  settings.EventLimits.SveLimit.value = 65;
  settings.EventLimits.SvtLimit.value = 140;
  settings.EventLimits.StLevelLimit.value = 0.1f;
  settings.ComPortSetting = "COM1:";
  settings.ComSpeedSetting = "115200,n,8,1";
  settings.ClinicName = "Clinic";
  settings.SmcPath = "/media/card";
  settings.ReviewedBy = "Dr. Reviewer";
  settings.AlarmLimits.SysMax.value = 160;
  settings.AlarmLimits.HRMax.value = 150;
  settings.AlarmLimits.SO2Min.value = 90;
  seed("settings_file", "english", bytesOf(zeph::shell::formatSettings(settings)));
  settings.LanguageName = "Bulgarian";
  settings.ClinicName = QString::fromUtf8("Клиника Свети Георги");
  QByteArray lf = zeph::shell::formatSettings(settings);
  // CRLF line ends become LF, and lines the format never writes are appended: a signed exponent, a
  // lone minus, an unknown line and an 80-character line.
  lf.replace("\r\n", "\n");
  seed("settings_file", "bulgarian-lf", bytesOf(lf + "Pause=+1e3\nSVE=-\nunknown line\n" + QByteArray(80, 'x') + "\n"));

  using zeph::online::StageConfig;
  // Each seed is one front byte followed by an encoded stage configuration, ranging from the
  // defaults ({}) to values the seed name calls out of range.
  seed("stage_config", "defaults-velo", Bytes{0} + bytesOf(zeph::online::encodeStageConfig({})));
  seed("stage_config", "every-stage-step", Bytes{1} + bytesOf(zeph::online::encodeStageConfig({5, 15, {1, 1, 1, 1, 1, 1}})));
  seed("stage_config", "short-test-no-recovery", Bytes{0} + bytesOf(zeph::online::encodeStageConfig({1, 5, {0, 1, 0, 7, 0, 0}})));
  seed("stage_config", "minutes-out-of-range", Bytes{1} + bytesOf(zeph::online::encodeStageConfig({9, 30, {1, 0, 1, 0, 0, 1}})));

  seed("wav_file", "tone", bytesOf(zeph::platform::toneWav({{440, 40}, {0, 10}, {880, 20}})));
}

void stressRecord(const Bytes& ecg1, const Bytes& ecg2) {
  using namespace zeph::online;
  // The header gets a six-row stage table rising row by row, and the trends get 720 one-second
  // values, twelve minutes. The totals are then computed from both.
  auto record = std::make_unique<StressRecord>();
  StressRecordHeader& h = record->header;
  h.patientName = QString::fromUtf8("Иван Петров");
  h.reviewer = "Dr. Reviewer";
  h.birthDate = dayNumber(1950, 2, 1);
  h.testDate = dayNumber(2014, 3, 4);
  h.weight = 80;
  h.height = 180;
  h.sex = '1';
  h.fileName = "IvanPetrov.sts";
  h.vo2 = 2.4f;
  for (int row = 0; row < 6; ++row) {
    h.stages.at(stage_table::kDuration, row) = 120000;
    h.stages.at(stage_table::kLoad, row) = 50 * row;
    h.stages.at(stage_table::kHeartRate, row) = 80 + 15 * row;
    h.stages.at(stage_table::kSystolic, row) = 130 + 10 * row;
    h.stages.at(stage_table::kDiastolic, row) = 80 + 2 * row;
    h.stages.setStLevel(stage_table::kStLevel1, row, -0.1f * row);
  }
  SecondTrends& t = record->trends;
  t.clear();
  for (int s = 0; s < 720; ++s) {
    // The load steps up by 50 every 120 samples: samples 0 to 119 give 0, 120 to 239 give 50, and
    // so on up to 250 for the last block.
    t.LoadTrend[std::size_t(s)] = 50 * (s / 120);
    t.HrTrend[std::size_t(s)] = 80 + s / 10;
    t.SysTrend[std::size_t(s)] = 130 + s / 20;
    t.DiaTrend[std::size_t(s)] = 80;
    t.StLevel1Trend[std::size_t(s)] = -0.001f * s;
    t.StSlope1Trend[std::size_t(s)] = 0.5f;
  }
  computeStressTotals(h, t, 0);
  // From byte 8, up to 30 * 128 = 3840 sample pairs are captured, taking the same index of each
  // channel together.
  for (std::size_t i = 8; i < 8 + 30 * 128 && i < ecg1.size(); ++i) record->captureSample(ecg1[i], ecg2[i]);
  seed("stress_record", "velo-twelve-minutes", Bytes{3} + bytesOf(encodeStressRecord(*record)));
  record->clearCapture();
  seed("stress_record", "no-capture", Bytes{200} + bytesOf(encodeStressRecord(*record)));
}

// Four seconds of live frames carrying the ECG of record 100.
Bytes liveFrames(const Bytes& ecg1, const Bytes& ecg2, zeph::recorder::FrameFormat format) {
  Bytes stream;
  // Up to 4 * 128 = 512 frames are built from byte 8. The third channel, 128 + 40·sin(i / 100),
  // stays between 88 and 168; both pulse waves, 128 + 50·sin(i / 20), stay between 78 and 178.
  for (std::size_t i = 8; i < 8 + 4 * 128 && i < ecg1.size(); ++i) {
    zeph::recorder::OnLineFrameFields f;
    f.ecg1 = ecg1[i];
    f.ecg2OrAirflow = ecg2[i];
    f.ecg3OrEffort = std::uint8_t(128 + 40 * std::sin(double(i) / 100));
    f.spo2 = 97;
    f.pulseRed = f.pulseInfrared = std::uint8_t(128 + 50 * std::sin(double(i) / 20));
    f.systolic = 135;
    f.diastolic = 85;
    f.meanPressure = 100;
    const auto frame = zeph::recorder::encodeOnLineFrame(f, format);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

void onlineFrames(const Bytes& ecg1, const Bytes& ecg2) {
  using zeph::recorder::FrameFormat;
  // model, graphic count, digital count, graphic letters (E C D B A S W P), digital letters
  // (O N R K L J Y), monitor mode, filter, two ECG channels, sample period.
  seed("online_frames", "ecg-recorder", Bytes{0, 3, 3, 0, 1, 2, 1, 4, 1, 0, 1, 1, 2} + liveFrames(ecg1, ecg2, FrameFormat::Ecg));
  seed("online_frames", "multichannel-recorder",
       Bytes{1, 6, 4, 0, 4, 3, 5, 6, 7, 0, 2, 3, 5, 0, 0, 0, 1} + liveFrames(ecg1, ecg2, FrameFormat::MultiChannel));
  seed("online_frames", "monitor-mode-with-noise",
       Bytes{2, 1, 1, 0, 0, 1, 1, 0, 0} + Bytes(40, 0x55) + liveFrames(ecg1, ecg2, FrameFormat::Ecg));
}

// Little-endian, low byte first, so 0x1234 is written as 34 12.
void putLe16(Bytes& b, std::size_t at, int value) {
  b[at] = std::uint8_t(value);
  b[at + 1] = std::uint8_t(value >> 8);
}

void cards() {
  using namespace zeph::recorder;
  CardPatient patient;
  patient.startTimeSet = true;
  patient.startHour = 9;
  patient.startMinute = 45;
  patient.name = QString::fromUtf8("Иван Петров");
  patient.pacemaker = 'N';
  patient.sex = '1';
  patient.weight = "80";
  patient.height = "180";
  patient.birthDate = "01/02/50";

  // Block size plus 600 bytes of 0x80, with the first sector zeroed, the patient header encoded at
  // the start, and the block count set to 1.
  Bytes b(kCardBlockSize + 600, 0x80);  // layout B: the patient header and directory in the first sector
  std::fill(b.begin(), b.begin() + 512, 0);
  encodeCardPatientHeader(patient, b.data());
  putLe16(b, card_patient_header::kBlockCount, 1);
  seed("card_file", "layout-b-one-block", b);
  // The same buffer is reused with block count 3 and 2 bad blocks, in a card no longer than
  // before.
  putLe16(b, card_patient_header::kBlockCount, 3);
  putLe16(b, card_patient_header::kBadBlockCount, 2);
  seed("card_file", "layout-b-bad-blocks-cut-short", b);

  // Bytes 0 to 15 hold 0 to 15. Bytes 16 to 23 are the field the card target copies into each
  // directory candidate; here bytes 16 and 17 hold 01 00 and bytes 20 and 21 hold 00 00.
  Bytes a(std::size_t(kCardBlockSize + 2048), 0x70);  // layout A: counting bytes, directory field, header in block 1
  for (int i = 0; i < 16; ++i) a[std::size_t(i)] = std::uint8_t(i);
  putLe16(a, 16, 1);
  putLe16(a, 20, 0);
  encodeCardPatientHeader(patient, a.data() + cardPatientHeaderOffset(CardLayout::A));
  // The last sector reads as erased flash. Its last byte, 255, is the typed hours when no
  // directory is found: 255 % 26 = 21.
  std::fill(a.end() - 512, a.end(), 0xFF);
  seed("card_file", "layout-a-one-block", a);
  a[16] = 0xFF;  // no directory: the typed hours (the last byte) give the length
  seed("card_file", "layout-a-no-directory", a);
}

Bytes sectorOf(char channel, std::uint8_t salt) {
  zeph::recorder::DownloadSector s;
  s.channel = channel;
  // Data byte i is i * 7 + salt, wrapping at 256, so each salt gives different sector data.
  for (int i = 0; i < zeph::recorder::kSectorSize - zeph::recorder::kSectorHeaderSize; ++i) s.data.push_back(std::uint8_t(i * 7 + salt));
  const auto bytes = zeph::recorder::encodeDownloadSector(s);
  return Bytes(bytes.begin(), bytes.end());
}

void studies(const Bytes& interleaved) {
  using namespace zeph::recorder;
  StudyPatient patient{QString::fromUtf8("Иван Петров"), 'N', '1', "80", "180", "17", "01/02/50"};
  const StudyHeaderBytes header = encodeStudyHeader(patient, 14);
  Bytes card(512, 0);
  card[card_patient_header::kStartHour] = ByteToBcd(9);
  card[card_patient_header::kStartMinute] = ByteToBcd(45);
  // The first 10240 interleaved bytes at most serve every study seed below.
  const Bytes samples(interleaved.begin(), interleaved.begin() + std::min<std::ptrdiff_t>(10240, std::ptrdiff_t(interleaved.size())));
  Bytes layoutB = card;
  putLe16(layoutB, card_patient_header::kBlockCount, 1);
  seed("study_extraction", "card-layout-b", Bytes(header.begin(), header.end()) + layoutB + samples);
  // The serial form: the serial download's sectors, as the command layer keeps them, behind the header.
  Bytes serial(header.begin(), header.end());
  for (std::uint8_t salt = 0; salt < 3; ++salt) {
    Bytes sector = sectorOf(salt == 1 ? 'C' : 'E', salt);
    zeph::recorder::normaliseSectorLength(std::span<std::uint8_t, zeph::recorder::kSectorSize>(sector.data(), zeph::recorder::kSectorSize));
    serial = serial + sector;
  }
  seed("study_extraction", "serial-form", serial);

  Bytes layoutA(std::size_t(cardSampleOffset(CardLayout::A)), 0);
  for (int i = 0; i < 16; ++i) layoutA[std::size_t(i)] = std::uint8_t(i);
  // Only the first 30 bytes of the card header are copied to layout A's header offset, over a
  // zeroed area as long as cardSampleOffset(A).
  std::copy(card.begin(), card.begin() + 30, layoutA.begin() + cardPatientHeaderOffset(CardLayout::A));
  seed("study_extraction", "card-layout-a", Bytes(header.begin(), header.end()) + layoutA + Bytes(samples.begin(), samples.begin() + 2048));

  const auto converted = convertedStudyHeader(header);
  Bytes first = {'E', 0, 4, 3, 9, 45, channelYearCode(2014), 'N'}, second = first;
  second[0] = 'C';
  // Even bytes go to the 'E' channel and odd bytes to 'C'. i + 1 < size drops a last unpaired
  // byte, so 10240 bytes give 5120 samples each.
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    first.push_back(samples[i]);
    second.push_back(samples[i + 1]);
  }
  seed("study_extraction", "converted", Bytes(converted.begin(), converted.end()) + first + second);
  // Damaged: byte 149 cleared and a byte added. Refused, never taken for a layout-A card image.
  Bytes damaged = Bytes(converted.begin(), converted.end()) + first + second;
  damaged[study_header::kConverted] = 0;
  damaged.push_back('z');
  seed("study_extraction", "converted-byte-149-cleared-a-byte-added", damaged);
}

void serialDownload() {
  using namespace zeph::recorder;
  RecordDirectory directory{};
  directory[0].start = {0x14, 0x03, 0x04, 0x09};
  directory[0].length32 = 64;  // 2 KiB: two sectors
  directory[2].length32 = 32;
  const auto entries = encodeRecordDirectory(directory);
  const Bytes table(14, 3);
  const Bytes good = Bytes{1} + Bytes(entries.begin(), entries.end()) + sectorOf('E', 0) + sectorOf('E', 1) + sectorOf('C', 2);
  seed("serial_download", "three-sectors", good + table);
  Bytes bad = sectorOf('E', 0);
  bad[3] ^= 0x5A;  // a checksum that fails once: the sector is asked for again
  seed("serial_download", "repeated-sector",
       Bytes{0, 1} + Bytes(entries.begin(), entries.end()) + bad + sectorOf('E', 0) + sectorOf('E', 1) + sectorOf('C', 2) + table);
  // Only the first 1 + 45 + 700 = 746 bytes of the good seed.
  seed("serial_download", "cut-short", Bytes(good.begin(), good.begin() + 1 + 45 + 700));
}

constexpr const char* kUsage =
    "usage: fuzz-seeds FOLDER\n"
    "Writes the seed corpora of the fuzz targets into FOLDER/<target>/ (tests/fuzz/corpus is one such\n"
    "folder).\n"
    "  --help  this text\n";

}  // namespace

int main(int argc, char** argv) {
  const zeph::tools::CommandLine line(argc, argv, {"fuzz-seeds", kUsage}, {}, 1, 1);
  // Sets up the same offscreen GUI application the targets use, before any seed is made.
  LLVMFuzzerInitialize(&argc, &argv);
  root = QDir(QString::fromLocal8Bit(line.arguments().front().c_str()));
  // Both test-data channels feed the channel, analysis, stress and live-frame seeds.
  const Bytes ecg1 = readTestData("mitdb100/ECG11.dat"), ecg2 = readTestData("mitdb100/ECG21.dat");
  const synthetic::Study study = shortStudy(6 * 60);
  bloodPressure();
  apnoea(study);
  channels(ecg1, study);
  ecgAnalysis(ecg1, ecg2);
  analysisFile();
  smallFiles();
  stressRecord(ecg1, ecg2);
  onlineFrames(ecg1, ecg2);
  cards();
  studies(readTestData("recorder/mitdb100_128hz_2ch.bin"));
  serialDownload();
  return 0;
}
