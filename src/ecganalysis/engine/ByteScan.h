#pragma once
// Finding the next byte of interest sixteen bytes at a time: the passes over the mark stream and the
// energy buffers act on few of their samples and step over the rest.
#include "ecganalysis/engine/AnalysisEngineState.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zeph::ecganalysis {

// Sixteen bytes tested together; a comparison gives all ones in the lanes where it holds.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// All sixteen lanes holding `b`.
inline Bytes16 Splat(std::uint8_t b) { return Bytes16{} + b; }

static_assert(std::endian::native == std::endian::little, "the lane search counts bits from the first byte");

// The first position in [from, to) whose byte `hit` marks, or `to` when there is none (also when from
// is already at or beyond to). `hit` tests sixteen bytes lane by lane, e.g.
// [](Bytes16 v) { return (v == 33) | (v == 98); }. Bytes from `to` on are never read.
template <typename Hit>
std::int64_t NextHit(const std::uint8_t* bytes, std::int64_t from, std::int64_t to, Hit hit) {
  for (; from + 16 <= to; from += 16) {
    Bytes16 v;
    std::memcpy(&v, bytes + from, sizeof v);
    const auto lanes = hit(v);
    std::uint64_t half[2];
    std::memcpy(half, &lanes, sizeof half);
    if (half[0] != 0) return from + std::countr_zero(half[0]) / 8;
    if (half[1] != 0) return from + 8 + std::countr_zero(half[1]) / 8;
  }
  for (; from < to; ++from)
    if (hit(Splat(bytes[from]))[0] != 0) return from;
  return to;
}

// The lanes holding a beat code (IsBeatCode).
inline auto BeatCodeLanes(Bytes16 v) {
  return (v == Splat(kCodeNn)) | (v == Splat(kCodeVes)) | (v == Splat(kCodeSves)) | (v == Splat(kCodePm));
}

}  // namespace zeph::ecganalysis
