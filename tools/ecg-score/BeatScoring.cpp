/*
 * Scores detected beats against reference beats. Both lists are expected to be sorted by time,
 * because the window scan and the binary searches depend on that order. ScoreBeats collects every
 * reference and detection pair within the window, then claims pairs nearest first so that each
 * beat is used at most once. It then counts QRS, VEB, SVEB and paced-beat figures from the
 * resulting match table. FormatScore prints a Score as one line. MeasureIntervals and
 * MeasurePauses look at long gaps between detected beats and between reference beats.
 */
#include "ecg-score/BeatScoring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zeph::scoring {

BeatClass ReferenceClass(char symbol) {
  // Any symbol not in these three strings and not 'F', such as '/', 'f', 'Q' or '?', ends up as Q.
  if (std::string_view("NLRejB").find(symbol) != std::string_view::npos) return BeatClass::N;
  if (std::string_view("AaJSn").find(symbol) != std::string_view::npos) return BeatClass::S;
  if (std::string_view("VEr").find(symbol) != std::string_view::npos) return BeatClass::V;
  if (symbol == 'F') return BeatClass::F;
  return BeatClass::Q;
}

// Any code other than 98, 67 and 164 counts as N, not only 33.
BeatClass DetectedClass(std::uint8_t code) {
  switch (code) {
    case 98: return BeatClass::S;
    case 67: return BeatClass::V;
    case 164: return BeatClass::Q;
    default: return BeatClass::N;
  }
}

Score ScoreBeats(const std::vector<ScoredBeat>& reference, const std::vector<ScoredBeat>& detected, double window) {
  struct Pair {
    double distance;
    int r, d;
  };
  std::vector<Pair> pairs;
  std::size_t first = 0;
  // `first` only ever moves forward. This works because the reference times are ascending, so a
  // detection too early for one reference beat is too early for all later ones.
  for (int r = 0; r < static_cast<int>(reference.size()); ++r) {
    while (first < detected.size() && detected[first].seconds < reference[r].seconds - window) ++first;
    // The window includes both ends, from reference minus window to reference plus window.
    for (std::size_t d = first; d < detected.size() && detected[d].seconds <= reference[r].seconds + window; ++d)
      pairs.push_back({std::fabs(detected[d].seconds - reference[r].seconds), r, static_cast<int>(d)});
  }
  // A stable sort keeps equal distances in the order they were found. A tie therefore goes to the
  // earlier reference beat and, within it, to the earlier detection.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
  std::vector<int> refToDet(reference.size(), -1), detToRef(detected.size(), -1);
  // Takes pairs greedily, closest first. Take references at 1.00 s and 1.20 s and detections at
  // 1.10 s and 1.25 s. The pair 1.20 to 1.25 (0.05 s) is taken first, then 1.00 to 1.10 (0.10 s).
  // The pair 1.20 to 1.10 is skipped because both beats are already taken.
  for (const auto& p : pairs) {
    if (refToDet[p.r] >= 0 || detToRef[p.d] >= 0) continue;
    refToDet[p.r] = p.d;
    detToRef[p.d] = p.r;
  }

  Score s;
  long vv = 0, vRef = 0, vDet = 0, ss = 0, sRef = 0, sDet = 0;
  // `matches` lists every reference beat at its own index first, then the false detections.
  // Callers index it by reference position.
  for (int r = 0; r < static_cast<int>(reference.size()); ++r) {
    const auto rc = reference[r].type;
    const int d = refToDet[r];
    s.matches.push_back({r, d});
    if (d < 0) {
      ++s.fn;
    } else {
      ++s.tp;
    }
    // A missed beat gets class Q only to fill `dc`. Every use below also checks d >= 0.
    const auto dc = d < 0 ? BeatClass::Q : detected[d].type;
    if (rc == BeatClass::V) {
      ++vRef;
      if (d >= 0 && dc == BeatClass::V) ++vv;
    }
    if (rc == BeatClass::S) {
      ++sRef;
      if (d >= 0 && dc == BeatClass::S) ++ss;
    }
    // A fusion beat called V is not held against the VEB predictivity.
    if (d >= 0 && dc == BeatClass::V && rc != BeatClass::F) ++vDet;
    if (d >= 0 && dc == BeatClass::S) ++sDet;
    // Paced reference beats are counted by their '/' label, whatever their class.
    const bool paced = reference[r].label == '/';
    if (paced) ++s.pacedReference;
    // A pacemaker detection on a 'f' beat counts toward predictivity but not toward sensitivity.
    if (d >= 0 && dc == BeatClass::Q) {
      if (paced) ++s.pmFound;
      if (paced || reference[r].label == 'f') ++s.pmOnPaced;
    }
  }
  // Counts every Q detection, matched or not, as the denominator of pmPpv.
  for (const auto& beat : detected)
    if (beat.type == BeatClass::Q) ++s.pmDetected;
  // Unmatched detections are false positives. A V or S among them adds to that class's detections,
  // since no reference fusion beat can excuse it.
  for (int d = 0; d < static_cast<int>(detected.size()); ++d) {
    if (detToRef[d] >= 0) continue;
    ++s.fp;
    s.matches.push_back({-1, d});
    if (detected[d].type == BeatClass::V) ++vDet;
    if (detected[d].type == BeatClass::S) ++sDet;
  }
  // An empty denominator gives -1, which FormatScore prints as n/a. For example, share(3, 4) is
  // 75.0.
  const auto share = [](long part, long whole) { return whole == 0 ? -1.0 : 100.0 * part / whole; };
  s.qrsSe = share(s.tp, s.tp + s.fn);
  s.qrsPpv = share(s.tp, s.tp + s.fp);
  s.vebSe = share(vv, vRef);
  s.vebPpv = share(vv, vDet);
  s.svebSe = share(ss, sRef);
  s.svebPpv = share(ss, sDet);
  s.vebFound = vv;
  s.vebReference = vRef;
  s.vebDetected = vDet;
  s.svebFound = ss;
  s.svebReference = sRef;
  s.svebDetected = sDet;
  s.pmSe = share(s.pmFound, s.pacedReference);
  s.pmPpv = share(s.pmOnPaced, s.pmDetected);
  return s;
}

