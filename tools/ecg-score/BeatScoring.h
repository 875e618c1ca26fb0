#pragma once
// Beat-by-beat comparison of detected beats with reference beats: one-to-one matching within a
// window, QRS sensitivity and positive predictivity, and the VEB and SVEB figures of the usual
// convention (reference beats grouped as N, S, V, F, Q).
#include <cstdint>
#include <string>
#include <vector>

namespace zeph::scoring {

enum class BeatClass : char { N = 'N', S = 'S', V = 'V', F = 'F', Q = 'Q' };

// Reference mnemonics: N L R e j B -> N; A a J S n -> S; V E r -> V; F -> F; / f Q ? -> Q.
BeatClass ReferenceClass(char symbol);
// Engine codes: 33 -> N, 98 -> S, 67 -> V, 164 -> Q.
BeatClass DetectedClass(std::uint8_t code);

struct ScoredBeat {
  double seconds = 0;
  BeatClass type = BeatClass::N;
  std::int64_t position = 0;
  char label = 'N';  // reference mnemonic, or the class letter of a detection
};

struct Match {
  int reference = -1;  // index into the reference beats, -1 for a false detection
  int detected = -1;   // index into the detected beats, -1 for a missed beat
};

struct Score {
  long tp = 0, fn = 0, fp = 0;
  double qrsSe = 0, qrsPpv = 0;
  double vebSe = -1, vebPpv = -1, svebSe = -1, svebPpv = -1;  // -1: no beat of that class
  // The counts behind the VEB and SVEB figures, which gross statistics over many records add up:
  // reference beats of the class found as the class, reference beats of the class, detections of it.
  long vebFound = 0, vebReference = 0, vebDetected = 0;
  long svebFound = 0, svebReference = 0, svebDetected = 0;
  // Paced beats: reference paced beats ('/') found as pacemaker beats (code 164) and all of them; the
  // pacemaker beats detected, and of them those on a paced beat or a fusion of a paced and a normal
  // beat ('f'). pmSe and pmPpv are -1 where there are none to share.
  double pmSe = -1, pmPpv = -1;
  long pmFound = 0, pacedReference = 0, pmDetected = 0, pmOnPaced = 0;
  std::vector<Match> matches;
};

// Pairs every reference beat with at most one detection within `window` seconds, nearest first.
Score ScoreBeats(const std::vector<ScoredBeat>& reference, const std::vector<ScoredBeat>& detected,
                 double window = 0.150);

// "qrs_se=... qrs_ppv=... tp=... fn=... fp=... veb_se=... veb_ppv=... sveb_se=... sveb_ppv=...
//  veb_found=... veb_ref=... veb_det=... sveb_found=... sveb_ref=... sveb_det=... pm_se=... pm_ppv=...
//  pm_found=... paced_ref=... pm_det=..." (one line)
std::string FormatScore(const Score& score);

// The intervals between consecutive detected beats, counted as the analysis counts them (`msPerSample`
// a sample): the longest, and how many are longer than `limitMs`.
struct Intervals {
  double longestMs = 0;
  long over = 0;
};
Intervals MeasureIntervals(const std::vector<ScoredBeat>& detected, double msPerSample, double limitMs);

// The reference's pauses, the intervals between two reference beats longer than `limitSeconds`, and of
// them those a detected beat hides: one more than `window` seconds from both of its beats.
struct Pauses {
  long total = 0, hidden = 0;
};
Pauses MeasurePauses(const std::vector<ScoredBeat>& reference, const std::vector<ScoredBeat>& detected,
                     double limitSeconds, double window = 0.150);
// The detected beats inside (from + window, to - window), all in seconds.
long BeatsInside(const std::vector<ScoredBeat>& detected, double from, double to, double window = 0.150);

}  // namespace zeph::scoring
