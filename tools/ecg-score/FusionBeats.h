#pragma once
// Paced beats changed on a paced record, for checking pacemaker mode: fusion beats (where a pacemaker
// spike meets the patient's own QRS, the complex after the spike is smaller than a paced one), weak
// fusion beats and spikes that captured nothing (no complex after them).
#include "mitbih/RecorderConversion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeph::scoring {

// Every fourth paced reference beat ('/') whose neighbours lie 80 samples or more away, and whose
// complex lies inside the record, becomes a fusion beat in channel 1 (a whole channel-file image): its
// complex is scaled toward the level before it, to a fifth up to 55 samples after its spike (the
// largest sample of the three before the reference beat and its own) and back to full size at 70, and
// a one-sample spike of 20 units stands on it. Record 107's complexes are so steep that its QRS
// threshold stands at the slope energy's cap: at half their height they still reach it, and only at a
// fifth does their energy stay under it, as a fusion beat's half-height QRS does in a record of lower
// complexes. Returns the indexes of the reference beats made fusion beats.
std::vector<std::size_t> MakeFusionBeats(std::vector<std::uint8_t>& channel1,
                                         const std::vector<mitbih::ReferenceBeat>& reference);

// Weak fusion beats, as a pacemaker patient's own QRS makes them when it starts before the spike: the
// same paced beats as MakeFusionBeats, each weakened alike in both channels (a channel-2 image shorter
// than channel 1's changes nothing): at a random height of a tenth to three tenths, its complex
// starting 0 to 12 samples before its place (so before the spike) and spread into a moving mean over
// 0 to 2 samples either side, with a one-sample spike of 20 units where the spike was in channel 1.
// The draws come from std::mt19937 seeded with `seed`, so a seed gives the same beats everywhere.
// Returns the indexes of the reference beats made weak fusion beats.
std::vector<std::size_t> MakeWeakFusionBeats(std::vector<std::uint8_t>& channel1, std::vector<std::uint8_t>& channel2,
                                             const std::vector<mitbih::ReferenceBeat>& reference, unsigned seed);

// The shape of a pacemaker spike as the recorder samples it: a pulse under a millisecond, spread by the
// recorder's filter over one to three samples, pointing up or down with the lead, sometimes with the
// pulse's after-potential or an overshoot after it.
enum class SpikeShape {
  One,             // one sample of +U
  Overshoot,       // +U, then -3/8 U
  AfterPotential,  // +U, then a tail of -U/5 decaying by e every 3 samples over 10 samples
  Two,             // two samples of +U
  Negative,        // one sample of -U
  TwoNegative,     // two samples of -U
  Three,           // three samples: 3/4 U, U, 3/4 U
};
// The units added, sample by sample from the spike on, for a spike of the shape whose largest sample
// is `units`.
std::vector<int> SpikeSamples(SpikeShape shape, int units);

// Loss of capture: the same paced beats as MakeFusionBeats lose their complex in both channels (a
// channel-2 image shorter than channel 1's changes nothing): each channel stays at the level before the
// complex up to 55 samples after the spike and is back to full size at 70; a spike of `spikeUnits` and
// of the shape given stands where the complex was, in channel 1. Returns the indexes of those reference
// beats, which are no beats any more.
std::vector<std::size_t> MakeSpikesWithoutCapture(std::vector<std::uint8_t>& channel1,
                                                  std::vector<std::uint8_t>& channel2,
                                                  const std::vector<mitbih::ReferenceBeat>& reference,
                                                  int spikeUnits, SpikeShape shape = SpikeShape::One);
// The same with spikes of several shapes and sizes: the n-th beat changed takes spikes[n % size].
struct SpikeMaking {
  SpikeShape shape;
  int units;
};
std::vector<std::size_t> MakeSpikesWithoutCapture(std::vector<std::uint8_t>& channel1,
                                                  std::vector<std::uint8_t>& channel2,
                                                  const std::vector<mitbih::ReferenceBeat>& reference,
                                                  const std::vector<SpikeMaking>& spikes);

}  // namespace zeph::scoring
