#pragma once
// Hold-to-repeat of the speed buttons: held down, they repeat the event navigator's search. The timer
// ticks twice at 500 ms and does nothing on its first tick, so the first search comes one second after
// the press (a release before it searches nothing); from then on it repeats every 150 ms.
namespace zeph::viewer {

class HoldRepeat {
 public:
  static constexpr int kFirstIntervalMs = 500;
  static constexpr int kRepeatIntervalMs = 150;

  // The button went down: the timer's first interval.
  int press() {
    ticks_ = 0;
    held_ = true;
    return kFirstIntervalMs;
  }
  void release() { held_ = false; }
  bool held() const { return held_; }

  struct Tick {
    bool repeat = false;  // run the search now
    int nextIntervalMs = kRepeatIntervalMs;
  };
  Tick tick() {
    if (!held_) return {false, 0};
    const bool repeat = ++ticks_ > 1;
    return {repeat, repeat ? kRepeatIntervalMs : kFirstIntervalMs};
  }

 private:
  int ticks_ = 0;
  bool held_ = false;
};

}  // namespace zeph::viewer
