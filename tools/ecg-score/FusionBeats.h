#pragma once
// Fusion beats made on a paced record, for checking pacemaker mode: where a pacemaker spike meets the
// patient's own QRS, the complex after the spike is smaller than a paced one.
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

}  // namespace zeph::scoring
