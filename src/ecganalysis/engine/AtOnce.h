#pragma once
// Pieces of work done at once, each on a thread of its own. The analysis hands out only work whose
// results do not depend on which piece ends first, so a run gives the same marks on any machine.
#include <cstdint>
#include <future>
#include <utility>
#include <vector>

namespace zeph::ecganalysis {

// Runs work(0) .. work(count - 1) at once, work(0) on the calling thread; returns once all have ended
// and passes on an exception of any.
template <typename Work>
void ForEachAtOnce(int count, Work&& work) {
  std::vector<std::future<void>> others;
  for (int i = 1; i < count; ++i) others.push_back(std::async(std::launch::async, [&work, i] { work(i); }));
  if (count > 0) work(0);
  for (auto& other : others) other.get();
}

// Runs `aside` on a thread of its own while `here` runs on the calling thread.
template <typename Aside, typename Here>
void SideBySide(Aside&& aside, Here&& here) {
  ForEachAtOnce(2, [&](int i) { i == 0 ? here() : aside(); });
}

// The threads worth using: the processors there are, at least one.
int ProcessorCount();

// The stretches a pass over `samples` samples is cut into: one for each processor, none shorter
// than 2^16 samples (8.5 minutes of a record).
int PiecesFor(std::int64_t samples);

}  // namespace zeph::ecganalysis
