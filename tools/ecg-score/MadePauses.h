#pragma once
// Pauses made on a paced record, for checking that pacemaker mode leaves a real pause standing: two
// paced complexes in a row taken out of both channels, the stretch left flat or holding what a pause
// may hold without a beat (blocked P waves, muscle noise).
#include "mitbih/RecorderConversion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeph::scoring {

enum class PauseContent {
  Flat,    // a straight line
  PWaves,  // a blocked P wave 160 ms before each beat taken out
  Noise,   // muscle noise: white noise through a 15-45 Hz band-pass
};

struct PauseMaking {
  PauseContent content = PauseContent::Flat;
  // P waves: their height in channel 1, in mV (channel 2's is 0.6 of it); noise: its rms in both
  // channels, in mV.
  double mv = 0;
  unsigned seed = 1;  // of the noise
};

// One pause made: the reference beats on either side of it (indexes), which stay, and its two beats
// taken out; and which of the makings it holds.
struct MadePause {
  std::size_t before = 0, after = 0;
  std::size_t making = 0;
};

// Wherever 40 paced reference beats ('/') have passed since the last pause and four paced beats stand
// in a row, the middle two lose their complexes in both channels (a channel-2 image shorter than
// channel 1's changes nothing): a straight line runs from 0.55 of an interval after the first beat
// to 0.30 of an interval before the last, about three of the rhythm's intervals apart (2.5 s on
// MIT-BIH record 107). Then the content is added over the line: P waves as Gaussians of sd 25 ms,
// noise drawn from std::mt19937 (Box-Muller), filtered by a second-order Butterworth high-pass at
// 15 Hz and low-pass at 45 Hz and scaled to the rms given over the line; the n-th pause holds
// makings[n % size] (the noise drawn from the first making's seed). Returns the pauses made, in order;
// their middle beats are still in `reference` (PausedBeats lists them).
std::vector<MadePause> MakePauses(std::vector<std::uint8_t>& channel1, std::vector<std::uint8_t>& channel2,
                                  const std::vector<mitbih::ReferenceBeat>& reference,
                                  const std::vector<PauseMaking>& makings);

// The indexes of the reference beats the pauses took out, ascending.
std::vector<std::size_t> PausedBeats(const std::vector<MadePause>& pauses);

}  // namespace zeph::scoring
