#pragma once
// A multi-channel (TR-6) study made to a script, with the truth the diagrams and the apnoea analysis
// are checked against: breathing of a given rate, amplitude and noise on the air-flow and effort
// channels with scripted central, obstructive and mixed apnoeas, hypopnoeas and a noisy stretch;
// SO2 with dips; an ECG of regular beats at 128 samples per second; and blood-pressure readings with
// error codes.
//
// Breath peaks lie on a fixed grid of Tb samples. An apnoea silences a channel from a quarter breath
// after one peak to a quarter breath before a later one, so the breath detection sees the gap from
// that peak to the later one: the expected events below are given in those terms, as positions of
// the channel image (header included), the positions of the detection arrays.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <system_error>
#include <vector>

namespace zeph::synthetic {

inline constexpr int HeaderSize = 6;

struct StudyStart {
  int day = 7, month = 5, hour = 22, minute = 30;
};

enum class Scripted { Central, Obstructive, Mixed, Hypopnoea, ObstructiveThenCentral, NoisyStretch };

struct ScriptedEvent {
  Scripted kind = Scripted::Central;
  double atSeconds = 0;   // begins at the first breath peak at or after this time
  double seconds = 0;     // length: of the central part of a mixed event, of the obstructive part of an
                          // obstructive-then-central one, of the shallow breathing of a hypopnoea
  double secondSeconds = 0;  // the obstructive part of a mixed event, the central part after an obstructive one
};

struct So2Dip {
  double atSeconds = 0, seconds = 0;
  int level = 85;
};

struct BpReading {
  int systolic = 0;  // below 40: the recorder's error code
  int diastolic = 0, mean = 0, pulse = 0;
  int hour = 0, minute = 0;
};

struct StudyScript {
  double hours = 8;
  StudyStart start;
  unsigned seed = 1;
  int sampleRate = 32;          // air flow, effort and SO2
  double breathsPerMinute = 15;
  int baseline = 100, amplitude = 40, noise = 1;
  double shallowFactor = 0.35;  // hypopnoea breaths against normal ones
  int noisyStretchNoise = 6;
  std::vector<ScriptedEvent> events;
  int so2Baseline = 96;
  std::vector<So2Dip> dips;
  // The ECG at the recorder's ECG rate, faster than the other channels: the windows keep it at its own
  // rate, and the R-peak pass and the beat delineation measure its intervals there. Its beats have a
  // P wave, a QRS of 90 ms, a PQ of 160 ms and a QT of about 415 ms.
  int ecgRate = 128;
  int heartRate = 70;
  std::vector<BpReading> bp;
  int bpTrailingBytes = 0;      // bytes after the last whole record
};

struct ExpectedEvent {
  char letter = 'C';      // 'C', 'O', 'M', 'H'
  std::int32_t start = 0;  // image position of the event's first sample
  std::int32_t length = 0;  // samples
};

struct Truth {
  int sampleRate = 32;
  int breathSamples = 128;  // Tb
  StudyStart start;
  std::vector<ExpectedEvent> events;
  std::vector<std::pair<std::int32_t, std::int32_t>> noisyStretches;  // image positions [from, to)
  std::array<std::int64_t, 20> so2Bands{};
  std::int64_t so2Kept = 0;
  int so2Min = 100, so2Max = 0;  // of the samples of at least 30
  std::vector<std::int32_t> ecgBeats;  // image positions of the R peaks
  std::vector<BpReading> bp;
};

struct Study {
  std::vector<std::uint8_t> airflow, effort, so2, ecg, bp;
  Truth truth;
};

Study MakeStudy(const StudyScript& script);

// A script of `hours` whose every hour holds, after ten minutes of quiet breathing, a central apnoea
// of 20 s, an obstructive one of 25 s, a mixed one (12 s central, 10 s obstructive), a hypopnoea of
// 30 s, an obstructive-then-central one (6 s, then 15 s), a noisy minute and a central apnoea of 65 s,
// each followed by an SO2 dip; and blood-pressure readings every 30 minutes.
StudyScript DefaultScript(double hours, StudyStart start = {});

// Readings every `interval` minutes from the start for `hours`, the last one 10 minutes before the
// end (so a 24-hour run ends in its start hour); every seventh an error code 1..10 in turn, one with
// code 25 (no text), and the fifth reading repeated at the same minute.
std::vector<BpReading> BpSchedule(StudyStart start, double hours, int interval);

// The blood-pressure channel file: header and 8-byte records (BCD hour and minute in bytes 6, 7).
std::vector<std::uint8_t> BpFile(const std::vector<BpReading>& readings, StudyStart start, int trailingBytes = 0);

// Renames the file (or folder) `from` to `to`, replacing a file there; the reason when it could not.
using RenameFile = std::function<std::error_code(const QString& from, const QString& to)>;

// Writes SAT1.dat, AFL1.dat, BRT1.dat, ECG11.dat, BPR1.dat and truth.txt into `folder`, whole or not
// at all: they are written into a new folder beside it, which takes its place only when all of them
// were written and is removed when any could not be (a full disk leaves no part of a study). Into a
// folder that holds an earlier study, its files are moved aside into another new folder beside it
// first, and the new files renamed into their places; when any of these renames fails (a file that
// cannot be renamed, a folder under one of their names), the earlier files are put back and the study
// is as it was. Every rename goes through `rename` (the file system's when none is given: tests hand
// one that fails where they choose).
bool WriteStudy(const QString& folder, const Study& study, QString* error = nullptr, const RenameFile& rename = {});
QByteArray TruthText(const Truth& truth);

}  // namespace zeph::synthetic