std::string FormatScore(const Score& s) {
  const auto pct = [](double v) {
    char buffer[32];
    // Any negative share, the -1 of an empty denominator, prints as n/a rather than a number.
    if (v < 0) return std::string("n/a");
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return std::string(buffer);
  };
  return "qrs_se=" + pct(s.qrsSe) + " qrs_ppv=" + pct(s.qrsPpv) + " tp=" + std::to_string(s.tp) +
         " fn=" + std::to_string(s.fn) + " fp=" + std::to_string(s.fp) + " veb_se=" + pct(s.vebSe) +
         " veb_ppv=" + pct(s.vebPpv) + " sveb_se=" + pct(s.svebSe) + " sveb_ppv=" + pct(s.svebPpv) +
         " veb_found=" + std::to_string(s.vebFound) + " veb_ref=" + std::to_string(s.vebReference) +
         " veb_det=" + std::to_string(s.vebDetected) + " sveb_found=" + std::to_string(s.svebFound) +
         " sveb_ref=" + std::to_string(s.svebReference) + " sveb_det=" + std::to_string(s.svebDetected) +
         " pm_se=" + pct(s.pmSe) + " pm_ppv=" + pct(s.pmPpv) + " pm_found=" + std::to_string(s.pmFound) +
         " paced_ref=" + std::to_string(s.pacedReference) + " pm_det=" + std::to_string(s.pmDetected);
}

// Each interval is the sample distance between consecutive detections times msPerSample. With
// fewer than two beats both results stay 0. An interval exactly at limitMs is not counted.
Intervals MeasureIntervals(const std::vector<ScoredBeat>& detected, double msPerSample, double limitMs) {
  Intervals intervals;
  for (std::size_t k = 1; k < detected.size(); ++k) {
    const double ms = static_cast<double>(detected[k].position - detected[k - 1].position) * msPerSample;
    intervals.longestMs = std::max(intervals.longestMs, ms);
    intervals.over += ms > limitMs;
  }
  return intervals;
}

long BeatsInside(const std::vector<ScoredBeat>& detected, double from, double to, double window) {
  // upper_bound finds the first beat later than from + window. lower_bound then searches from
  // there for the first beat at or after to - window. The difference counts the beats strictly
  // inside. For from 10, to 12 and window 0.15, beats at 10.10, 11.0 and 11.90 give 1. When the
  // two bounds cross, `last` equals `first` and the count is 0.
  const auto first = std::upper_bound(detected.begin(), detected.end(), from + window,
                                      [](double at, const ScoredBeat& d) { return at < d.seconds; });
  const auto last = std::lower_bound(first, detected.end(), to - window,
                                     [](const ScoredBeat& d, double at) { return d.seconds < at; });
  return static_cast<long>(last - first);
}

Pauses MeasurePauses(const std::vector<ScoredBeat>& reference, const std::vector<ScoredBeat>& detected,
                     double limitSeconds, double window) {
  Pauses pauses;
  for (std::size_t k = 1; k < reference.size(); ++k) {
    const double from = reference[k - 1].seconds, to = reference[k].seconds;
    // A gap counts as a pause only when it is strictly longer than the limit.
    if (to - from <= limitSeconds) continue;
    ++pauses.total;
    // A pause is hidden if any detection lies inside it, however many there are.
    pauses.hidden += BeatsInside(detected, from, to, window) > 0;
  }
  return pauses;
}

}  // namespace zeph::scoring
